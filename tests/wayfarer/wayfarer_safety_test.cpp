// A career that survives hostile save files, odd numbers, failed saves, signals and a second
// copy of the program.
#include <gtest/gtest.h>

#include <cmath>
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

// An empty part is found in any text, so a caller has to pass real words for the check to mean
// something.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Binary mode keeps the bytes as they are, so two reads can be compared exactly. A file that
// cannot be opened gives an empty string, not an error.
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
        // The previous round leaves a new save and a ".bad" file behind. Without this clean-up the
        // next damaged file would be set aside as ".bad.1" and the message checked below would
        // differ.
        std::filesystem::remove_all(dir_ + "/kestrelbox");
        ASSERT_TRUE(test::makeHostile(kind, path_));
        // Loading only reports the damage and leaves the file in place. The model built next has
        // to find it there again to move it aside.
        EXPECT_EQ(LoadWayfarerShipFrom(path_).err, errWayfarerSaveDamaged);
        auto m = model();
        EXPECT_EQ(m->message(), "The save file is damaged; it was kept as " + path_ + ".bad. A new career has started.");
        EXPECT_EQ(m->ship().Credits, 1000);
        // The bad file has been moved away, so this save lands on a free path and the load below
        // reads an ordinary career.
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
    EXPECT_EQ(r.ship.Cargo[9], 0) << "no count below zero";
    EXPECT_EQ(r.ship.CargoUsed(), 2'000'000'000) << "a sum that cannot wrap round";
    EXPECT_EQ(r.ship.Hull, 1'000'000'000);
    EXPECT_EQ(r.ship.Kills, 1'000'000'000);
}

TEST_F(WayfarerSafetyTest, AHugeBalanceBuysAFullHold) {
    writeSave(R"({"Credits": 1e30, "Fuel": 7, "FuelCapacity": 7, "FuelPerLY": 0.03, "CargoCapacity": 20,
                  "MaxHull": 100, "Hull": 100})");
    auto m = model();
    // "1" opens the market with Food selected and "B" buys as much as possible. The loaded balance
    // could pay for far more than 20 units, so the free hold has to decide the amount.
    Press(*m, {"1", "B"});
    EXPECT_EQ(m->message(), "Bought: 20 units (Food)");
    EXPECT_EQ(m->ship().Cargo[0], 20);
}

// A quest that cannot be continued is removed while the rest of the career loads without an error.
// A missing Step counts as 0, which is why the case without one is kept.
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
        // The quest text is wrapped into a save that has no other field, so the remaining values
        // must come from the reader's defaults for err to stay null.
        const auto r = DecodeWayfarerShip(std::string(R"({"ActiveQuest": )") + c.quest + "}");
        ASSERT_EQ(r.err, nullptr);
        EXPECT_EQ(bool(r.ship.ActiveQuest), c.kept);
    }
    // With the broken quest gone, the quest list offers new ones again.
    writeSave(R"({"Credits": 10, "ActiveQuest": {"Key": "quest.supernova", "Step": 99}})");
    auto m = model();
    // "4" opens the quest list, where "enter" would continue an active quest. Staying in the list
    // shows that none survived the load.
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
    // The first failed save keeps the player in the hub and arms the next "q" to leave without
    // saving. The changed hint is the visible sign of that state.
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
    // "x" does nothing else in the hub, yet it still disarms the pair, so the "q" after it counts
    // as a first attempt again.
    Press(*m, {"x", "q"});
    EXPECT_FALSE(m->backToMenu());
    // The directory is fixed: the very next "q" saves.
    std::filesystem::remove(dir_ + "/kestrelbox");
    // A balance not used before proves that the file read below was written by this "q".
    m->ship().Credits = 4321;
    Press(*m, {"x", "q"});
    EXPECT_TRUE(m->backToMenu());
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 4321);
    // And the second "q" after a failure leaves without saving.
    std::filesystem::remove_all(dir_ + "/kestrelbox");
    std::ofstream(dir_ + "/kestrelbox") << "not a directory";
    // The first model has already gone back to the menu, so the double "q" needs a new one that
    // has not failed yet.
    auto d = model();
    Press(*d, {"q", "q"});
    EXPECT_TRUE(d->backToMenu());
    SetLanguage(LangRU);
    auto r = model();
    Press(*r, "q");
    EXPECT_TRUE(has(Plain(*r), "[q] ещё раз — выйти в меню без сохранения"));
}

