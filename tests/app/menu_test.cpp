/*
 * Drives the shell through its language screen, menu, rules menu and rules viewer by sending key
 * and size messages to an AppModel, then checks its state fields and the plain text it draws. The
 * registry is a fake one of twelve games, so the menu has fifteen rows: the games at 0 to 11, then
 * rules at 12, language at 13 and quit at 14. The app opens on the language screen, so most tests
 * first press "enter" to reach the menu. The language is global state, which the fixture puts back
 * to Russian around each test. The window arithmetic behind the scrolling lists is also checked by
 * itself at the end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_model.h"
#include "fake_games.h"
#include "support/screen.h"
#include "tui/fit.h"
#include "tui/text.h"
#include "support/widths.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::Plain;
using test::PlainLines;
using test::Press;

class Shell : public ::testing::Test {
protected:
    // Declared first because the fake registry is built with its address and the app with the
    // address of games; member order is construction order here.
    std::vector<Msg> log;
    std::vector<GameEntry> games = test::fakeRegistry(&log);
    AppModel app{&games};

    void SetUp() override { SetLanguage(LangRU); }
    void TearDown() override { SetLanguage(LangRU); }
    void toMenu() { Press(app, {"enter"}); }
    void resize(int w, int h) { app.Update(Msg::Size(w, h)); }
    // Counts the menu items on screen, one per label. Descriptions are indented by four spaces and
    // so do not match. Position 2 is where a label begins after the two-character cursor mark. The
    // fixed rows are matched by their Russian text, so the count is right in Russian alone.
    int visibleGameRows() const {
        int n = 0;
        for (const auto& l : PlainLines(app))
            if (l.rfind("  Game", 0) == 0 || l.rfind("> Game", 0) == 0 || l.find("Правила") != std::string::npos ||
                l.find("Язык / Language") == 2 || l.find("Выход") == 2)
                ++n;
        return n;
    }
};

TEST_F(Shell, StartsOnTheLanguageScreenWithTheCursorOnTheCurrentLanguage) {
    EXPECT_EQ(app.state, stateLanguage);
    // Twelve games and the three fixed rows.
    EXPECT_EQ(app.options.size(), 15u);
    std::vector<std::string> expected = {"=== ВЫБОР ЯЗЫКА ===", "", "> Русский", "  English", "",
                                         "[↑↓/kj] выбор   [enter] подтвердить"};
    EXPECT_EQ(PlainLines(app), expected);
}

TEST_F(Shell, LanguageScreenKeys) {
    // On this screen "q" and "esc" do nothing, unlike in the menu and the rules screens.
    Press(app, {"q", "esc", "x"});
    EXPECT_EQ(app.state, stateLanguage);
    // Two presses with two languages: the second one checks that the cursor stops at the end and
    // does not wrap around. The next pair checks the same at the top.
    Press(app, {"down", "down"});
    EXPECT_EQ(app.langCursor, 1);
    Press(app, {"k", "up"});
    EXPECT_EQ(app.langCursor, 0);
    Press(app, {"j", "enter"});
    EXPECT_EQ(app.state, stateMenu);
    EXPECT_EQ(currentLang(), LangEN);
    EXPECT_EQ(PlainLines(app)[0], "=== KESTRELBOX ===");
    EXPECT_EQ(PlainLines(app)[1], "A console collection of card and board games");
}

// Quitting shows in two ways: the command returned is a quit, and the view from then on is the
// goodbye line.
TEST_F(Shell, CtrlCQuitsFromTheLanguageScreenWithTheGoodbye) {
    Cmd c = Press(app, {"ctrl+c"});
    EXPECT_TRUE(test::IsQuit(c));
    EXPECT_EQ(app.View(), "До встречи!\n");
}

struct SizeCase {
    int height;
    bool compact;
    int visible;
};

// At 30 rows the full banner replaces the one-line title, so the number of visible items falls
// from 11 at 29 rows to 5. From 30 to 40 rows there are five more items, as an item can take two
// lines. The count never drops below 1, even at 3 rows.
TEST_F(Shell, VisibleMenuRowsFollowTheTerminalHeight) {
    toMenu();
    for (SizeCase c : std::vector<SizeCase>{{24, true, 8}, {29, true, 11}, {30, false, 5}, {40, false, 10},
                                            {10, true, 1}, {7, true, 1}, {3, true, 1}}) {
        resize(80, c.height);
        EXPECT_EQ(app.menuUsesCompactBanner(), c.compact) << c.height;
        EXPECT_EQ(app.menuVisibleItems(), c.visible) << c.height;
        // Below ten rows the screen is the one line with the size it needs.
        if (c.height < fitMinHeight) EXPECT_EQ(Plain(app), NeededSizeLine(80, fitMinHeight) + "\n") << c.height;
        else EXPECT_EQ(visibleGameRows(), c.visible) << c.height;
    }
    // Narrower than the banner's 56 columns the one-line title is used.
    resize(55, 40);
    EXPECT_TRUE(app.menuUsesCompactBanner());
}

TEST_F(Shell, FullBannerIsThirteenLinesOnTallTerminals) {
    toMenu();
    resize(80, 40);
    auto lines = PlainLines(app);
    EXPECT_EQ(asciiBannerLines(), 13);
    // The banner's 13 lines, the first of them empty, take indexes 0 to 12, which puts the
    // subtitle at 13. Widths are counted in code points because a banner character may take
    // several bytes.
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(test::CodePoints(lines[1]), 48);
    EXPECT_EQ(test::CodePoints(lines[7]), 56);
    EXPECT_EQ(lines[13], "Консольная коллекция игр");
}

TEST_F(Shell, MenuScrollsWithTheCursorAndShowsArrows) {
    toMenu();
    // Draws the screen anew at each call, so the checks see the state after the latest key.
    auto plain = [&] { return Plain(app); };
    EXPECT_EQ(plain().find("▲"), std::string::npos);
    EXPECT_NE(plain().find("  ▼"), std::string::npos);
    // Eight items are visible, rows 0 to 7. Moving to row 8 shifts the window by just one.
    for (int i = 0; i < 8; ++i) Press(app, {"down"});
    EXPECT_EQ(app.cursor, 8);
    EXPECT_EQ(app.menuScroll, 1);
    EXPECT_NE(plain().find("  ▲"), std::string::npos);
    // Ten presses from row 8 would reach 18, but the cursor stops at the last row, 14. The window
    // then covers 7 to 14, and nothing is left below for an arrow to announce.
    for (int i = 0; i < 10; ++i) Press(app, {"j"});
    EXPECT_EQ(app.cursor, 14);
    EXPECT_EQ(app.menuScroll, 7);
    EXPECT_EQ(plain().find("▼"), std::string::npos);
    EXPECT_NE(plain().find("> Выход"), std::string::npos);
    Press(app, {"esc"});
    EXPECT_EQ(app.state, stateMenu);
}

TEST_F(Shell, ShrinkingTheTerminalKeepsTheHighlightedRowVisible) {
    toMenu();
    resize(80, 40);
    // At 40 rows ten items fit, so row 9 is the last one visible without scrolling. Shrinking to
    // 24 rows leaves eight, and the window has to move on the resize itself, with no key pressed.
    for (int i = 0; i < 9; ++i) Press(app, {"down"});
    EXPECT_EQ(app.menuScroll, 0);
    resize(80, 24);
    EXPECT_NE(Plain(app).find("> Game9"), std::string::npos);
    resize(80, 10);
    EXPECT_NE(Plain(app).find("> Game9"), std::string::npos);
    resize(80, 7);  // below the minimum: the needed size, then the menu again as it grows
    EXPECT_EQ(Plain(app).find("> Game9"), std::string::npos);
    resize(80, 12);
    EXPECT_NE(Plain(app).find("> Game9"), std::string::npos);
}

TEST_F(Shell, MenuRowsShowLabelAndIndentedDescription) {
    toMenu();
    auto lines = PlainLines(app);
    // The title, the subtitle and a blank line come first, so Game0 starts at 3. Each of the first
    // three games takes two lines, which puts Game3 at 9.
    EXPECT_EQ(lines[3], "> Game0");
    EXPECT_EQ(lines[4], "    Desc0");
    EXPECT_EQ(lines[5], "  Game1");
    // a game without a description takes one line only
    EXPECT_EQ(lines[9], "  Game3");
    EXPECT_EQ(lines[10], "  Game4");
    EXPECT_EQ(lines.back(), "[↑↓/kj] выбор   [enter] подтвердить   [q] выход");
}

TEST_F(Shell, LanguageRowReturnsToTheLanguageScreenOnTheCurrentLanguage) {
    Press(app, {"down", "enter"});  // English
    // Thirteen steps from the first row lead to the language row. The cursor there must start on
    // English, the language in use, and not on the first line.
    for (int i = 0; i < 13; ++i) Press(app, {"down"});
    Press(app, {"enter"});
    EXPECT_EQ(app.state, stateLanguage);
    EXPECT_EQ(app.langCursor, 1);
    Press(app, {"up", "enter"});
    EXPECT_EQ(currentLang(), LangRU);
}

TEST_F(Shell, QuitRowAndQKeyQuit) {
    toMenu();
    for (int i = 0; i < 14; ++i) Press(app, {"down"});
    EXPECT_TRUE(test::IsQuit(Press(app, {"enter"})));
    // The first app has already quit, so "q" is tried on a new one, which again starts on the
    // language screen.
    AppModel other{&games};
    Press(other, {"enter"});
    EXPECT_TRUE(test::IsQuit(Press(other, {"q"})));
    EXPECT_EQ(other.View(), "До встречи!\n");
}

TEST_F(Shell, RulesMenuListsEveryGameAndScrollsOnShortTerminals) {
    toMenu();
    for (int i = 0; i < 12; ++i) Press(app, {"down"});
    Press(app, {"enter"});
    ASSERT_EQ(app.state, stateRulesMenu);
    auto lines = PlainLines(app);
    EXPECT_EQ(lines[0], "=== ПРАВИЛА: ВЫБЕРИТЕ ИГРУ ===");
    EXPECT_EQ(lines[2], "> Game0");
    EXPECT_EQ(lines[13], "  Game11");
    EXPECT_EQ(Plain(app).find("▼"), std::string::npos);
    // Ten rows leave room for four games. With the cursor on Game5 the window covers Game2 to
    // Game5, and the arrows take lines of their own above and below it.
    resize(80, 10);
    EXPECT_EQ(app.rulesMenuVisibleItems(), 4);
    for (int i = 0; i < 5; ++i) Press(app, {"j"});
    lines = PlainLines(app);
    EXPECT_EQ(lines[2], "  ▲");
    EXPECT_EQ(lines[3], "  Game2");
    EXPECT_EQ(lines[6], "> Game5");
    EXPECT_EQ(lines[7], "  ▼");
    Press(app, {"q"});
    EXPECT_EQ(app.state, stateMenu);
}

TEST_F(Shell, RulesViewerPagesAndClamps) {
    toMenu();
    for (int i = 0; i < 12; ++i) Press(app, {"down"});
    // Opens the rules menu, moves to Game1 and opens its text. On leaving the viewer the cursor
    // must still be on that game.
    Press(app, {"enter", "down", "enter"});
    ASSERT_EQ(app.state, stateRules);
    EXPECT_EQ(app.rulesTotalLines(), 51);
    EXPECT_EQ(app.rulesVisibleLines(), 20);
    auto lines = PlainLines(app);
    EXPECT_EQ(lines[0], "=== ПРАВИЛА ===");
    EXPECT_EQ(lines[2], "RULES 1");
    // 97 columns: at 80 the hint wraps onto the terminal's last row, its position whole.
    EXPECT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[22], "[↑↓/kj] строка   [pgup/pgdown] страница   [g/G] начало/конец");
    EXPECT_EQ(lines.back(), "[esc/q] назад  (строки 1-20 из 51)");
    resize(120, 24);
    EXPECT_EQ(PlainLines(app).back(),
              "[↑↓/kj] строка   [pgup/pgdown] страница   [g/G] начало/конец   [esc/q] назад  (строки 1-20 из 51)");
    resize(80, 24);
    Press(app, {"G"});
    EXPECT_EQ(app.rulesScroll, 31);
    EXPECT_NE(PlainLines(app).back().find("(строки 32-51 из 51)"), std::string::npos);
    Press(app, {"j"});
    EXPECT_EQ(app.rulesScroll, 31);
    // From 0, "pgdown" gives 20, and the space would give 40 but stops at 31. Paging back with "b"
    // then gives 11.
    Press(app, {"g", "pgdown", " "});
    EXPECT_EQ(app.rulesScroll, 31);
    Press(app, {"b"});
    EXPECT_EQ(app.rulesScroll, 11);
    Press(app, {"home", "k"});
    EXPECT_EQ(app.rulesScroll, 0);
    Press(app, {"esc"});
    EXPECT_EQ(app.state, stateRulesMenu);
    EXPECT_EQ(app.rulesCursor, 1);
}

TEST_F(Shell, RulesViewerWithoutScrollShowsNoScrollInfo) {
    toMenu();
    for (int i = 0; i < 12; ++i) Press(app, {"down"});
    Press(app, {"enter", "enter"});
    // On 60 rows the whole text fits, so the hint ends without the line position.
    resize(80, 60);
    EXPECT_EQ(app.rulesMaxScroll(), 0);
    EXPECT_EQ(PlainLines(app).back(), "[↑↓/kj] строка   [pgup/pgdown] страница   [g/G] начало/конец   [esc/q] назад");
}

TEST_F(Shell, UnknownStateValueIsTreatedAsTheMenu) {
    toMenu();
    // A value outside the enum. Both drawing and key handling must fall back to the menu, which is
    // why the test checks the screen and then moves the cursor.
    app.state = appState(42);
    EXPECT_EQ(PlainLines(app)[0], "=== KESTRELBOX ===");
    Press(app, {"down"});
    EXPECT_EQ(app.cursor, 1);
}

// The arguments are the cursor, the current scroll, the number of visible rows and the total. A
// cursor above the window pulls it up (3 with scroll 5 gives 3); one below it becomes the last
// visible row (10 with 4 visible gives 10 - 4 + 1 = 7). With no visible rows, or more than the
// total, the result is 0.
TEST(ClampWindowScroll, Rule) {
    EXPECT_EQ(clampWindowScroll(5, 0, 0, 15), 0);
    EXPECT_EQ(clampWindowScroll(3, 5, 4, 15), 3);
    EXPECT_EQ(clampWindowScroll(10, 0, 4, 15), 7);
    EXPECT_EQ(clampWindowScroll(2, 12, 4, 15), 2);
    EXPECT_EQ(clampWindowScroll(0, 9, 20, 15), 0);
}

}  // namespace
}  // namespace kb
