/*
 * Plays the game's screen as a user would: a model is opened on a prepared save, gets keys, timer
 * messages and terminal sizes, and is judged by its plain text, its message and the file it
 * leaves. Clock and dice are injected, so amounts and countdowns can be stated exactly. Timers do
 * not run by themselves; a test takes the message out of the command returned by Init() or
 * Update() and delivers it. The tests cover unlocks, purchases, purges, absences, damaged saves
 * and the layout in small terminals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/i18n.h"
#include "core/styles.h"
#include "corpsestarch/corpsestarch_save.h"
#include "corpsestarch/corpsestarch_tui.h"
#include "corpsestarch_fixture.h"
#include "support/message_line.h"
#include "support/screen.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

using namespace std::chrono_literals;
using test::Plain;
using test::PlainLines;
using test::posted;
using test::Press;

const CorpseStarchTime t0 = CorpseStarchTime{} + std::chrono::seconds(1'800'000'000);

// Compares whole lines of the plain text, so a longer line that merely contains the text does not
// count.
bool hasLine(const Model& m, const std::string& text) {
    for (const auto& l : PlainLines(m))
        if (l == text) return true;
    return false;
}

// Supplies the model with a wall clock and a queue of dice rolls. No separate monotonic clock is
// set here, and moving now_ is enough to make ticks earn.
class ScreenTest : public test::CorpseStarchModelTest {
protected:
    std::unique_ptr<CorpseStarchModel> open() {
        CorpseStarchEnv env;
        env.now = [this] { return now_; };
        env.roll = [this] {
            // Rolls are used up in order, and 0.0 is given once the queue is empty, so a test
            // lists only the rolls it cares about.
            double r = rolls_.empty() ? 0.0 : rolls_.front();
            if (!rolls_.empty()) rolls_.pop_front();
            return r;
        };
        env.savePath = path_;
        return std::make_unique<CorpseStarchModel>(env);
    }
    // A saved game with this much gathered, last ticked now.
    void saveWith(double total, double stock, std::vector<int64_t> servitors = {0, 0, 0}) {
        // LastTick is now_; a test makes an absence by moving now_ between this call and open().
        CorpseStarchGameState g = NewCorpseStarchGame(now_);
        g.TotalEarned = total;
        g.Starch = stock;
        g.ServitorCounts = std::move(servitors);
        ASSERT_EQ(SaveCorpseStarchGameTo(path_, g), nullptr);
    }
    CorpseStarchTime now_ = t0;
    std::deque<double> rolls_;
};

TEST_F(ScreenTest, NoSaveStartsANewGameWithOneAction) {
    auto m = open();
    EXPECT_EQ(m->message(), "");
    // The whole screen is compared, which also shows what a new game hides: the corruption, the
    // log and the actions not yet unlocked.
    EXPECT_EQ(PlainLines(*m), (std::vector<std::string>{
                                  "=== CORPSE-STARCH BOX ===",
                                  "",
                                  "Corpse starch: 0   (total gathered: 0)",
                                  "",
                                  "[1] Requisition corpse starch (+1)",
                                  "",
                                  "[1-9] choose an action   [q] menu (game is autosaved)",
                              }));
    Press(*m, "1");
    EXPECT_TRUE(hasLine(*m, "Corpse starch: 1   (total gathered: 1)"));
    EXPECT_TRUE(hasLine(*m, "Requisition approved by the Munitorum."));
}

TEST_F(ScreenTest, DigitsPastTheListAndOtherKeysDoNothing) {
    saveWith(100, 5);  // requisition, servo-skull, chainsword: three actions
    auto m = open();
    // Puts a message on screen first, so that the comparison of views can show it is left alone.
    Press(*m, "1");
    const CorpseStarchGameState before = m->game();
    const std::string view = m->View();
    // 4 is the first digit past the three actions. The string 10 is not read as 1, and a capital Q
    // does not leave.
    for (const char* k : {"4", "9", "0", "x", "enter", "esc", "10", "Q"}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Press(*m, k).isNone());
        EXPECT_EQ(m->game(), before);
        EXPECT_EQ(m->View(), view) << "the message is left as it was";
    }
    EXPECT_FALSE(m->backToMenu());
}

TEST_F(ScreenTest, ActionListFollowsTheUnlocks) {
    struct Case {
        double total;
        std::vector<std::string> actions;
    };
    // The stock is 0 in each case, so the list follows the total ever gathered and not what can be
    // afforded. 19 and 20 lie on either side of the servo-skull's unlock.
    for (const Case& c : std::vector<Case>{
             {19, {"[1] Requisition corpse starch (+1)"}},
             {20, {"[1] Requisition corpse starch (+1)", "[2] Acquire: Servo-Skull (owned: 0, cost: 10)"}},
             {200,
              {"[1] Requisition corpse starch (+1)", "[2] Acquire: Servo-Skull (owned: 0, cost: 10)",
               "[3] Acquire: Menial Servitor (owned: 0, cost: 100)", "[4] Sharpen chainsword (cost: 25)"}},
             {2000,
              {"[1] Requisition corpse starch (+1)", "[2] Acquire: Servo-Skull (owned: 0, cost: 10)",
               "[3] Acquire: Menial Servitor (owned: 0, cost: 100)",
               "[4] Acquire: Cogitator Array (owned: 0, cost: 1000)", "[5] Sharpen chainsword (cost: 25)",
               "[6] Dip your chainsword in the sump", "[7] Start purge: Purge the Hive Vermin (20s)",
               "[8] Start purge: Cleanse the Chapel of Heretics (1m00s)",
               "[9] Start purge: Silence the Ork Waaagh Drums (2m30s)"}}}) {
        SCOPED_TRACE(c.total);
        saveWith(c.total, 0);
        auto m = open();
        std::vector<std::string> got;
        // rfind with position 0 tests for a prefix. The hint line also begins with a bracket and
        // has to be left out.
        for (const auto& l : PlainLines(*m))
            if (l.rfind("[", 0) == 0 && l.rfind("[1-9]", 0) != 0) got.push_back(l);
        EXPECT_EQ(got, c.actions);
        EXPECT_EQ(m->buildActions(now_).size(), c.actions.size());
    }
}

TEST_F(ScreenTest, PurchasesAndRefusals) {
    saveWith(100, 30);
    auto m = open();
    Press(*m, "2");  // servo-skull for 10
    EXPECT_EQ(m->message(), "A new unit has been brought online.");
    EXPECT_TRUE(test::ShowsMessage(*m, false));
    EXPECT_TRUE(hasLine(*m, "[2] Acquire: Servo-Skull (owned: 1, cost: 11.5)"));
    Press(*m, "3");  // the chainsword costs 25, only 20 left
    EXPECT_EQ(m->message(), "Not enough corpse starch.");
    // A refusal too is information here: this screen has no error style.
    EXPECT_TRUE(test::ShowsMessage(*m, false));
    EXPECT_EQ(m->game().Starch, 20);
    EXPECT_EQ(m->game().ClickUpgrades, 0);
    // The second skull costs 11.5 and leaves 8.5 of the 20. The third would cost 13.225, shown as
    // 13.2, so the next press is refused and the count stays at 2.
    Press(*m, "2");
    Press(*m, "2");
    EXPECT_EQ(m->game().ServitorCounts[0], 2);
    EXPECT_TRUE(hasLine(*m, "[2] Acquire: Servo-Skull (owned: 2, cost: 13.2)"));
    EXPECT_EQ(m->message(), "Not enough corpse starch.");
}

TEST_F(ScreenTest, DipUsesTheInjectedRolls) {
    saveWith(300, 100);
    auto m = open();
    // In order these give corruption, the blessing and a find of corpse starch.
    rolls_ = {0.95, 0.6, 0.1};
    // With 300 gathered the dip is fifth, after requisition, two servitors and the chainsword.
    Press(*m, "5");
    EXPECT_EQ(m->message(), "Taint has touched your wargear.");
    EXPECT_TRUE(hasLine(*m, "Corruption: 1"));
    Press(*m, "5");
    EXPECT_EQ(m->message(), "The machine spirit blessed your blade — temporary income boost.");
    // The blessing doubles the click yield, and the action's label shows the raised figure.
    EXPECT_TRUE(hasLine(*m, "[1] Requisition corpse starch (+2)"));
    Press(*m, "5");
    EXPECT_EQ(m->message(), "The sump spat out a handful of corpse starch.");
    EXPECT_EQ(m->game().Starch, 90 + 12);
    EXPECT_TRUE(hasLine(*m, "Munitorum log:"));
    EXPECT_TRUE(hasLine(*m, "  Taint has touched your wargear."));
}

// Each timer is a chain: handling a message returns the command that posts the next one. If a
// message from a closed screen were re-armed by a new screen, two chains would run side by side.
TEST_F(ScreenTest, TimersReArmAndStaleChainsDie) {
    saveWith(100, 0, {2, 0, 0});
    auto m = open();
    const Cmd init = m->Init();
    const Msg* tick = posted(init, corpseStarchTickMsg);
    const Msg* autosave = posted(init, corpseStarchAutosaveMsg);
    // Checked before use, because both pointers are dereferenced below.
    ASSERT_TRUE(tick && autosave);
    EXPECT_EQ(init.kind, Cmd::Kind::Batch);

    now_ += 1s;
    Cmd next = m->Update(*tick);
    ASSERT_TRUE(posted(next, corpseStarchTickMsg));
    EXPECT_EQ(next.delay, std::chrono::seconds(1));
    // Two servo-skulls at 0.5 per second for one second.
    EXPECT_EQ(m->game().Starch, 1);
    // A second tick within the same moment credits nothing more.
    m->Update(*posted(next, corpseStarchTickMsg));
    EXPECT_EQ(m->game().Starch, 1);

    // Fifteen seconds after opening, the moment at which the first autosave is due.
    now_ += 14s;
    next = m->Update(*autosave);
    ASSERT_TRUE(posted(next, corpseStarchAutosaveMsg));
    EXPECT_EQ(next.delay, std::chrono::seconds(15));
    auto saved = LoadCorpseStarchGameFrom(path_);
    ASSERT_EQ(saved.err, nullptr);
    // What the autosave wrote must equal the state in memory, field by field.
    EXPECT_EQ(saved.state, m->game());

    // The chain of an earlier screen is dropped rather than re-armed.
    auto again = open();
    const double before = again->game().Starch;
    // An empty command means that the message was neither acted on nor re-armed.
    EXPECT_TRUE(again->Update(*tick).isNone());
    EXPECT_TRUE(again->Update(*autosave).isNone());
    EXPECT_EQ(again->game().Starch, before);
    EXPECT_TRUE(again->Update(Msg::Size(80, 24)).isNone());
}

TEST_F(ScreenTest, QSavesAndLeaves) {
    auto m = open();
    Press(*m, {"1", "1", "1"});
    // Key presses alone write nothing; the file appears with a save on leaving or an autosave.
    EXPECT_FALSE(std::filesystem::exists(path_));
    // Leaving is signalled through backToMenu(), and the key returns no command.
    EXPECT_TRUE(Press(*m, "q").isNone());
    EXPECT_TRUE(m->backToMenu());
    auto saved = LoadCorpseStarchGameFrom(path_);
    ASSERT_EQ(saved.err, nullptr);
    EXPECT_EQ(saved.state.Starch, 3);
    EXPECT_EQ(saved.state, m->game());
}

TEST_F(ScreenTest, WelcomeBackAfterAnAbsence) {
    struct Case {
        std::vector<int64_t> servitors;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{2, 1, 0}, "Welcome back! While you were away, your servitors gathered +240 corpse starch."},
             {{0, 0, 0}, ""}}) {
        // The end of the previous round left now_ a minute later, so it is reset before the next
        // save.
        now_ = t0;
        saveWith(20, 0, c.servitors);
        now_ = t0 + 60s;
        auto m = open();
        EXPECT_EQ(m->message(), c.message);
        EXPECT_EQ(m->game().LastTick, now_);
    }
    // Three days away with one of each kind: every second of it, at every kind's yield.
    {
        now_ = t0;
        saveWith(2000, 0, {1, 1, 1});
        now_ = t0 + 72h;
        auto away = open();
        // 23.5 per second over 259,200 seconds is 6,091,200; the absence is credited in full,
        // without a cap at three days.
        const double gathered = (0.5 + 3 + 20) * 72 * 3600;
        EXPECT_DOUBLE_EQ(away->game().Starch, gathered);
        EXPECT_DOUBLE_EQ(away->game().TotalEarned, 2000 + gathered);
        // The plus sign and the space enclose the number, so a longer or shorter one would not
        // match.
        EXPECT_NE(away->message().find("+" + formatStarch(gathered) + " "), std::string::npos) << away->message();
    }
    // Less than 1 gathered: no line.
    now_ = t0;
    saveWith(20, 0, {1, 0, 0});
    // One servo-skull brings 0.5 in this second, below the 1 from which the greeting appears.
    now_ = t0 + 1s;
    EXPECT_EQ(open()->message(), "");
    // A save from the future (the clock went back) credits nothing.
    now_ = t0 + 1h;
    // The saved LastTick lies an hour ahead of the clock. Counting that time as negative would
    // take 5 x 0.5 x 3600 = 9000 from the stock.
    saveWith(20, 0, {5, 0, 0});
    now_ = t0;
    auto m = open();
    EXPECT_EQ(m->game().Starch, 0);
    EXPECT_EQ(m->message(), "");
}

TEST_F(ScreenTest, DamagedSaveIsKeptAndReported) {
    write("{ broken");
    auto m = open();
    EXPECT_EQ(m->message(), "Warning: the save file is damaged; it was kept as " + path_ +
                                ".bad and a new game has begun.");
    EXPECT_TRUE(hasLine(*m, "Corpse starch: 0   (total gathered: 0)"));
    // The damaged bytes are kept as they were, and the check is repeated after a save to show that
    // the new game does not touch them.
    EXPECT_EQ(read(path_ + ".bad"), "{ broken");
    Press(*m, {"1", "q"});
    EXPECT_EQ(LoadCorpseStarchGameFrom(path_).state.Starch, 1);
    EXPECT_EQ(read(path_ + ".bad"), "{ broken");
}

TEST_F(ScreenTest, SaveThatCannotBeSetAsideIsNeverOverwritten) {
    write("{ broken");
    // Occupies .bad and .bad.1 to .bad.99, so that every name the move could try is taken.
    for (int i = 0; i < 100; ++i) {
        std::string name = path_ + ".bad";
        if (i > 0) name += "." + std::to_string(i);
        std::ofstream(name) << "older";
    }
    auto m = open();
    EXPECT_FALSE(m->savesEnabled());
    EXPECT_NE(m->message().find("the game is not saved until " + path_ + " is removed"), std::string::npos)
        << m->message();
    Press(*m, "1");
    const Cmd init = m->Init();
    m->Update(*posted(init, corpseStarchAutosaveMsg));
    // The warning is on screen after a key press and an autosave, so the player still learns that
    // nothing is being kept.
    EXPECT_NE(m->message().find("could not be set aside"), std::string::npos) << m->message();
    Press(*m, "q");
    EXPECT_TRUE(m->backToMenu());
    EXPECT_EQ(read(path_), "{ broken");
}

TEST_F(ScreenTest, FailedAutosaveIsShown) {
    // A save path whose directory is a regular file cannot be written.
    path_ = (dir_ / "file").string();
    std::ofstream(path_) << "x";
    // The parent of this path is now a regular file, so no directory can be made there.
    path_ += "/corpsestarch_save.json";
    auto m = open();
    // Opening treats the path as having no save; the trouble comes to light at the first write.
    EXPECT_EQ(m->message(), "");
    const Cmd init = m->Init();
    const Cmd next = m->Update(*posted(init, corpseStarchAutosaveMsg));
    // A failed save has to re-arm its timer, or there would be no later attempt once the cause is
    // gone.
    EXPECT_TRUE(posted(next, corpseStarchAutosaveMsg)) << "the chain goes on";
    EXPECT_EQ(m->message(), "The game could not be saved: the save file could not be written.");
}

TEST_F(ScreenTest, PurgeCountsDownThenPays) {
    saveWith(800, 0);
    auto m = open();
    const Cmd init = m->Init();
    Press(*m, "6");  // requisition, skull, menial, chainsword, dip, then the purges
    EXPECT_EQ(m->message(), "A squad has been dispatched on the purge.");
    EXPECT_TRUE(hasLine(*m, "Purge underway: Purge the Hive Vermin (20s remaining)"));
    // The sixth entry disappears while the squad is away, so pressing 6 again picks nothing and
    // the message stays.
    EXPECT_EQ(m->buildActions(now_).size(), 5u) << "no purge actions while one runs";
    Press(*m, "6");  // now past the list
    EXPECT_EQ(m->message(), "A squad has been dispatched on the purge.");

    const Msg* tick = posted(init, corpseStarchTickMsg);
    now_ += 1s;
    Cmd c = m->Update(*tick);
    EXPECT_TRUE(hasLine(*m, "Purge underway: Purge the Hive Vermin (19s remaining)"));
    // Together with the first second this makes the full 20, at which the purge counts as
    // complete.
    now_ += 19s;
    m->Update(*posted(c, corpseStarchTickMsg));
    const std::string ready = "Purge complete: Purge the Hive Vermin — collect your reward!";
    EXPECT_TRUE(hasLine(*m, ready));
    // Looks at the raw view, because the plain text has lost the colours and could not show the
    // style.
    EXPECT_NE(m->View().find(winStyle.Render(ready)), std::string::npos);
    EXPECT_TRUE(hasLine(*m, "[6] Collect purge reward"));
    // The roll decides the size of the reward; 0.5 gives 45 here.
    rolls_ = {0.5};
    Press(*m, "6");
    EXPECT_EQ(m->message(), "The squad returned from the purge with spoils.");
    EXPECT_EQ(m->game().Starch, 45);
    EXPECT_EQ(m->game().MissionsDone, 1);
    // The collect action gives its place back to the purge, which can be started again.
    EXPECT_TRUE(hasLine(*m, "[6] Start purge: Purge the Hive Vermin (20s)"));
}

TEST_F(ScreenTest, RussianScreen) {
    SetLanguage(LangRU);
    saveWith(300, 10);
    auto m = open();
    EXPECT_TRUE(hasLine(*m, "=== ТРУПНЫЕ БАТОНЧИКИ ==="));
    EXPECT_TRUE(hasLine(*m, "Трупный крахмал: 10   (всего добыто: 300)"));
    EXPECT_TRUE(hasLine(*m, "Скверна: 0"));
    EXPECT_TRUE(hasLine(*m, "[2] Приобрести: Сервочерп (сейчас: 0, цена: 10)"));
    // Key 3 is the menial servitor at 100, and with 10 in stock it is refused.
    Press(*m, "3");
    EXPECT_EQ(m->message(), "Недостаточно трупного крахмала.");
}

TEST_F(ScreenTest, FullScreenFitsTheTerminal) {
    saveWith(5000, 0);
    auto m = open();
    // A roll of 0.8 gives the silent outcome. Seven dips leave six log entries, so the oldest has
    // been dropped, and they go through with an empty stock.
    rolls_ = {0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8};
    for (int i = 0; i < 7; ++i) Press(*m, "6");
    ASSERT_EQ(m->game().Log.size(), 6u);
    ASSERT_EQ(m->buildActions(now_).size(), 9u);
    // At 80x24 (assumed before any size message) the oldest entries give way so that the
    // message and the hint stay on screen; the frame uses every row of the terminal.
    auto lines = PlainLines(*m);
    // With all six entries the screen needs 26 lines, so two entries are left out at 24 rows.
    EXPECT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines.back(), "[1-9] choose an action   [q] menu (game is autosaved)");
    EXPECT_TRUE(hasLine(*m, "The sump answers only with silence."));
    EXPECT_TRUE(hasLine(*m, "Munitorum log:"));
    // The real size, whatever it is: every entry where there is room.
    for (auto [w, h] : {std::pair{100, 40}, std::pair{160, 50}, std::pair{80, 26}}) {
        m->Update(Msg::Size(w, h));
        EXPECT_EQ(PlainLines(*m).size(), 26u) << w << "x" << h << ": all six entries";
    }
    m->Update(Msg::Size(80, 25));
    // One row short of the full screen costs just one log entry.
    EXPECT_EQ(PlainLines(*m).size(), 25u);
    m->Update(Msg::Size(80, 11));  // nine actions, the message and the hint: nothing else
    EXPECT_FALSE(hasLine(*m, "Munitorum log:"));
    EXPECT_EQ(PlainLines(*m).size(), 11u);
    EXPECT_EQ(PlainLines(*m).back(), "[1-9] choose an action   [q] menu (game is autosaved)");
    // Eleven rows is the minimum, so at ten the screen is replaced by one line naming the size it
    // needs.
    m->Update(Msg::Size(80, 10));  // too short even for them: the size it needs
    EXPECT_EQ(Plain(*m), NeededSizeLine(80, 11) + "\n");
}

TEST_F(ScreenTest, LongMessagesWrapAtTheTerminalWidth) {
    now_ = t0;
    // 1000 cogitators at 20 per second for 100,000 seconds give 2,000,000,000. That makes the
    // greeting 85 characters long, which must break at the assumed width of 80.
    saveWith(20, 0, {0, 0, 1000});
    now_ = t0 + 100000s;
    auto m = open();
    auto lines = PlainLines(*m);
    bool found = false;
    // Stops one line early, because the body reads the line after the current one.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind("Welcome back!", 0) == 0) {
            found = true;
            EXPECT_LE(test::CodePoints(lines[i]), 80) << lines[i];
            // Joining the two parts with the space lost at the break must restore the sentence
            // exactly.
            EXPECT_EQ(lines[i] + " " + lines[i + 1],
                      "Welcome back! While you were away, your servitors gathered +2000000000 corpse starch.");
        }
    }
    // Without this the test would pass even if no greeting were drawn.
    EXPECT_TRUE(found);
}

TEST(CorpseStarchFormat, StarchAndDurations) {
    for (auto [v, want] : std::vector<std::pair<double, const char*>>{
             {12, "12"}, {11.5, "11.5"}, {13.225, "13.2"}, {0, "0"}, {15.20875, "15.2"}, {1e20, "100000000000000000000"}})
        EXPECT_EQ(formatStarch(v), want) << v;
    for (auto [d, want] : std::vector<std::pair<CorpseStarchSpan, const char*>>{
             {20s, "20s"}, {150s, "2m30s"}, {60s, "1m00s"}, {59500ms, "1m00s"}, {19499ms, "19s"}, {0s, "0s"}})
        EXPECT_EQ(formatDuration(d), want);
}

}  // namespace
}  // namespace kb