// The model saves when the program is told to end, but once the ship is destroyed the file must
// keep what was last written.
TEST_F(WayfarerSafetyTest, TerminatingSavesTheVisitButNotADestroyedShip) {
    auto m = model();
    m->ship().Credits = 777;
    m->Terminating();
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 777);
    // Had the second Terminating() call written anything, the file would no longer hold 777.
    m->ship().Credits = 5;
    m->startCombat(NewWayfarerCombat("wf.enemy.raider", 1000, 500, 1, 100, 0, 50, 1, true), 10);
    // The enemy is far stronger, so the fight ends within a few rounds. The limit of five turns an
    // unexpected survival into a failed assertion below instead of an endless loop.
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
        // The lock lives as long as this inner block. Every model that must be read-only is
        // therefore built inside it, and the writable one after it.
        test::OtherProcessLock other(path_);
        // Without the lock in place the model would simply be writable and the checks below would
        // test the wrong case.
        ASSERT_TRUE(other.held());
        auto m = model();
        EXPECT_EQ(m->ship().Credits, 2500);
        EXPECT_EQ(m->message(),
                  "Warning: the save file is in use by another running copy of the game. This career will not be saved.");
        EXPECT_TRUE(has(Plain(*m), "[q] quit to menu (this career is not saved)"));
        // The balance is changed so that any write, by Terminating() or by "q", would show in the
        // byte comparison.
        m->ship().Credits = 1;
        m->Terminating();
        Press(*m, "q");
        EXPECT_TRUE(m->backToMenu());
        EXPECT_EQ(readFile(path_), before);
        auto d = model();
        d->startCombat(NewWayfarerCombat("wf.enemy.raider", 1000, 500, 1, 100, 0, 50, 1, true), 10);
        for (int i = 0; i < 5 && d->view() == wfViewCombat; ++i) Press(*d, "1");
        ASSERT_EQ(d->view(), wfViewGameOver);
        // Losing the ship normally removes the save. A read-only career must not do so, because
        // the file belongs to the copy that holds the lock.
        Press(*d, "q");
        EXPECT_EQ(readFile(path_), before) << "the other copy's career is not deleted";
        SetLanguage(LangRU);
        EXPECT_TRUE(has(Plain(*model()), "файл сохранения занят другой запущенной копией игры"));
        SetLanguage(LangEN);
    }
    // With the lock released, a new model opens without a warning and its "q" writes again.
    auto m = model();
    EXPECT_EQ(m->message(), "");
    m->ship().Credits = 3000;
    Press(*m, "q");
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 3000);
}

// Negative counts and capacities load as zero: buying onto a count of -1 once divided by zero,
// wrote the cost basis as null and lost the career at the next start.
TEST_F(WayfarerSafetyTest, NegativeCountsAndCapacitiesLoadAsZero) {
    writeSave(R"({"Credits": 500, "Fuel": -3, "FuelCapacity": -7, "FuelPerLY": 0.03, "CargoCapacity": 20,
                  "Cargo": [-1, 0, 0, 0, 0, 0, 0, 0, 0, -4], "CargoCostBasis": [-10, 0, 0, 0, 0, 0, 0, 0, 0, 0],
                  "MaxHull": -100, "Hull": -5, "MaxShield": -1, "Shield": -2, "LaserPower": -3, "Kills": -9})");
    const auto r = LoadWayfarerShipFrom(path_);
    ASSERT_EQ(r.err, nullptr);
    const WayfarerShip& s = r.ship;
    EXPECT_EQ(s.Cargo, std::vector<int64_t>(10, 0));
    EXPECT_EQ(s.CargoCostBasis[0], 0);
    for (int64_t v : {s.MaxHull, s.Hull, s.MaxShield, s.Shield, s.LaserPower, s.Kills}) EXPECT_EQ(v, 0);
    EXPECT_EQ(s.Fuel, 0);
    EXPECT_EQ(s.FuelCapacity, 0);
    EXPECT_EQ(s.CargoCapacity, 20);
    // Refuse a negative capacity too, which would otherwise leave "free" space below zero.
    EXPECT_EQ(DecodeWayfarerShip(R"({"CargoCapacity": -20})").ship.CargoCapacity, 0);

    auto m = model();
    Press(*m, {"1", "b"});
    ASSERT_EQ(m->message(), "Bought: 1 units (Food)");
    EXPECT_TRUE(std::isfinite(m->ship().CargoCostBasis[0]) && m->ship().CargoCostBasis[0] > 0);
    Press(*m, {"q", "q"});
    ASSERT_TRUE(m->backToMenu());
    const auto again = LoadWayfarerShipFrom(path_);
    ASSERT_EQ(again.err, nullptr) << readFile(path_);
    EXPECT_EQ(again.ship.Cargo[0], 1);
}

