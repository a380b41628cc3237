// A career that survives hostile save files, odd numbers, failed saves, signals and a second
// copy of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "support/hostile_files.h"
#include "support/screen.h"
#include "support/texts.h"
#include "wayfarer/wayfarer_quest_state.h"
#include "wayfarer/wayfarer_save.h"
#include "wayfarer/wayfarer_tui.h"
#include "wayfarer_fixture.h"

namespace kb {
namespace {

using test::Plain;
using test::Press;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class WayfarerSafetyTest : public test::WayfarerDirTest {};

TEST_F(WayfarerSafetyTest, HostileFilesAreSetAsideWithoutBlocking) {
    for (test::HostileKind kind : test::allHostileKinds()) {
        SCOPED_TRACE(test::hostileName(kind));
        std::filesystem::remove_all(dir_ + "/kestrelbox");
        ASSERT_TRUE(test::makeHostile(kind, path_));
        EXPECT_EQ(LoadWayfarerShipFrom(path_).err, errWayfarerSaveDamaged);
        auto m = model();
        EXPECT_EQ(m->message(), "The save file is damaged; it was kept as " + path_ + ".bad. A new career has started.");
        EXPECT_EQ(m->ship().Credits, 1000);
        Press(*m, "q");
        EXPECT_TRUE(m->backToMenu());
        EXPECT_EQ(LoadWayfarerShipFrom(path_).err, nullptr);
    }
}

TEST_F(WayfarerSafetyTest, NonFiniteNumbersAreDamagedAndExtremesClamped) {
    for (const char* text : {R"({"Credits": 1e400})", R"({"Fuel": -1e999})", R"({"CargoCostBasis": [1e309]})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeWayfarerShip(text).err, errWayfarerSaveDamaged);
    }
    const auto r = DecodeWayfarerShip(
        R"({"Credits": 1e30, "Fuel": 7, "FuelCapacity": 7, "FuelPerLY": 0.03, "CargoCapacity": 9223372036854775807,
            "Cargo": [9223372036854775807, 9223372036854775807, 0, 0, 0, 0, 0, 0, 0, -9223372036854775807],
            "Hull": 9223372036854775807, "MaxHull": 100, "Kills": 9223372036854775807})");
    ASSERT_EQ(r.err, nullptr);
    EXPECT_EQ(r.ship.Credits, 1e12);
    EXPECT_EQ(r.ship.Cargo[0], 1'000'000'000);
    EXPECT_EQ(r.ship.Cargo[9], -1'000'000'000);
    EXPECT_EQ(r.ship.CargoUsed(), 1'000'000'000) << "a sum that cannot wrap round";
    EXPECT_EQ(r.ship.Hull, 1'000'000'000);
    EXPECT_EQ(r.ship.Kills, 1'000'000'000);
}

TEST_F(WayfarerSafetyTest, AHugeBalanceBuysAFullHold) {
    writeSave(R"({"Credits": 1e30, "Fuel": 7, "FuelCapacity": 7, "FuelPerLY": 0.03, "CargoCapacity": 20,
                  "MaxHull": 100, "Hull": 100})");
    auto m = model();
    Press(*m, {"1", "B"});
    EXPECT_EQ(m->message(), "Bought: 20 units (Food)");
    EXPECT_EQ(m->ship().Cargo[0], 20);
}

TEST_F(WayfarerSafetyTest, AnActiveQuestWithoutSuchAStepIsDropped) {
    struct Case {
        const char* quest;
        bool kept;
    };
    for (Case c : {Case{R"({"Key": "quest.supernova", "Step": 1})", true},
                   Case{R"({"Key": "quest.supernova", "Step": 99})", false},
                   Case{R"({"Key": "quest.supernova", "Step": -1})", false},
                   Case{R"({"Key": "quest.supernova"})", true}, Case{R"({"Key": "quest.nowhere", "Step": 0})", false}}) {
        SCOPED_TRACE(c.quest);
        const auto r = DecodeWayfarerShip(std::string(R"({"ActiveQuest": )") + c.quest + "}");
        ASSERT_EQ(r.err, nullptr);
        EXPECT_EQ(bool(r.ship.ActiveQuest), c.kept);
    }
    // With the broken quest gone, the quest list offers new ones again.
    writeSave(R"({"Credits": 10, "ActiveQuest": {"Key": "quest.supernova", "Step": 99}})");
    auto m = model();
    Press(*m, {"4", "enter"});
    EXPECT_EQ(m->view(), wfViewQuestList);
    EXPECT_TRUE(has(Plain(*m), "No active quest")) << Plain(*m);
    EXPECT_FALSE(availableQuests(m->ship()).empty());
}

TEST_F(WayfarerSafetyTest, EveryQTriesToSaveAndOnlyASecondQStraightAfterAFailureLeaves) {
    // The save's directory is a regular file: no one, root included, can write there.
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ + "/kestrelbox") << "not a directory";
    auto m = model();
    EXPECT_TRUE(has(Plain(*m), "[q] save and quit to menu"));
    Press(*m, "q");
    EXPECT_FALSE(m->backToMenu());
    EXPECT_EQ(m->view(), wfViewHub);
    EXPECT_EQ(m->message(), "The career was not saved: the save file could not be written. Press q again to leave without saving.");
    EXPECT_TRUE(has(Plain(*m), "[q] again — quit to menu without saving"));
    // Another key in between (here a visit to the market and back): the next "q" tries again.
    Press(*m, {"1", "q"});
    EXPECT_TRUE(has(Plain(*m), "[q] save and quit to menu")) << "the hint is back after another key";
    Press(*m, "q");
    EXPECT_FALSE(m->backToMenu());
    EXPECT_TRUE(m->isError());
    Press(*m, {"x", "q"});
    EXPECT_FALSE(m->backToMenu());
    // The directory is fixed: the very next "q" saves.
    std::filesystem::remove(dir_ + "/kestrelbox");
    m->ship().Credits = 4321;
    Press(*m, {"x", "q"});
    EXPECT_TRUE(m->backToMenu());
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 4321);
    // And the second "q" after a failure leaves without saving.
    std::filesystem::remove_all(dir_ + "/kestrelbox");
    std::ofstream(dir_ + "/kestrelbox") << "not a directory";
    auto d = model();
    Press(*d, {"q", "q"});
    EXPECT_TRUE(d->backToMenu());
    SetLanguage(LangRU);
    auto r = model();
    Press(*r, "q");
    EXPECT_TRUE(has(Plain(*r), "[q] ещё раз — выйти в меню без сохранения"));
}

TEST_F(WayfarerSafetyTest, TerminatingSavesTheVisitButNotADestroyedShip) {
    auto m = model();
    m->ship().Credits = 777;
    m->Terminating();
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 777);
    m->ship().Credits = 5;
    m->startCombat(NewWayfarerCombat("wf.enemy.raider", 1000, 500, 1, 100, 0, 50, 1, true), 10);
    for (int i = 0; i < 5 && m->view() == wfViewCombat; ++i) Press(*m, "1");
    ASSERT_EQ(m->view(), wfViewGameOver);
    m->Terminating();
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 777);
}

TEST_F(WayfarerSafetyTest, ASecondCopyPlaysReadOnlyAndNeverWritesOrDeletes) {
    writeSave(R"({"Credits": 2500, "Fuel": 7, "FuelCapacity": 7, "FuelPerLY": 0.03, "CargoCapacity": 20,
                  "MaxHull": 100, "Hull": 100})");
    const std::string before = readFile(path_);
    {
        test::OtherProcessLock other(path_);
        ASSERT_TRUE(other.held());
        auto m = model();
        EXPECT_EQ(m->ship().Credits, 2500);
        EXPECT_EQ(m->message(),
                  "Warning: the save file is in use by another running copy of the game. This career will not be saved.");
        EXPECT_TRUE(has(Plain(*m), "[q] quit to menu (this career is not saved)"));
        m->ship().Credits = 1;
        m->Terminating();
        Press(*m, "q");
        EXPECT_TRUE(m->backToMenu());
        EXPECT_EQ(readFile(path_), before);
        auto d = model();
        d->startCombat(NewWayfarerCombat("wf.enemy.raider", 1000, 500, 1, 100, 0, 50, 1, true), 10);
        for (int i = 0; i < 5 && d->view() == wfViewCombat; ++i) Press(*d, "1");
        ASSERT_EQ(d->view(), wfViewGameOver);
        Press(*d, "q");
        EXPECT_EQ(readFile(path_), before) << "the other copy's career is not deleted";
        SetLanguage(LangRU);
        EXPECT_TRUE(has(Plain(*model()), "файл сохранения занят другой запущенной копией игры"));
        SetLanguage(LangEN);
    }
    auto m = model();
    EXPECT_EQ(m->message(), "");
    m->ship().Credits = 3000;
    Press(*m, "q");
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 3000);
}

TEST(SaveSafetyTexts, NewTextsHaveBothLanguages) {
    test::ExpectBothLanguages({"wf.msg.read_only", "wf.hint.quit_again", "wf.hint.quit_unsaved", ErrSaveLocked});
}

}  // namespace
}  // namespace kb
