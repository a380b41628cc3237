/*
 * Plays the quests through the ship that holds their state: an active quest with its current step,
 * plus separate records of completed and failed ones. StartQuest sets the step to 0, and each
 * ChooseQuestOption applies the choice's effects and then either moves to another step or closes
 * the quest into one of the records. Some tests follow a single path from the start, while a table
 * covers each choice on its own by setting the step directly. The definitions are also checked for
 * shape and for texts in both languages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/i18n.h"
#include "wayfarer/wayfarer_quest_state.h"

namespace kb {
namespace {

// Uses EXPECT because ASSERT only compiles in functions returning void; after a failed start the
// ship is still returned, without an active quest.
WayfarerShip started(const std::string& key) {
    WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
    EXPECT_EQ(StartQuest(s, key), nullptr);
    return s;
}

// Choices by number as the player sees them (from 1).
void choose(WayfarerShip& s, std::initializer_list<int> numbers) {
    // Options are numbered from 0 in the call, hence n - 1. A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    for (int n : numbers) ASSERT_EQ(ChooseQuestOption(s, n - 1).err, nullptr) << n;
}

TEST(WayfarerQuests, DefinitionsAreWellFormedAndTranslated) {
    ASSERT_EQ(WayfarerQuestDefs().size(), 8u);
    EXPECT_EQ(WayfarerQuestDefs()[0].Key, "quest.supernova");
    EXPECT_EQ(WayfarerQuestDefs()[7].Key, "quest.artifact");
    // A set, so a key used in several places counts once in the total below.
    std::set<std::string> keys;
    for (const auto& d : WayfarerQuestDefs()) {
        keys.insert(d.TitleKey);
        keys.insert(d.BriefKey);
        for (const auto& st : d.Steps) {
            keys.insert(st.TextKey);
            ASSERT_GE(st.Choices.size(), 1u);
            ASSERT_LE(st.Choices.size(), 3u);
            for (const auto& c : st.Choices) {
                keys.insert(c.LabelKey);
                // A result text is needed only where the quest ends; other choices must point to a
                // step that exists.
                if (c.Terminal) keys.insert(c.ResultKey);
                else ASSERT_LT(c.NextStep, int64_t(d.Steps.size())) << c.LabelKey;
                EXPECT_GE(c.CreditsDelta, 0) << "no quest takes credits";
            }
        }
    }
    for (const auto& k : keys) {
        auto it = translations().find(k);
        ASSERT_NE(it, translations().end()) << k;
        EXPECT_FALSE(it->second.ru.empty()) << k;
        EXPECT_FALSE(it->second.en.empty()) << k;
    }
    // The total is 8 titles, 8 briefs, 34 step texts, 54 labels and 28 results. Adding or removing
    // a quest text means updating it.
    EXPECT_EQ(keys.size(), 132u);
}

TEST(WayfarerQuests, StartErrorsInOrder) {
    WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
    EXPECT_EQ(StartQuest(s, "quest.nothing"), errWayfarerQuestNotFound);
    // A failed quest counts as done just like a completed one, so it cannot be started again.
    s.FailedQuests["quest.escort"] = true;
    EXPECT_EQ(StartQuest(s, "quest.escort"), errWayfarerQuestAlreadyDone);
    ASSERT_EQ(StartQuest(s, "quest.bounty"), nullptr);
    // The same unknown key gave "not found" above; with a quest under way the active check comes
    // first.
    EXPECT_EQ(StartQuest(s, "quest.nothing"), errWayfarerQuestAlreadyActive);
    EXPECT_EQ(s.ActiveQuest->Key, "quest.bounty");
    EXPECT_EQ(s.ActiveQuest->Step, 0);
}

TEST(WayfarerQuests, SupernovaCramTheHold) {
    WayfarerShip s = started("quest.supernova");
    // Option 2 leads to step 2 and option 1 from there to step 3, whose only choice pays 1600 and
    // costs 35 hull.
    choose(s, {2, 1});
    // Less than the 35 about to be lost, so 30 − 35 has to stop at 0.
    s.Hull = 30;
    const wayfarerChoiceResult r = ChooseQuestOption(s, 0);
    ASSERT_EQ(r.err, nullptr);
    EXPECT_EQ(r.choice.ResultKey, "quest.supernova.result3.0");
    EXPECT_EQ(s.Hull, 0) << "clamped, and the career goes on";
    EXPECT_EQ(s.Credits, 2600);
    EXPECT_FALSE(s.ActiveQuest);
    EXPECT_TRUE(s.CompletedQuests.at("quest.supernova"));
}

TEST(WayfarerQuests, PlagueTakesMedicineHeldOrNot) {
    // The choice takes 10 units: holdings of 0 and 4 both end at 0, and 15 leaves 5. A shortage
    // neither blocks the choice nor lowers the final pay of 2000.
    for (int64_t held : {0, 4, 15}) {
        WayfarerShip s = started("quest.plague");
        s.Cargo[5] = held;
        choose(s, {1, 2});
        EXPECT_EQ(s.Cargo[5], std::max<int64_t>(0, held - 10));
        choose(s, {1});
        EXPECT_EQ(s.Credits, 3000);
    }
}

TEST(WayfarerQuests, DeclineRecordsFailure) {
    WayfarerShip s = started("quest.escort");
    const wayfarerChoiceResult r = ChooseQuestOption(s, 1);
    EXPECT_EQ(r.choice.ResultKey, "quest.escort.result0.1");
    EXPECT_TRUE(s.FailedQuests.at("quest.escort"));
    EXPECT_EQ(StartQuest(s, "quest.escort"), errWayfarerQuestAlreadyDone);
    for (const auto* d : availableQuests(s)) EXPECT_NE(d->Key, "quest.escort");
    // The failure counts towards finished quests too.
    EXPECT_EQ(finishedQuestCount(s), 1);
}

TEST(WayfarerQuests, AbandonLeavesNoRecord) {
    WayfarerShip s = started("quest.artifact");
    // Option 1 leads to step 1 and option 3 to step 4, so the restart below visibly returns to
    // step 0.
    choose(s, {1, 3});
    EXPECT_EQ(s.ActiveQuest->Step, 4);
    AbandonQuest(s);
    EXPECT_FALSE(s.ActiveQuest);
    EXPECT_TRUE(s.CompletedQuests.empty());
    EXPECT_TRUE(s.FailedQuests.empty());
    ASSERT_EQ(StartQuest(s, "quest.artifact"), nullptr);
    EXPECT_EQ(s.ActiveQuest->Step, 0);
}

TEST(WayfarerQuests, BadChoicesChangeNothing) {
    WayfarerShip none = NewWayfarerShip(wayfarerStartSystem);
    EXPECT_EQ(ChooseQuestOption(none, 0).err, errWayfarerNoActiveQuest);
    WayfarerShip s = started("quest.escort");
    // The first step has two options, 0 and 1, so 2 is the first index past the end.
    for (int64_t bad : {-1, 2, 9}) {
        EXPECT_EQ(ChooseQuestOption(s, bad).err, errWayfarerInvalidChoice);
        EXPECT_EQ(s.ActiveQuest->Step, 0);
    }
    s.ActiveQuest->Step = 99;  // a save naming a step that does not exist
    EXPECT_EQ(CurrentQuestStep(s), nullptr);
    // A step that cannot be found is reported as having no active quest, not as an invalid choice.
    EXPECT_EQ(ChooseQuestOption(s, 0).err, errWayfarerNoActiveQuest);
}

// Every choice of every quest with what it does; next is the following step, or kWon / kFailed.
constexpr int64_t kWon = -1, kFailed = -2;
// Everything after next is a change, not a final value. The two endings are negative so that they
// cannot clash with a step index, which starts at 0.
struct ChoiceRow {
    const char* quest;
    int64_t step;
    int choice;  // as shown, from 1
    int64_t next;
    double credits;
    int64_t hull = 0;
    // -1 means no cargo changes; it matches neither of the slots the test looks at.
    int64_t cargoIdx = -1;
    int64_t cargo = 0;
    int64_t kills = 0;
};
// Reading example: {"escort", 1, 1, 2, 0, -20, -1, 0, 1} says that at step 1 the first option
// leads to step 2, pays nothing, costs 20 hull, leaves the cargo alone and adds one kill.
const ChoiceRow choiceTable[] = {
    {"supernova", 0, 1, 1, 0},
    {"supernova", 0, 2, 2, 0},
    {"supernova", 0, 3, kFailed, 0},
    {"supernova", 1, 1, kWon, 900},
    {"supernova", 2, 1, 3, 0},
    {"supernova", 2, 2, 4, 0},
    {"supernova", 3, 1, kWon, 1600, -35},
    {"supernova", 4, 1, kWon, 400},
    {"escort", 0, 1, 1, 0},
    {"escort", 0, 2, kFailed, 0},
    {"escort", 1, 1, 2, 0, -20, -1, 0, 1},
    {"escort", 1, 2, 3, 0},
    {"escort", 2, 1, kWon, 1100},
    {"escort", 3, 1, kWon, 700},
    {"derelict", 0, 1, 1, 0},
    {"derelict", 0, 2, kFailed, 0},
    {"derelict", 1, 1, 2, 0},
    {"derelict", 1, 2, 3, 0},
    {"derelict", 2, 1, kWon, 1400, -10},
    {"derelict", 3, 1, kWon, 500},
    {"smuggler", 0, 1, 1, 0},
    {"smuggler", 0, 2, kWon, 300},
    {"smuggler", 0, 3, kFailed, 0},
    {"smuggler", 1, 1, 2, 0},
    {"smuggler", 1, 2, 3, 0, -15},
    {"smuggler", 2, 1, kWon, 1100},
    {"smuggler", 3, 1, kWon, 1500, 0, -1, 0, 1},
    {"contact", 0, 1, 1, 0},
    {"contact", 0, 2, 2, 0},
    {"contact", 0, 3, kFailed, 0},
    {"contact", 1, 1, kWon, 1300, 0, 0, -3},
    {"contact", 2, 1, 3, 0},
    {"contact", 2, 2, kFailed, 0, -25},
    {"contact", 3, 1, kWon, 800},
    {"bounty", 0, 1, 1, 0},
    {"bounty", 0, 2, kFailed, 0},
    {"bounty", 1, 1, 2, 0, -30, -1, 0, 1},
    {"bounty", 1, 2, 3, 0},
    {"bounty", 2, 1, kWon, 2200},
    {"bounty", 3, 1, kWon, 900},
    {"plague", 0, 1, 1, 0},
    {"plague", 0, 2, kFailed, 0},
    {"plague", 1, 1, 2, 0, 0, 5, -10},
    {"plague", 1, 2, 3, 0, 0, 5, -10},
    {"plague", 2, 1, kWon, 300},
    {"plague", 3, 1, kWon, 2000},
    {"artifact", 0, 1, 1, 0},
    {"artifact", 0, 2, kFailed, 0},
    {"artifact", 1, 1, 2, 0},
    {"artifact", 1, 2, 3, 0},
    {"artifact", 1, 3, 4, 0},
    {"artifact", 2, 1, kWon, 600},
    {"artifact", 3, 1, kWon, 2500},
    {"artifact", 4, 1, kWon, 1400},
};

TEST(WayfarerQuests, EveryChoiceAndItsEffect) {
    size_t choices = 0;
    for (const auto& d : WayfarerQuestDefs())
        for (const auto& st : d.Steps) choices += st.Choices.size();
    EXPECT_EQ(std::size(choiceTable), choices) << "a choice without a row here is untested";

    for (const ChoiceRow& row : choiceTable) {
        const std::string key = std::string("quest.") + row.quest;
        SCOPED_TRACE(testing::Message() << key << " step " << row.step << " choice " << row.choice);
        // Room on every side, so no floor or ceiling hides a delta.
        WayfarerShip s = started(key);
        s.Hull = 60;
        // Slots 0 and 5 are the ones the table changes; 20 units outlast the largest loss of 10.
        s.Cargo[0] = s.Cargo[5] = 20;
        // Jumps straight to the step, so effects of earlier choices do not mix into the expected
        // values.
        s.ActiveQuest->Step = row.step;
        const wayfarerChoiceResult r = ChooseQuestOption(s, row.choice - 1);
        ASSERT_EQ(r.err, nullptr);
        EXPECT_EQ(s.Credits, 1000 + row.credits);
        EXPECT_EQ(s.Hull, 60 + row.hull);
        // The slot a row does not name must still hold 20, which catches a change applied to the
        // wrong cargo.
        EXPECT_EQ(s.Cargo[0], 20 + (row.cargoIdx == 0 ? row.cargo : 0));
        EXPECT_EQ(s.Cargo[5], 20 + (row.cargoIdx == 5 ? row.cargo : 0));
        EXPECT_EQ(s.Kills, row.kills);
        if (row.next >= 0) {
            ASSERT_TRUE(s.ActiveQuest);
            EXPECT_EQ(s.ActiveQuest->Step, row.next);
            EXPECT_EQ(r.choice.ResultKey, "");
            EXPECT_EQ(finishedQuestCount(s), 0);
        } else {
            EXPECT_FALSE(s.ActiveQuest);
            // count is used because at would throw for the record that should not contain the
            // quest.
            EXPECT_EQ(s.CompletedQuests.count(key), row.next == kWon ? 1u : 0u);
            EXPECT_EQ(s.FailedQuests.count(key), row.next == kFailed ? 1u : 0u);
            // The key is built from the step and the zero-based option: step 3, option 1 of
            // supernova gives "quest.supernova.result3.0".
            EXPECT_EQ(r.choice.ResultKey,
                      key + ".result" + std::to_string(row.step) + "." + std::to_string(row.choice - 1));
        }
    }
}

// Unlike the table, this walks whole paths so that effects add up: hull 100 − 20 = 80, then
// credits 1000 + 1100 = 2100.
TEST(WayfarerQuests, ChoiceEffects) {
    WayfarerShip s = started("quest.escort");
    choose(s, {1, 1});
    EXPECT_EQ(s.Hull, 80);
    EXPECT_EQ(s.Kills, 1);
    choose(s, {1});
    EXPECT_EQ(s.Credits, 2100);
    WayfarerShip c = started("quest.contact");
    // Fewer than the 3 units the choice takes, so the cargo stops at 0 while the full 1300 is
    // still paid.
    c.Cargo[0] = 2;
    choose(c, {1, 1});
    EXPECT_EQ(c.Cargo[0], 0);
    EXPECT_EQ(c.Credits, 2300);
    EXPECT_TRUE(c.CompletedQuests.at("quest.contact"));
}

}  // namespace
}  // namespace kb
