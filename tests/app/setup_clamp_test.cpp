// Every field of every setup screen walked from its default to both ends: each option in
// order, and one press past the end changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/setup_screens.h"

namespace kb {
namespace {

using Values = std::vector<int64_t>;

// Presses the lowering key a dozen times, then the raising one, then the lowering one again,
// recording the value after each press.
struct Walk {
    // down begins with the value before any press and so has 13 entries; up and back have 12, one
    // for each press.
    Values down, up, back;
};
// press and value are closures over the same settings object, so the walk works for any screen and
// field. Twelve presses are more than the longest list needs, so each leg reaches its end and then
// keeps pushing against it. The legs follow on from one another: up starts from the lowest option
// and back from the highest.
Walk walk(const std::function<void(const char*)>& press, const std::function<int64_t()>& value,
          const char* downKey, const char* upKey) {
    Walk w;
    w.down.push_back(value());
    for (int i = 0; i < 12; ++i) {
        press(downKey);
        w.down.push_back(value());
    }
    for (int i = 0; i < 12; ++i) {
        press(upKey);
        w.up.push_back(value());
    }
    for (int i = 0; i < 12; ++i) {
        press(downKey);
        w.back.push_back(value());
    }
    return w;
}

// What walking a field from its default down and then up must show.
void expectWalk(const Walk& w, const Values& options, int64_t start) {
    // Down: from the default through every lower option, then it stays at the first.
    Values down{start};
    // Searching in reverse finds the start and then goes on through the lower options. For the
    // options 50, 100, 200, 500, 1000 and the start 100 this gives 100, 50, and the loop after it
    // repeats 50 up to the recorded length.
    for (auto it = std::find(options.rbegin(), options.rend(), start); it != options.rend(); ++it)
        if (*it != start) down.push_back(*it);
    while (down.size() < w.down.size()) down.push_back(options.front());
    EXPECT_EQ(w.down, down);
    // The first option is left out because the walk already stands on it: the first press up
    // records the second. In the same example up is 100, 200, 500, 1000, 1000 and so on, and back
    // is 500, 200, 100, 50, 50 and so on.
    Values up(options.begin() + 1, options.end());
    while (up.size() < w.up.size()) up.push_back(options.back());
    EXPECT_EQ(w.up, up);
    // And from the top back down to the first, whatever the default was.
    Values back(options.rbegin() + 1, options.rend());
    while (back.size() < w.back.size()) back.push_back(options.front());
    EXPECT_EQ(w.back, back);
}

TEST(SetupClamp, StakeFields) {
    // One row per field: its position on the screen, its options in ascending order, its default,
    // and how to read it. expectWalk needs that order and a start that is among the options.
    const struct {
        int field;
        Values options;
        int64_t start;
        std::function<int64_t(const stakeSettings&)> value;
    } fields[] = {
        {0, {50, 100, 200, 500, 1000}, 100, [](const stakeSettings& s) { return s.capital(); }},
        {1, {1, 5, 10, 20, 50}, 5, [](const stakeSettings& s) { return s.ante(); }},
        {2, {2, 3, 4}, 2, [](const stakeSettings& s) { return s.multiplier(); }},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        for (auto [minus, plus] : {std::pair{"h", "l"}, std::pair{"left", "right"}}) {
            // New settings for each pair of keys, since a walk ends on the lowest option and not
            // on the default.
            stakeSettings s = newStakeSettings(3);
            // The keys change the field under the cursor, so the cursor is first moved down to the
            // one under test.
            for (int i = 0; i < f.field; ++i) stakeKey(s, "j");
            ASSERT_EQ(s.fieldCursor, f.field);
            // The press also checks its result: changing a value, or pushing against an end, must
            // neither start the game nor leave the screen.
            expectWalk(walk([&](const char* k) { EXPECT_EQ(stakeKey(s, k), SetupAction::None); },
                            [&] { return f.value(s); }, minus, plus),
                       f.options, f.start);
            // The walk must leave the chosen game as it was.
            EXPECT_EQ(s.gameIdx, 3);
        }
    }
    // The field cursor stops at 0 and at 2.
    stakeSettings s = newStakeSettings(0);
    // The cursor is walked like a value, with "up" as the lowering key because the first field is
    // 0.
    expectWalk(walk([&](const char* k) { stakeKey(s, k); }, [&] { return int64_t(s.fieldCursor); }, "up", "down"),
               {0, 1, 2}, 0);
    expectWalk(walk([&](const char* k) { stakeKey(s, k); }, [&] { return int64_t(s.fieldCursor); }, "k", "j"),
               {0, 1, 2}, 0);
}

TEST(SetupClamp, BlackjackFields) {
    const struct {
        int field;
        Values options;
        int64_t start;
        std::function<int64_t(const blackjackSettings&)> value;
    } fields[] = {
        {0, {1, 2, 3, 4, 5, 6}, 1, [](const blackjackSettings& s) { return int64_t(s.playerCount); }},
        {1, {50, 100, 200, 500, 1000}, 100, [](const blackjackSettings& s) { return s.capital(); }},
        {2, {5, 10, 25, 50, 100}, 10, [](const blackjackSettings& s) { return s.bet(); }},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        for (auto [minus, plus] : {std::pair{"h", "l"}, std::pair{"left", "right"}}) {
            // New settings again, so that each walk begins at the default that f.start names.
            blackjackSettings s = newBlackjackSettings(2);
            for (int i = 0; i < f.field; ++i) blackjackKey(s, "down");
            ASSERT_EQ(s.fieldCursor, f.field);
            expectWalk(walk([&](const char* k) { EXPECT_EQ(blackjackKey(s, k), SetupAction::None); },
                            [&] { return f.value(s); }, minus, plus),
                       f.options, f.start);
        }
    }
    blackjackSettings s = newBlackjackSettings(0);
    // The three fields are at 0, 1 and 2, and the cursor stops at both ends.
    expectWalk(walk([&](const char* k) { blackjackKey(s, k); }, [&] { return int64_t(s.fieldCursor); }, "k", "j"),
               {0, 1, 2}, 0);
}

TEST(SetupClamp, GoFields) {
    for (auto [minus, plus] : {std::pair{"h", "l"}, std::pair{"left", "right"}}) {
        goSettings s = newGoSettings(9);
        expectWalk(walk([&](const char* k) { goKey(s, k); }, [&] { return int64_t(s.size()); }, minus, plus),
                   {9, 13, 19}, 9);
        // Moves to the second field, where the same keys now change the difficulty.
        goKey(s, "j");
        ASSERT_EQ(s.fieldCursor, 1);
        expectWalk(walk([&](const char* k) { goKey(s, k); }, [&] { return int64_t(s.difficulty()); }, minus, plus),
                   {0, 1, 2}, 0);
        // The first walk ended on the smallest board, 9. The 36 presses made on the difficulty
        // must not have moved it.
        EXPECT_EQ(s.size(), 9) << "the other field is left alone";
    }
    goSettings s = newGoSettings(9);
    // There are two fields here, so the cursor stops at 1.
    expectWalk(walk([&](const char* k) { goKey(s, k); }, [&] { return int64_t(s.fieldCursor); }, "up", "down"),
               {0, 1}, 0);
}

TEST(SetupClamp, PlayerCount) {
    // Here "up" and "k" raise the count.
    for (auto [minus, plus] : {std::pair{"h", "l"}, std::pair{"left", "right"}, std::pair{"down", "up"},
                               std::pair{"j", "k"}}) {
        // The default of 4 lies in the middle of the range, so the way down records 4, 3, 2 and
        // then stays at 2, while the way up runs from 3 to 6. This screen has no second field,
        // which leaves the vertical keys free to change the count.
        playerCountSettings s;
        expectWalk(walk([&](const char* k) { EXPECT_EQ(playerCountKey(s, k), SetupAction::None); },
                        [&] { return int64_t(s.count); }, minus, plus),
                   {2, 3, 4, 5, 6}, 4);
    }
}

TEST(SetupClamp, LevelAndPresetLists) {
    // On the lists "down" and "j" go to the next row.
    const std::pair<const char*, const char*> keyPairs[] = {{"up", "down"}, {"k", "j"}, {"h", "l"}, {"left", "right"}};
    for (auto [prev, next] : keyPairs) {
        SCOPED_TRACE(prev);
        checkersSettings c;
        // The index is read through the level table, so the walk checks the search depth a row
        // stands for as well as the movement.
        expectWalk(walk([&](const char* k) { checkersKey(c, k); },
                        [&] { return int64_t(checkersLevels[size_t(c.levelIdx)].Depth); }, prev, next),
                   {3, 8}, 3);
        chessSettings ch;
        expectWalk(walk([&](const char* k) { chessKey(ch, k); },
                        [&] { return int64_t(chessLevels[size_t(ch.levelIdx)].Depth); }, prev, next),
                   {2, 4}, 2);
        minesweeperSettings m;
        expectWalk(walk([&](const char* k) { minesweeperKey(m, k); },
                        [&] {
                            const minesweeperPreset& p = minesweeperPresets[size_t(m.presetIdx)];
                            // Packs the three values into one number so that a preset can be
                            // compared as a whole: 9 × 9 with 10 mines gives 90000 + 900 + 10 =
                            // 90910. The digits stay apart as long as height and mines are below
                            // 100.
                            return int64_t(p.Width * 10000 + p.Height * 100 + p.Mines);
                        },
                        prev, next),
                   {90910, 161640, 301699}, 90910);
    }
}

TEST(SetupClamp, TableRows) {
    // The sizes are asserted first because the checks below index the tables directly.
    ASSERT_EQ(checkersLevels.size(), 2u);
    ASSERT_EQ(chessLevels.size(), 2u);
    // Checkers and chess have separate tables with different depths, but both use the same text
    // keys.
    for (const auto* levels : {&checkersLevels, &chessLevels}) {
        EXPECT_STREQ((*levels)[0].LabelKey, "checkerslvl.easy");
        EXPECT_STREQ((*levels)[0].DescKey, "checkerslvl.easy_desc");
        EXPECT_STREQ((*levels)[1].LabelKey, "checkerslvl.hard");
        EXPECT_STREQ((*levels)[1].DescKey, "checkerslvl.hard_desc");
    }
    const char* goKeys[] = {"gosettings.level.easy", "gosettings.level.medium", "gosettings.level.hard"};
    const char* msKeys[] = {"mssettings.beginner", "mssettings.intermediate", "mssettings.expert"};
    ASSERT_EQ(goDifficultyLevels.size(), 3u);
    ASSERT_EQ(minesweeperPresets.size(), 3u);
    // The level number must equal the row's index, so the order of rows in the table is part of
    // what is checked.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_STREQ(goDifficultyLevels[i].LabelKey, goKeys[i]);
        EXPECT_EQ(goDifficultyLevels[i].Level, int(i));
        EXPECT_STREQ(minesweeperPresets[i].LabelKey, msKeys[i]);
    }
}

// Keys outside each screen's map change nothing; "enter", "q", "esc" and "ctrl+c" act.
TEST(SetupClamp, OtherKeysDoNothing) {
    stakeSettings s = newStakeSettings(0);
    // A copy taken before any key, to compare with afterwards.
    const stakeSettings before = s;
    for (const char* k : {"x", "1", " ", "tab", "pgup"}) EXPECT_EQ(stakeKey(s, k), SetupAction::None);
    EXPECT_EQ(s.capitalIdx, before.capitalIdx);
    EXPECT_EQ(s.fieldCursor, before.fieldCursor);
    // The settings screens start or leave nothing themselves: they return an action and the caller
    // carries it out.
    EXPECT_EQ(stakeKey(s, "enter"), SetupAction::Start);
    EXPECT_EQ(stakeKey(s, "q"), SetupAction::Back);
    EXPECT_EQ(stakeKey(s, "esc"), SetupAction::Back);
    EXPECT_EQ(stakeKey(s, "ctrl+c"), SetupAction::Quit);
    playerCountSettings p;
    EXPECT_EQ(playerCountKey(p, "x"), SetupAction::None);
    // Still the default, so the unknown key did not change the count.
    EXPECT_EQ(p.count, 4);
    minesweeperSettings m;
    EXPECT_EQ(minesweeperKey(m, "enter"), SetupAction::Start);
    EXPECT_EQ(minesweeperKey(m, "x"), SetupAction::None);
    EXPECT_EQ(m.presetIdx, 0);
}

}  // namespace
}  // namespace kb