// Records beyond what the game holds (52,000 completed quests, systems outside the galaxies)
// are dropped at load, so the file written back is small and reads again.
TEST_F(WayfarerSafetyTest, RecordsAreBoundedToWhatExistsAndTheWrittenFileReadsBack) {
    std::string text = R"({"Credits": 1000, "Fuel": 7, "FuelCapacity": 7, "FuelPerLY": 0.03, "CargoCapacity": 20,
        "MaxHull": 100, "Hull": 100, "CompletedQuests": {"quest.supernova": true)";
    for (int i = 0; i < 52000; ++i) text += ",\"q" + std::to_string(i) + "\":true";
    text += R"(}, "FailedQuests": {"quest.escort": true, "nope": true}, "Visited": {"0:0": true, "0:5": true)";
    for (int i = 0; i < 20000; ++i) text += ",\"9:" + std::to_string(i) + "\":true";
    text += "}}";
    ASSERT_LT(text.size(), maxSaveFileBytes);
    writeSave(text);
    const auto r = LoadWayfarerShipFrom(path_);
    ASSERT_EQ(r.err, nullptr);
    EXPECT_EQ(r.ship.CompletedQuests, (std::map<std::string, bool>{{"quest.supernova", true}}));
    EXPECT_EQ(r.ship.FailedQuests, (std::map<std::string, bool>{{"quest.escort", true}}));
    EXPECT_EQ(r.ship.Visited.size(), 2u);
    auto m = model();
    Press(*m, "q");
    ASSERT_TRUE(m->backToMenu());
    EXPECT_LT(readFile(path_).size(), 4096u);
    EXPECT_EQ(LoadWayfarerShipFrom(path_).err, nullptr);

    // By construction: a ship that has seen every system and finished every quest, with every
    // number at its limit, is written far below the read bound.
    WayfarerShip big = r.ship;
    for (int64_t g = 0; g < WayfarerGalaxyCount; ++g)
        for (int64_t i = 0; i < WayfarerSystemsPerGalaxy; ++i) big.Visited[WayfarerSystemID{g, i}] = true;
    for (const auto& q : WayfarerQuestDefs()) big.CompletedQuests[q.Key] = big.FailedQuests[q.Key] = true;
    big.Credits = -1e12;
    for (auto& c : big.CargoCostBasis) c = 1.0 / 3;
    const std::string written = EncodeWayfarerShip(big);
    EXPECT_LT(written.size(), maxSaveFileBytes / 8);
    const auto back = DecodeWayfarerShip(written);
    ASSERT_EQ(back.err, nullptr);
    EXPECT_EQ(back.ship.Visited.size(), size_t(WayfarerGalaxyCount * WayfarerSystemsPerGalaxy));
}

