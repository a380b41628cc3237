#include <gtest/gtest.h>

#include <set>

#include "core/i18n.h"
#include "wayfarer/wayfarer_quest_state.h"

namespace kb {
namespace {

WayfarerShip started(const std::string& key) {
    WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
    EXPECT_EQ(StartQuest(s, key), nullptr);
    return s;
}

// Choices by number as the player sees them (from 1).
void choose(WayfarerShip& s, std::initializer_list<int> numbers) {
    for (int n : numbers) ASSERT_EQ(ChooseQuestOption(s, n - 1).err, nullptr) << n;
}

TEST(WayfarerQuests, DefinitionsAreWellFormedAndTranslated) {
    ASSERT_EQ(WayfarerQuestDefs().size(), 8u);
    EXPECT_EQ(WayfarerQuestDefs()[0].Key, "quest.supernova");
    EXPECT_EQ(WayfarerQuestDefs()[7].Key, "quest.artifact");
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
    EXPECT_EQ(keys.size(), 132u);
}

TEST(WayfarerQuests, StartErrorsInOrder) {
    WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
    EXPECT_EQ(StartQuest(s, "quest.nothing"), errWayfarerQuestNotFound);
    s.FailedQuests["quest.escort"] = true;
    EXPECT_EQ(StartQuest(s, "quest.escort"), errWayfarerQuestAlreadyDone);
    ASSERT_EQ(StartQuest(s, "quest.bounty"), nullptr);
    EXPECT_EQ(StartQuest(s, "quest.nothing"), errWayfarerQuestAlreadyActive);
    EXPECT_EQ(s.ActiveQuest->Key, "quest.bounty");
    EXPECT_EQ(s.ActiveQuest->Step, 0);
}

TEST(WayfarerQuests, SupernovaCramTheHold) {
    WayfarerShip s = started("quest.supernova");
    choose(s, {2, 1});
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
    EXPECT_EQ(finishedQuestCount(s), 1);
}

TEST(WayfarerQuests, AbandonLeavesNoRecord) {
    WayfarerShip s = started("quest.artifact");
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
    for (int64_t bad : {-1, 2, 9}) {
        EXPECT_EQ(ChooseQuestOption(s, bad).err, errWayfarerInvalidChoice);
        EXPECT_EQ(s.ActiveQuest->Step, 0);
    }
    s.ActiveQuest->Step = 99;  // a save naming a step that does not exist
    EXPECT_EQ(CurrentQuestStep(s), nullptr);
    EXPECT_EQ(ChooseQuestOption(s, 0).err, errWayfarerNoActiveQuest);
}

TEST(WayfarerQuests, ChoiceEffects) {
    WayfarerShip s = started("quest.escort");
    choose(s, {1, 1});
    EXPECT_EQ(s.Hull, 80);
    EXPECT_EQ(s.Kills, 1);
    choose(s, {1});
    EXPECT_EQ(s.Credits, 2100);
    WayfarerShip c = started("quest.contact");
    c.Cargo[0] = 2;
    choose(c, {1, 1});
    EXPECT_EQ(c.Cargo[0], 0);
    EXPECT_EQ(c.Credits, 2300);
    EXPECT_TRUE(c.CompletedQuests.at("quest.contact"));
}

}  // namespace
}  // namespace kb
