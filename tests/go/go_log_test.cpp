// Go points as the log names them, the engine's account of each move, the bot's pass said as
// a pass, and the screen's log.
#include <gtest/gtest.h>

#include "go/go_test_util.h"
#include "go/go_tui.h"
#include "support/screen.h"
#include "core/i18n.h"

namespace kb {
namespace {

TEST(GoNotation, PointNames) {
    struct Case {
        int64_t size;
        GoPos p;
        const char* want;
    } cases[] = {
        {19, {18, 0}, "A1"}, {19, {0, 18}, "T19"}, {19, {15, 3}, "D4"},
        {9, {0, 8}, "J9"},   // no I: the ninth column is J
        {9, {4, 4}, "E5"},   {9, {9, 0}, "?"},     {9, {0, -1}, "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(GoPointName(c.p, c.size), c.want) << c.p.Row << "," << c.p.Col;
}

TEST(GoEvents, PlayPassAndCapturesAreReported) {
    GoGameState g = test::GoFromRows({".X.", "XOX", "..."});
    EXPECT_FALSE(g.LastEvent);
    ASSERT_EQ(g.Play({2, 1}), nullptr);  // takes the white stone in the middle
    EXPECT_EQ(g.LastEvent, (GoMoveEvent{GoBlack, false, {2, 1}, 1}));
    ASSERT_EQ(g.Pass(), nullptr);
    EXPECT_EQ(g.LastEvent, (GoMoveEvent{GoWhite, true, {}, 0}));
    // A refused move leaves the last event as it was.
    EXPECT_NE(g.Play({0, 1}), nullptr);
    EXPECT_EQ(g.LastEvent, (GoMoveEvent{GoWhite, true, {}, 0}));
}

// A board on which White has no legal point (every empty point is a black eye), White to move.
GoModel BotMustPass() {
    GoModel m(5, GoDifficultyEasy, Rng(7));
    m.game() = test::GoFromRows({".XXXX", "XXXXX", "XXXXX", "XXXXX", "XXXX."}, GoWhite);
    return m;
}

TEST(GoLogScreen, ABotPassIsSaidAsAPassInBothLanguages) {
    for (Lang lang : {LangRU, LangEN}) {
        SetLanguage(lang);
        GoModel m = BotMustPass();
        m.Update(m.botMove());
        ASSERT_FALSE(m.game().over());
        EXPECT_EQ(m.message(), lang == LangRU ? "Бот спасовал. Ваш пас завершит партию."
                                              : "The bot passed. Passing now ends the game.");
        EXPECT_NE(test::Plain(m).find(m.message()), std::string::npos);
        ASSERT_EQ(m.log().size(), 1u);
        EXPECT_EQ(m.log().back().text(), lang == LangRU ? "Бот (белые): пас" : "Bot (white): pass");
    }
    SetLanguage(LangRU);
}

TEST(GoLogScreen, ABotStoneIsStillAMove) {
    SetLanguage(LangEN);
    GoModel m(9, GoDifficultyMedium, Rng(3));
    test::Press(m, "enter");  // E5
    ASSERT_EQ(m.log().size(), 1u);
    EXPECT_EQ(m.log().back().text(), "You (black): E5");
    m.Update(m.botMove());
    EXPECT_EQ(m.message(), "The bot made a move.");
    ASSERT_EQ(m.log().size(), 2u);
    EXPECT_EQ(m.log().back().text().rfind("Bot (white): ", 0), 0u);
    SetLanguage(LangRU);
}

TEST(GoLogScreen, TwoPassesLogTheResult) {
    SetLanguage(LangEN);
    GoModel m = BotMustPass();
    m.Update(m.botMove());
    test::Press(m, "p");
    ASSERT_TRUE(m.game().over());
    const auto lines = m.log().lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "You (black): pass");
    EXPECT_EQ(lines[2].rfind("Game over: Black win (", 0), 0u) << lines[2];
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