// A hangup or SIGTERM saves only where "q" could save; in a fight (or on a quest offer after a
// jump) the last save stays, so closing the window escapes nothing.
TEST_F(WayfarerSafetyTest, TerminatingSavesOnlyWhereQCouldSave) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;  // from the hub
        bool fight, offer, saves;
    };
    for (const Case& c : {Case{"hub", {}, false, false, true}, Case{"market", {"1"}, false, false, true},
                          Case{"shipyard", {"2"}, false, false, true}, Case{"travel", {"3"}, false, false, true},
                          Case{"quests", {"4"}, false, false, true}, Case{"fight", {}, true, false, false},
                          Case{"offer", {}, false, true, false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_ + "/kestrelbox");
        auto m = model();
        Press(*m, "q");  // the career as it stood at the station
        const std::string before = readFile(path_);
        m = model();
        for (const std::string& k : c.keys) Press(*m, k);
        m->ship().Hull = 3;
        m->ship().Credits = 1;
        if (c.fight) m->startCombat(NewWayfarerCombat("wf.enemy.raider", 100, 50, 1, 100, 0, 50, 1, true), 10);
        if (c.offer) m->offerQuest("quest.supernova");
        m->Terminating();
        EXPECT_EQ(readFile(path_) != before, c.saves);
        if (c.saves) {
            EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Hull, 3);
        }
    }
}

// Where no lock can be had (here a directory in the lock file's place), a copy never writes
// over a save that another copy changed since it read it, and says so.
TEST_F(WayfarerSafetyTest, WithoutALockAChangedSaveIsNotOverwritten) {
    writeSave(R"({"Credits": 1000, "Fuel": 7, "FuelCapacity": 7, "FuelPerLY": 0.03, "CargoCapacity": 20,
                  "MaxHull": 100, "Hull": 100})");
    std::filesystem::create_directories(path_ + ".lock");
    EXPECT_EQ(SaveLock(path_).status(), SaveLock::Status::Unavailable);
    auto a = model();
    auto b = model();
    EXPECT_EQ(b->message(), "") << "no lock says nothing yet";
    a->ship().Credits = 1111;
    Press(*a, "q");
    ASSERT_TRUE(a->backToMenu());
    b->ship().Credits = 2222;
    Press(*b, "q");
    EXPECT_FALSE(b->backToMenu()) << "the player is told before leaving";
    EXPECT_EQ(b->message(), "The career was not saved: the save file was changed by another running copy of the "
                            "game. Press q again to leave without saving.");
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 1111);
    b->Terminating();
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 1111) << "nor on the way out";
    Press(*b, "q");
    EXPECT_TRUE(b->backToMenu());
    // The copy that wrote last goes on saving over its own file.
    auto c = model();
    c->ship().Credits = 3333;
    Press(*c, "q");
    EXPECT_TRUE(c->backToMenu());
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 3333);
    // And a destroyed ship's copy does not delete a career another copy wrote since.
    auto d = model();
    auto e = model();
    Press(*e, "q");
    d->startCombat(NewWayfarerCombat("wf.enemy.raider", 1000, 500, 1, 100, 0, 50, 1, true), 10);
    for (int i = 0; i < 5 && d->view() == wfViewCombat; ++i) Press(*d, "1");
    ASSERT_EQ(d->view(), wfViewGameOver);
    Press(*d, "q");
    EXPECT_TRUE(std::filesystem::exists(path_));
}

// A save kept behind a symbolic link (a dotfile manager) is written through it: the link
// stays, the file it leads to holds the career.
TEST_F(WayfarerSafetyTest, ASymlinkedSaveIsWrittenThroughTheLink) {
    std::filesystem::create_directories(dir_ + "/dotfiles");
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    std::filesystem::create_symlink("../dotfiles/wayfarer.json", path_);  // dangling until the first save
    auto m = model();
    m->ship().Credits = 4242;
    Press(*m, "q");
    ASSERT_TRUE(m->backToMenu());
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(LoadWayfarerShipFrom(dir_ + "/dotfiles/wayfarer.json").ship.Credits, 4242);
    auto again = model();
    EXPECT_EQ(again->ship().Credits, 4242);
    again->ship().Credits = 4343;
    Press(*again, "q");
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(LoadWayfarerShipFrom(dir_ + "/dotfiles/wayfarer.json").ship.Credits, 4343);
}

TEST(SaveSafetyTexts, NewTextsHaveBothLanguages) {
    test::ExpectBothLanguages(
        {"wf.msg.read_only", "wf.hint.quit_again", "wf.hint.quit_unsaved", ErrSaveLocked, ErrSaveChanged});
}

}  // namespace
}  // namespace kb
