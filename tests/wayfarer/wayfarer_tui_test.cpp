/*
 * Plays the game through its terminal screens: the tests press keys, then read back the drawn
 * text, the message, the current view and the ship. Rare situations are set up by writing to the
 * ship directly or by starting a given combat or quest offer, after which keys take over again.
 * Models made within one test share a save path, so a later one picks up what an earlier one
 * saved. Market prices are drawn at random on each redraw, so those checks use ranges, patterns or
 * the price actually paid, not fixed figures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "core/styles.h"
#include "support/screen.h"
#include "tui/style.h"
#include "wayfarer/wayfarer_quest_state.h"
#include "wayfarer/wayfarer_save.h"
#include "wayfarer/wayfarer_tui.h"
#include "wayfarer_fixture.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

using test::Plain;
using test::PlainLines;
using test::Press;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The fixture supplies model(), the save path and the directory the tests below work with.
class WayfarerScreenTest : public test::WayfarerDirTest {};

TEST_F(WayfarerScreenTest, HubShowsTheCareer) {
    auto m = model();
    const std::string v = Plain(*m);
    const WayfarerSystem s = GenerateSystem(wayfarerStartSystem);
    EXPECT_TRUE(has(v, "=== WAYFARER ===")) << v;
    EXPECT_TRUE(has(v, "System: " + s.Name + " (")) << v;
    EXPECT_TRUE(has(v, "Credits: 1000   Cargo: 0/20   Fuel: 7.0/7.0   Hull: 100/100   Shields: 50/50")) << v;
    EXPECT_TRUE(has(v, "Pilot rating: Harmless (kills: 0)"));
    EXPECT_TRUE(has(v, "[q] save and quit to menu"));
    for (auto key : {"x", "enter", "5", "esc"}) Press(*m, key);
    // Whole frames can be compared here because the hub shows nothing drawn at random; the market
    // would differ on each redraw.
    EXPECT_EQ(Plain(*m), v) << "unknown keys do nothing";
}

TEST_F(WayfarerScreenTest, MarketBuysAndSells) {
    auto m = model();
    Press(*m, {"1"});
    ASSERT_EQ(m->view(), wfViewMarket);
    std::vector<std::string> lines = PlainLines(*m);
    // Every call redraws the screen, so the line reflects the latest key but carries a new price
    // each time. A name that is not on screen gives an empty string, which fails the checks made
    // on it.
    auto row = [&](const std::string& name) {
        for (const auto& l : PlainLines(*m))
            if (has(l, name)) return l;
        return std::string();
    };
    // Searching backwards from position 0 can match only at the start of the line, where the
    // cursor mark belongs.
    EXPECT_EQ(row("Food").rfind("> Food", 0), 0u) << "the first row is selected";
    EXPECT_TRUE(has(row("Contraband"), "[illegal]"));
    Press(*m, {"b"});
    EXPECT_EQ(m->message(), "Bought: 1 units (Food)");
    EXPECT_EQ(m->ship().Cargo[0], 1);
    EXPECT_TRUE(has(row("Food"), "(bought at: "));
    Press(*m, {"B"});
    // One unit is already aboard, so 19 more fit. Food costs at most 12 × 1.25 × 1.15 = 17.25, or
    // under 328 for them all, so the money cannot be the limit.
    EXPECT_EQ(m->ship().Cargo[0], 20) << "the hold fills up first";
    Press(*m, {"b"});
    EXPECT_TRUE(m->isError());
    EXPECT_TRUE(has(Plain(*m), "! cargo hold is full"));
    Press(*m, {"S"});
    EXPECT_EQ(m->message(), "Sold: 20 units (Food)");
    EXPECT_EQ(m->ship().CargoUsed(), 0);
    Press(*m, {"s"});
    EXPECT_EQ(m->message(), T(errWayfarerNoCargo));
    // Buying the most with no money buys nothing, as an info message.
    m->ship().Credits = 0;
    // A quantity of zero is reported as a normal purchase here, unlike a single "b" into a full
    // hold, which is an error.
    Press(*m, {"down", "down", "B"});
    EXPECT_FALSE(m->isError());
    EXPECT_EQ(m->message(), "Bought: 0 units (Machinery)");
    // The cursor stops at both ends and does not wrap: four presses up from row 2 end at 0, and
    // fifteen down end at 9, the last of the ten goods.
    Press(*m, {"up", "up", "up", "k"});
    EXPECT_EQ(m->cursor(), 0);
    for (int i = 0; i < 15; ++i) Press(*m, {"j"});
    EXPECT_EQ(m->cursor(), 9);
    Press(*m, {"esc"});
    EXPECT_EQ(m->view(), wfViewHub);
    // Going back to the hub clears the message left by the last trade.
    EXPECT_EQ(m->message(), "");
}

// "B" buys as many as the money allows when that is fewer than the free hold: the units are
// the credits over the price drawn for the trade, truncated, and not one more.
TEST_F(WayfarerScreenTest, BuyingTheMostIsBoundByMoneyOrHold) {
    // At a price of 65 these purses would buy 1, 2 and 15 units. Even the largest number stays
    // below the free hold of 20, so money is what binds.
    for (double credits : {100.0, 130.0, 1000.0}) {
        SCOPED_TRACE(credits);
        auto m = model();
        m->ship().Credits = credits;
        Press(*m, {"1", "down", "down", "B"});  // machinery, about 65 a unit
        const int64_t qty = m->ship().Cargo[2];
        // The price on screen is no use here, since the trade makes its own draw. With nothing
        // held before, the cost basis is exactly the price paid, and the check on the remaining
        // credits confirms it.
        const double price = m->ship().CargoCostBasis[2];
        ASSERT_GT(price, 0) << "something was bought";
        EXPECT_EQ(qty, int64_t(credits / price));
        EXPECT_LT(m->ship().Credits, price) << "one more was affordable";
        EXPECT_NEAR(m->ship().Credits, credits - double(qty) * price, 1e-9);
    }
    auto m = model();
    // Now the money is practically unlimited and the hold is the smaller bound. The capacity
    // differs from the usual 20 to show that the ship's own value is used.
    m->ship().Credits = 1e9;
    m->ship().CargoCapacity = 35;
    Press(*m, {"1", "B"});
    EXPECT_EQ(m->ship().Cargo[0], 35) << "the free hold binds";
}

// An illegal good that is held makes an 81-column row in English and 86 in Russian; at 80
// columns the row goes on onto the next, whole, whether it is the selected one or not.
TEST_F(WayfarerScreenTest, HeldIllegalGoodsRowsAreWholeAtEightyColumns) {
    struct Case {
        Lang lang;
        const char* row;  // a fresh price on every redraw: "%s" stands for it
    };
    for (const Case& c : {
             Case{LangEN, "> Contraband price: %s held: 1 (bought at: 240.5) [illegal]"},
             Case{LangEN, "Firearms price: %s held: 3 (bought at: 170.0) [illegal]"},
             Case{LangRU, "> Контрабанда цена: %s в трюме: 1 (куплено по: 240.5) [запрещено]"},
             Case{LangRU, "Оружие цена: %s в трюме: 3 (куплено по: 170.0) [запрещено]"},
         }) {
        SetLanguage(c.lang);
        auto m = model();
        m->setTerminalSize(80, 24);
        // The goods are placed in the hold directly with a chosen cost basis, so the "bought at"
        // part of the row has a known text and width. Both illegal goods are held in every case.
        m->ship().Cargo[8] = 1;  // contraband
        m->ship().CargoCostBasis[8] = 240.5;
        m->ship().Cargo[9] = 3;  // firearms
        m->ship().CargoCostBasis[9] = 170.0;
        Press(*m, {"1"});
        // Eight presses put the cursor on contraband, so its row carries the mark and the firearms
        // row is the one that is not selected.
        for (int i = 0; i < 8; ++i) Press(*m, "j");
        ASSERT_EQ(m->cursor(), 8);
        const std::string plain = Plain(*m);
        const std::string row = c.row;
        const size_t at = row.find("%s");
        // Brackets, parentheses and dots are part of the row's text and would otherwise act as
        // regex syntax; the replacement puts a backslash before each.
        auto literal = [](const std::string& text) { return std::regex_replace(text, std::regex(R"([\[\]().])"), R"(\$&)"); };
        // The two halves around "%s" must match literally, and between them a number with one
        // decimal stands for the changing price.
        const std::regex whole(literal(row.substr(0, at)) + R"(\d+\.\d)" + literal(row.substr(at + 2)));
        // The search uses the flowed text because a row wider than the terminal is not found on
        // any single screen line.
        EXPECT_TRUE(std::regex_search(test::Flowing(plain), whole)) << c.row << "\n" << plain;
        EXPECT_LE(test::WidestRow(plain), 80) << plain;
        EXPECT_TRUE(has(plain, "=== MARKET ===") || has(plain, "=== РЫНОК ===")) << "the whole frame fits";
    }
}

// Down to the needed size, the market, shipyard and travel rows are windowed around the cursor,
// so every row can be reached and traded or jumped to; the hint stays.
TEST_F(WayfarerScreenTest, ListScreensAreWindowedOnSmallTerminals) {
    struct Case {
        const char* key;  // from the hub
        int width, height;
    } cases[] = {{"1", 40, 15}, {"1", 30, 10}, {"2", 40, 15}, {"2", 30, 10}, {"3", 40, 12}};
    for (Lang lang : {LangEN, LangRU}) {
        SetLanguage(lang);
        for (const auto& c : cases) {
            auto m = model();
            m->setTerminalSize(c.width, c.height);
            Press(*m, {c.key});
            const std::string where = std::string(c.key) + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
            // Fourteen presses outrun the ten market rows and the seven shipyard rows, so the last
            // checks are made with the cursor held at the bottom, where a wrong window would lose
            // it.
            for (int i = 0; i < 14; ++i) {
                const std::string plain = Plain(*m);
                EXPECT_FALSE(has(plain, "need /")) << where << "\n" << plain;
                EXPECT_LE(test::WidestRow(plain), c.width) << where;
                EXPECT_LE(int(SplitLines(plain).size()) - 1, c.height) << where << "\n" << plain;
                EXPECT_TRUE(has(plain, "> ")) << "the cursor's row shows, " << where << " row " << i << "\n" << plain;
                Press(*m, "j");
            }
        }
    }
    // The language is set through a free function and outlives the model, so it is put into a
    // definite state before the test ends.
    SetLanguage(LangRU);
}

// At the smallest size the hub gives up its title and the docked line, never its keys: the
// player can still reach every screen.
TEST_F(WayfarerScreenTest, TheHubFitsTheSmallestTerminal) {
    for (Lang lang : {LangEN, LangRU}) {
        SetLanguage(lang);
        auto m = model();
        m->setTerminalSize(30, 10);
        const std::string plain = Plain(*m);
        EXPECT_FALSE(has(plain, "need /")) << plain;
        EXPECT_LE(int(SplitLines(plain).size()) - 1, 10) << plain;
        EXPECT_TRUE(has(plain, "[1]") && has(plain, "[4]") && has(plain, "[q]")) << plain;
        EXPECT_FALSE(has(plain, T("wf.hub.hint2"))) << plain;
        // The same model is only resized, with no key pressed, so the return of the line shows
        // that the size alone had hidden it.
        m->setTerminalSize(80, 24);
        EXPECT_TRUE(has(Plain(*m), T("wf.hub.hint2")));
    }
    SetLanguage(LangRU);
}

TEST_F(WayfarerScreenTest, MarketPricesMoveOnEveryRedrawWithinNoise) {
    auto m = model();
    Press(*m, {"1"});
    // Two redraws without a key between them must already differ, since drawing the market itself
    // consumes random numbers.
    const std::string a = Plain(*m), b = Plain(*m);
    EXPECT_NE(a, b);
    // The price charged is another draw within ±15 % of the base.
    const WayfarerSystem s = GenerateSystem(wayfarerStartSystem);
    const WayfarerCommodity& food = WayfarerCommodities[0];
    // This is the price with the noise left out. Only one unit is bought, so the drop from 1000
    // credits is the price charged.
    const double base = food.BasePrice * (1 - (2 * s.Industrial - 1) * food.IndustrialBias * 0.5) *
                        (1 - (2 * s.Wealth - 1) * food.WealthBias * 0.5);
    Press(*m, {"b"});
    EXPECT_GE(1000 - m->ship().Credits, base * 0.85 - 1e-9);
    EXPECT_LE(1000 - m->ship().Credits, base * 1.15 + 1e-9);
}

TEST_F(WayfarerScreenTest, Shipyard) {
    auto m = model();
    // Two missing units of fuel at 4 cost 8, and ten points of hull at 6 cost 60. The balance then
    // runs 1000, 992, 932 and, after the scoop at 800, 132, which the later refusal depends on.
    m->ship().Fuel = 5;
    m->ship().Hull = 90;
    Press(*m, {"2"});
    std::string v = Plain(*m);
    EXPECT_TRUE(has(v, "> Refuel to full (cost: 8)")) << v;
    EXPECT_TRUE(has(v, "Repair hull fully (cost: 60)"));
    EXPECT_TRUE(has(v, "Fuel scoop                   cost:      800   [available]")) << v;
    Press(*m, {"enter"});
    EXPECT_EQ(m->message(), "Tank refueled.");
    EXPECT_EQ(m->ship().Credits, 992);
    Press(*m, {"enter"});
    EXPECT_EQ(m->message(), "Tank refueled.") << "a full tank refuels for nothing";
    EXPECT_EQ(m->ship().Credits, 992);
    // Space confirms a row just as enter does.
    Press(*m, {"down", " "});
    EXPECT_EQ(m->message(), "Hull repaired.");
    EXPECT_EQ(m->ship().Hull, 100);
    Press(*m, {"down", "enter"});
    EXPECT_EQ(m->message(), "Equipment installed.");
    EXPECT_EQ(m->ship().FuelCapacity, 10);
    EXPECT_TRUE(has(Plain(*m), "[already installed]"));
    Press(*m, {"enter"});
    EXPECT_TRUE(has(Plain(*m), "! this equipment is already installed"));
    // Rows 0 and 1 are fuel and repair, and equipment starts at row 2 with the scoop, so two steps
    // down reach the booster on row 4. Row 6 is the last.
    Press(*m, {"down", "down", "enter"});  // shield booster 1500 with 132 left
    EXPECT_TRUE(has(Plain(*m), "! not enough credits"));
    for (int i = 0; i < 10; ++i) Press(*m, {"down"});
    EXPECT_EQ(m->cursor(), 6);
}

TEST_F(WayfarerScreenTest, TravelWithAnEmptyTank) {
    auto m = model();
    m->ship().Fuel = 0;
    Press(*m, {"3"});
    ASSERT_EQ(m->view(), wfViewTravel);
    // Without fuel there are no systems to list, so the intergalactic row moves up to index 0. The
    // row is still selectable, and the refusal comes only on enter.
    EXPECT_TRUE(m->travelCandidates().empty());
    const std::string v = Plain(*m);
    EXPECT_TRUE(has(v, "No systems within range."));
    EXPECT_TRUE(has(v, "> Intergalactic jump (needs an almost full tank)")) << v;
    Press(*m, {"down", "up", "down"});
    EXPECT_EQ(m->cursor(), 0) << "only the intergalactic row exists";
    Press(*m, {"enter"});
    EXPECT_EQ(m->view(), wfViewTravel);
    EXPECT_TRUE(m->isError());
    EXPECT_TRUE(has(Plain(*m), "! an intergalactic jump needs a full (or nearly full) tank"));
    // A refused jump leaves the ship where it was.
    EXPECT_EQ(m->ship().CurrentSystem, wayfarerStartSystem);
}

TEST_F(WayfarerScreenTest, GalacticJumpAndJumps) {
    auto m = model();
    Press(*m, {"3"});
    const size_t n = m->travelCandidates().size();
    ASSERT_GT(n, 0u);
    // The intergalactic row follows the n systems, so n presses from row 0 land on it. The number
    // depends on what is in range and is therefore read from the model.
    for (size_t i = 0; i < n; ++i) Press(*m, {"down"});
    Press(*m, {"enter"});
    EXPECT_EQ(m->view(), wfViewHub);
    EXPECT_EQ(m->message(), "Intergalactic jump complete.");
    EXPECT_EQ(m->ship().CurrentSystem.Galaxy, 1);
    // The intergalactic jump uses up the whole tank, not a part of it.
    EXPECT_EQ(m->ship().Fuel, 0);

    // Jumps with many seeds: each arrival lands in a consistent view.
    for (uint64_t seed = 0; seed < 60; ++seed) {
        auto j = model(seed);
        // Enter without moving takes the first system in the list.
        Press(*j, {"3", "enter"});
        EXPECT_NE(j->ship().CurrentSystem, wayfarerStartSystem);
        EXPECT_LT(j->ship().Fuel, 7);
        // What happens on arrival depends on the seed, so the test accepts three views and checks
        // each for its own signs: a message on the hub, an active combat with one of two openings,
        // or the offer's title. Any other view is a failure.
        switch (j->view()) {
            case wfViewHub: EXPECT_FALSE(j->message().empty()); break;
            case wfViewCombat:
                ASSERT_TRUE(j->combat());
                EXPECT_TRUE(j->message() == "A pirate ship ambushes you!" || j->message() == "The distress signal was a trap!");
                break;
            case wfViewQuestOffer: EXPECT_TRUE(has(Plain(*j), "=== QUEST OFFER ===")); break;
            default: ADD_FAILURE() << "view " << j->view();
        }
    }
}

TEST_F(WayfarerScreenTest, CombatWinKeepsArrivalMessageThenPays) {
    // Seed 1: the first jump meets a pirate, and the talks fail.
    auto m = model();
    // The course of this part hangs on the fixed seed: a change to the number or order of random
    // draws during a jump can lead it to a different arrival and fail the checks that follow.
    Press(*m, {"3", "enter"});
    ASSERT_EQ(m->view(), wfViewCombat);
    ASSERT_EQ(m->message(), "A pirate ship ambushes you!");
    Press(*m, {"3"});
    ASSERT_EQ(m->view(), wfViewCombat) << "failed talks go on with the fight";
    // Failed talks use up the round: the enemy still fires while the player deals nothing, which
    // the line "You dealt 0 damage" reflects.
    ASSERT_GT(m->combat()->LastEnemyDamage, 0);
    EXPECT_EQ(m->message(), "A pirate ship ambushes you!");
    const std::string talks = Plain(*m);
    EXPECT_TRUE(has(talks, "You dealt 0 damage, took " + std::to_string(m->combat()->LastEnemyDamage) + " damage.\n"))
        << talks;
    EXPECT_TRUE(has(talks, "A pirate ship ambushes you!")) << talks;
    auto w = model();
    // The numbers make the length of the fight certain. A laser of 12 does 8 to 15 damage by the
    // 0.7 to 1.3 roll, so one shot cannot finish a hull of 16 and two always do. The enemy's laser
    // of 1 only scratches the shield.
    w->startCombat(NewWayfarerCombat("wf.enemy.pirate", 16, 1, 100, 100, 50, 50, 12, true), 64);
    // Arrival message as performJump leaves it.
    std::string v = Plain(*w);
    EXPECT_TRUE(has(v, "Pirate ship — hull: 16/16"));
    EXPECT_TRUE(has(v, "You — hull: 100/100   shields: 50/50"));
    EXPECT_TRUE(has(v, "[3] Negotiate"));
    EXPECT_FALSE(has(v, "You dealt"));
    Press(*w, {"1"});
    ASSERT_EQ(w->view(), wfViewCombat);
    EXPECT_TRUE(has(Plain(*w), "You dealt "));
    Press(*w, {"x", "4"});
    // The round counter shows that an unknown key does not give the enemy a free shot.
    EXPECT_EQ(w->combat()->Round, 1) << "other keys do nothing";
    Press(*w, {"1"});
    ASSERT_EQ(w->view(), wfViewHub);
    EXPECT_EQ(w->message(), "Victory! You received 64 credits.");
    // The 64 given to startCombat is paid out on top of the starting 1000.
    EXPECT_EQ(w->ship().Credits, 1064);
    EXPECT_EQ(w->ship().Kills, 1);
    EXPECT_LT(w->ship().Shield, 50) << "the enemy's shots stay on the ship";
    // The combat is dropped once it is settled, so nothing can act on a finished fight.
    EXPECT_FALSE(w->combat());
}

TEST_F(WayfarerScreenTest, ArrivalMessageStaysDuringTheFight) {
    // A real arrival with a fight: find a seed that ambushes.
    for (uint64_t seed = 0; seed < 300; ++seed) {
        auto m = model(seed);
        Press(*m, {"3", "enter"});
        // Seeds that arrive peacefully are passed over; the first ambush is enough, and the test
        // returns after it.
        if (m->view() != wfViewCombat) continue;
        const std::string msg = m->message();
        m->ship().Hull = 100;
        // The message is compared before each press and only while the combat view is up, because
        // the end of the fight may replace it. The limit of 30 keeps the loop finite.
        for (int i = 0; i < 30 && m->view() == wfViewCombat; ++i) {
            EXPECT_EQ(m->message(), msg);
            EXPECT_TRUE(has(Plain(*m), msg));
            Press(*m, {"2"});
        }
        return;
    }
    FAIL() << "no seed ambushed";
}

TEST_F(WayfarerScreenTest, DestroyedWithoutPodEndsTheCareer) {
    auto m = model();
    // The save has to exist first, otherwise the later check that it is gone would prove nothing.
    Press(*m, {"q"});  // leaves a save behind
    ASSERT_TRUE(std::filesystem::exists(path_));
    auto d = model();
    d->ship().Credits = 5000;
    d->ship().Kills = 5;
    // The outcome is fixed by the numbers: the enemy's laser of 500 does at least 350 damage
    // against one point of hull and no shield, while the player's laser of 1 cannot wear down a
    // hull of 1000.
    d->startCombat(NewWayfarerCombat("wf.enemy.raider", 1000, 500, 1, 100, 0, 50, 1, true), 4000);
    for (int i = 0; i < 5 && d->view() == wfViewCombat; ++i) Press(*d, {"1"});
    ASSERT_EQ(d->view(), wfViewGameOver);
    const std::string v = Plain(*d);
    EXPECT_TRUE(has(v, "Your ship has been destroyed. Career over."));
    EXPECT_TRUE(has(v, "Final rating: Mostly Harmless (kills: 5)"));
    Press(*d, {"x"});
    EXPECT_EQ(d->view(), wfViewGameOver);
    Press(*d, {"n"});
    EXPECT_EQ(d->view(), wfViewHub);
    // The new career starts from the usual values, so neither the 5000 credits nor the kills carry
    // over.
    EXPECT_EQ(d->ship().Credits, 1000);
    EXPECT_EQ(d->ship().CurrentSystem, wayfarerStartSystem);
    EXPECT_FALSE(std::filesystem::exists(path_)) << "the save is gone until the next q";
    Press(*d, {"q"});
    EXPECT_TRUE(d->backToMenu());
    EXPECT_TRUE(std::filesystem::exists(path_));
}

TEST_F(WayfarerScreenTest, EscapePodSavesTheShip) {
    auto m = model();
    m->ship().Equipment[EquipEscapePod] = true;
    // The last argument rules out talks: the choice is not drawn, and pressing its key anyway
    // starts no round. One attack then settles the fight, as the return fire far exceeds the ten
    // points of hull left.
    m->startCombat(NewWayfarerCombat("wf.enemy.pirate", 1000, 500, 10, 100, 0, 50, 1, false), 4000);
    EXPECT_FALSE(has(Plain(*m), "[3] Negotiate"));
    Press(*m, {"3"});
    EXPECT_EQ(m->combat()->Round, 0);
    Press(*m, {"1"});
    ASSERT_EQ(m->view(), wfViewHub);
    EXPECT_EQ(m->message(), "The escape pod activated — your ship survived, at a steep cost.");
    // A quarter of the full hull of 100 is left, not of the 10 it had in the fight. The credits
    // are halved from 1000, and the 4000 at stake is not paid.
    EXPECT_EQ(m->ship().Hull, 25);
    EXPECT_EQ(m->ship().Credits, 500);
}

TEST_F(WayfarerScreenTest, QuestOfferStepsAndList) {
    auto m = model();
    m->offerQuest("quest.escort");
    std::string v = Plain(*m);
    EXPECT_TRUE(has(v, "Diplomatic Escort"));
    EXPECT_TRUE(has(v, "Get a diplomat safely through a dangerous sector"));
    Press(*m, {"2"});
    EXPECT_EQ(m->view(), wfViewHub);
    EXPECT_EQ(m->message(), "You declined the quest.");
    EXPECT_FALSE(m->ship().ActiveQuest);

    // Declining leaves no record, so the same quest can be offered again at once.
    m->offerQuest("quest.escort");
    Press(*m, {"1"});
    ASSERT_EQ(m->view(), wfViewQuestStep);
    v = Plain(*m);
    EXPECT_TRUE(has(v, "[1] Accept"));
    EXPECT_TRUE(has(v, "[2] Decline — not worth getting tangled in politics"));
    EXPECT_TRUE(has(v, "[q] abandon quest (no consequences)"));
    Press(*m, {"3"});
    EXPECT_EQ(m->ship().ActiveQuest->Step, 0) << "no third choice";
    // The first press answers step 0 and the second step 1, which costs 20 points of hull. The
    // press after that finishes the quest and leads to the list with the credits at 2100.
    Press(*m, {"1", "1"});
    EXPECT_EQ(m->ship().Hull, 80);
    Press(*m, {"1"});
    EXPECT_EQ(m->view(), wfViewQuestList);
    EXPECT_EQ(m->message(), T("quest.escort.result2.0"));
    EXPECT_EQ(m->ship().Credits, 2100);
    v = Plain(*m);
    EXPECT_TRUE(has(v, "Quests completed: 1 of 8"));
    // Only the first 20 bytes are compared, as a long text may be wrapped further on.
    EXPECT_TRUE(has(v, T("wf.quests.none_active").substr(0, 20)));
    Press(*m, {"q"});
    EXPECT_EQ(m->view(), wfViewHub);

    // Abandoning from a step leaves no record.
    m->offerQuest("quest.bounty");
    // Enter accepts an offer just as "1" does; the next key answers the first step, and "q" then
    // abandons the quest.
    Press(*m, {"enter", "1", "q"});
    EXPECT_EQ(m->view(), wfViewQuestList);
    EXPECT_FALSE(m->ship().ActiveQuest);
    EXPECT_FALSE(m->ship().FailedQuests.count("quest.bounty"));
    // An active quest is continued from the list.
    m->offerQuest("quest.plague");
    // The first "q" gives up the quest and shows the list, the second leaves the list for the hub.
    Press(*m, {"1", "q", "q"});
    EXPECT_EQ(m->view(), wfViewHub);
    m->offerQuest("quest.plague");
    Press(*m, {"1"});
    Press(*m, {"esc"});  // abandoned again
    m->offerQuest("quest.plague");
    Press(*m, {"1"});
    m->ship().ActiveQuest->Step = 1;
    Press(*m, {"q"});
    m->offerQuest("quest.contact");
    Press(*m, {"1"});
    Press(*m, {"esc", "esc", "4"});
    // The quest is put back by hand in the middle of its course while the list is open. Steps
    // count from 0, so the value 2 must bring up the text keyed step2.
    m->ship().ActiveQuest = WayfarerQuestState{"quest.contact", 2};
    Press(*m, {"enter"});
    EXPECT_EQ(m->view(), wfViewQuestStep);
    EXPECT_TRUE(has(Plain(*m), T("quest.contact.step2").substr(0, 20)));
}

TEST_F(WayfarerScreenTest, AllQuestsDone) {
    auto m = model();
    for (const auto& d : WayfarerQuestDefs()) m->ship().CompletedQuests[d.Key] = true;
    Press(*m, {"4"});
    const std::string v = Plain(*m);
    EXPECT_TRUE(has(v, "Quests completed: 8 of 8"));
    EXPECT_TRUE(has(v, "All available quests are complete. Keep traveling!"));
    // The offer itself is still shown for a finished quest; the refusal comes only when it is
    // accepted, and the player lands on the hub with an error.
    m->offerQuest("quest.escort");
    Press(*m, {"1"});
    EXPECT_EQ(m->view(), wfViewHub);
    EXPECT_TRUE(has(Plain(*m), "! this quest has already been completed or failed"));
}

TEST_F(WayfarerScreenTest, MessagesWrapToTheTerminal) {
    const std::string text(30, 'a');
    const std::string words = [] {
        std::string s;
        for (int i = 0; i < 60; ++i) s += "word ";
        return s;
    }();
    auto widest = [](const std::string& t) {
        int w = 0;
        for (const auto& l : SplitLines(t)) w = std::max(w, test::CodePoints(l));
        return w;
    };
    // The wrapping width is the terminal's less a margin, held between 60 and 100: 30 gives 60,
    // 200 gives 100, and 80 gives 76. The lower bounds make sure the lines are really filled and
    // not broken early.
    EXPECT_LE(widest(wfWrap(words, 30)), 60);
    EXPECT_GT(widest(wfWrap(words, 30)), 50);
    EXPECT_LE(widest(wfWrap(words, 200)), 100);
    EXPECT_GT(widest(wfWrap(words, 200)), 90);
    EXPECT_LE(widest(wfWrap(words, 80)), 76);
    auto m = model();
    // The size arrives as a message here, as it would from a terminal. At 30 columns the minimum
    // of 60 applies, so rows may be wider than the screen.
    m->Update(Msg::Size(30, 24));
    m->ship().Fuel = 0;
    Press(*m, {"3", "enter"});
    for (const auto& l : PlainLines(*m)) EXPECT_LE(test::CodePoints(l), 60) << l;
}

TEST_F(WayfarerScreenTest, SaveAndLoadThroughTheScreen) {
    auto m = model();
    // The first "q" leaves the market and the second, on the hub, saves and quits.
    Press(*m, {"1", "b", "q", "q"});
    EXPECT_TRUE(m->backToMenu());
    auto again = model();
    EXPECT_EQ(again->ship().Cargo[0], 1);
    // The credits are fractional after buying at a drawn price, so equality also shows that the
    // save loses no digits.
    EXPECT_EQ(again->ship().Credits, m->ship().Credits);
}

TEST_F(WayfarerScreenTest, DamagedSaveIsReportedAndKept) {
    // The file must be in place before the model is created, since that is when the save is read.
    // The second half of the system's text is not a number, and that is enough to reject the whole
    // save: the 12 credits are not taken over either.
    writeSave("{\"Credits\": 12, \"CurrentSystem\": \"1:x\"}");
    auto m = model();
    EXPECT_EQ(m->ship().Credits, 1000) << "a new career starts";
    EXPECT_TRUE(m->isError());
    EXPECT_EQ(m->message(), "The save file is damaged; it was kept as " + path_ + ".bad. A new career has started.");
    EXPECT_TRUE(has(Plain(*m), "! The save file is damaged;")) << Plain(*m);
    std::ifstream kept(path_ + ".bad");
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    // The kept copy must hold the original bytes, so whatever was in the damaged save can still be
    // looked at.
    EXPECT_EQ(content, "{\"Credits\": 12, \"CurrentSystem\": \"1:x\"}");
    Press(*m, {"q"});
    EXPECT_TRUE(m->backToMenu());
    EXPECT_TRUE(std::filesystem::exists(path_));
    // Saving the new career writes to the normal path and leaves the kept copy alone.
    EXPECT_TRUE(std::filesystem::exists(path_ + ".bad"));
}

TEST_F(WayfarerScreenTest, FailedSaveIsReportedBeforeLeaving) {
    // The save's directory is a file: nothing can be written there.
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ + "/kestrelbox") << "not a directory";
    auto m = model();
    // The first "q" tries to save, fails and stays on the screen, so the player learns of it. The
    // second leaves all the same, which keeps an unwritable disk from trapping the player in the
    // game.
    Press(*m, {"q"});
    EXPECT_FALSE(m->backToMenu());
    EXPECT_TRUE(m->isError());
    EXPECT_TRUE(has(Plain(*m), "The career was not saved"));
    Press(*m, {"q"});
    EXPECT_TRUE(m->backToMenu());
}

TEST_F(WayfarerScreenTest, StyledFrames) {
    auto m = model();
    m->ship().Fuel = 0;
    Press(*m, {"3", "enter"});
    // The raw frame is used instead of the plain text, so the styling codes are part of the
    // comparison. Each line's newline stands outside its style, and a blank line separates the
    // message from the list.
    const std::string v = m->View();
    EXPECT_TRUE(has(v, titleStyle.Render("=== TRAVEL ===") + "\n"));
    EXPECT_TRUE(has(v, dimStyle.Render("No systems within range.") + "\n"));
    EXPECT_TRUE(has(v, menuCursorStyle.Render("> Intergalactic jump (needs an almost full tank)") + "\n"));
    EXPECT_TRUE(has(v, "\n\n" + errorStyle.Render("! an intergalactic jump needs a full (or nearly full) tank") + "\n"));
    // The tank is empty but the credits cover the 28 for filling it, so this message comes in the
    // info style, in contrast to the error above.
    Press(*m, {"q", "2", "enter"});
    EXPECT_TRUE(has(m->View(), "\n\n" + infoStyle.Render("Tank refueled.") + "\n"));
}

TEST_F(WayfarerScreenTest, RussianTexts) {
    SetLanguage(LangRU);
    auto m = model();
    EXPECT_TRUE(has(Plain(*m), "=== СТРАННИК ==="));
    Press(*m, {"1"});
    EXPECT_TRUE(has(Plain(*m), "[запрещено]"));
    // Widths count characters: every commodity row lines up.
    size_t col = std::string::npos;
    // The search returns a byte offset, and Cyrillic letters take two bytes each in UTF-8, so the
    // part before the price is counted in characters. The first row found sets the column and the
    // others must match it; lines without a price are skipped.
    for (const auto& l : PlainLines(*m)) {
        const size_t at = l.find("цена:");
        if (at == std::string::npos) continue;
        const int cp = test::CodePoints(l.substr(0, at));
        if (col == std::string::npos) col = size_t(cp);
        EXPECT_EQ(size_t(cp), col) << l;
    }
}

}  // namespace
}  // namespace kb
