/*
 * Drives the Klondike screen model with key presses and compares the text it renders with literal
 * lines. Most tests start from one prepared mid-game board; others use a fresh deal, an edited
 * copy of that board or one a single move from winning. A key goes through Press into the model,
 * and the test then reads the selection, message and game state, or the view with and without its
 * styles. Board keys work in pairs: the first picks a source, the second a destination, so what a
 * key does depends on the presses before it.
 */
#include <array>
#include <vector>

#include "klondike/klondike_tui.h"

#include <gtest/gtest.h>

#include "core/styles.h"
#include "klondike_screen_fixture.h"
#include "support/message_line.h"
#include "support/screen.h"
#include "tui/fit.h"

namespace kb {
namespace {

using test::H;
using test::Col;
using test::Plain;
using test::PlainLines;
using test::Press;
using test::ScreenBoard;

// The inherited model `m` starts on the same position as ScreenBoard(), which is why tests can
// compare its snapshot with a newly built board to prove that nothing changed.
class KlondikeScreen : public test::KlondikeScreenTest {};

TEST_F(KlondikeScreen, FreshDealLayout) {
    auto model = NewKlondikeModel();
    const auto lines = PlainLines(*model);
    // Seven lines of header, seven tableau rows because the longest column has seven cards, a
    // blank, two hint lines and the message line, which keeps its place even when empty.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "=== KLONDIKE ===");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Foundations: [♣ --] [♦ --] [♥ --] [♠ --]");
    EXPECT_EQ(lines[3], "Stock: (24)   Waste: (empty)");
    EXPECT_EQ(lines[4], "Moves: 0");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], " 1    2    3    4    5    6    7 ");
    EXPECT_TRUE(lines[7].ends_with("  [?]  [?]  [?]  [?]  [?]  [?]")) << lines[7];
    // The last row holds just column 7's bottom card. Each of the six empty columns before it
    // takes a cell of 3 plus a gap of 2, so 30 spaces.
    EXPECT_TRUE(lines[13].starts_with(std::string(6 * 5, ' '))) << lines[13];
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "[1-7] select column   [0] select waste   [d] draw from stock");
    EXPECT_EQ(lines[16], "[u] undo move   [n] new game   [q] menu");
    EXPECT_EQ(lines[17], "");
    EXPECT_TRUE(model->View().find(dimStyle.Render("[♣ --]")) != std::string::npos);
    // An expectation rendered through dimStyle would follow any change to that style; the literal
    // escape bytes pin the look itself.
    EXPECT_TRUE(model->View().find("\x1b[2m(24)\x1b[0m") != std::string::npos) << "faint, spelled out";
}

TEST_F(KlondikeScreen, TableauRowsShowFaceDownAndFaceUpCards) {
    const auto lines = PlainLines(m);
    EXPECT_EQ(lines[2], "Foundations: [♣ --] [♦ --] [♥ --] [♠ --]");
    EXPECT_EQ(lines[3], "Stock: (2)   Waste: 8♥");
    EXPECT_EQ(lines[4], "Moves: 3");
    // Cards are not padded: "Qd" takes two columns where a face-down card takes three.
    EXPECT_EQ(lines[7], "[?]  [?]  Q♦       9♠  [?]  10♦");
    // Four empty cells of 3 and the five gaps of 2 around them make 22 spaces. The 5 spaces that
    // end the next two rows are one gap and column 7's empty cell.
    const std::string gap4(4 * 3 + 5 * 2, ' ');  // four empty cells between columns 1 and 6
    EXPECT_EQ(lines[8], "K♠" + gap4 + "2♥" + std::string(5, ' '));
    EXPECT_EQ(lines[9], "Q♥" + gap4 + "A♣" + std::string(5, ' '));
    EXPECT_EQ(lines[10], "J♣" + std::string(6 * 5, ' '));
}

TEST_F(KlondikeScreen, RefusedSelectionsShowTheEmptySourceError) {
    // Each key gets a new model, so the second refusal can't pass on a message left by the first.
    for (const char* key : {"2", "4"}) {  // a face-down top, an empty column
        KlondikeModel k{ScreenBoard()};
        Press(k, key);
        EXPECT_EQ(k.selected(), klondikeNoSelection) << key;
        EXPECT_EQ(k.message(), "no cards in the source pile") << key;
        EXPECT_TRUE(k.isError());
        EXPECT_EQ(PlainLines(k).back(), "! no cards in the source pile");
    }
    KlondikeGameState g = ScreenBoard();
    g.Waste.clear();
    KlondikeModel k{g};
    Press(k, "0");
    EXPECT_EQ(k.selected(), klondikeNoSelection);
    EXPECT_TRUE(k.isError());
    EXPECT_TRUE(test::ShowsMessage(k, true));
    Press(k, "f");  // nothing selected
    EXPECT_EQ(k.message(), "no cards in the source pile");
}

TEST_F(KlondikeScreen, SelectingAColumnHighlightsItsRunAndSecondPressDeselects) {
    Press(m, "1");
    ASSERT_EQ(m.selected(), 0);
    // Kept from one render, so the column number and all three cards must be highlighted together.
    // Cards are styled one by one, hence a search for each instead of for the whole run.
    const std::string view = m.View();
    EXPECT_NE(view.find(cursorStyle.Render(" 1 ")), std::string::npos);
    for (const char* card : {"K♠", "Q♥", "J♣"}) EXPECT_NE(view.find(cursorStyle.Render(card)), std::string::npos);
    // 84 columns: at 80 the last key group takes a row of its own, at 100 the line is whole.
    EXPECT_EQ(PlainLines(m)[12], "[1-7] move to column   [f] to foundation   [esc] cancel selection");
    EXPECT_EQ(PlainLines(m)[13], "[d] draw from stock");
    m.setTerminalSize(100, 40);
    EXPECT_EQ(PlainLines(m)[12], "[1-7] move to column   [f] to foundation   [esc] cancel selection   [d] draw from stock");
    m.setTerminalSize(80, 24);
    EXPECT_TRUE(m.message().empty());  // selecting clears the message

    // With a source selected, a digit means a destination. A refused move keeps the source, so the
    // next "1" hits the selected column itself and deselects it.
    Press(m, "3");  // failed move: K♠ Q♥ J♣ can't go on the Q♦; selection stays
    EXPECT_EQ(m.message(), "this card can't be placed in that column");
    EXPECT_EQ(m.selected(), 0);
    Press(m, "1");
    EXPECT_EQ(m.selected(), klondikeNoSelection);
    EXPECT_EQ(m.message(), "this card can't be placed in that column");  // unchanged by deselecting
}

// The hint with a pile selected is wider than 80 columns in both languages.
TEST_F(KlondikeScreen, SelectedHintIsWholeAtEightyColumns) {
    struct Case {
        Lang lang;
        const char* key;  // a column and the waste
        const char* hint;
    };
    const char* ru = "[1-7] переложить в колонну   [f] на фундамент   [esc] отменить выбор   [d] взять из колоды";
    const char* en = "[1-7] move to column   [f] to foundation   [esc] cancel selection   [d] draw from stock";
    for (const Case& c : {Case{LangRU, "1", ru}, Case{LangRU, "0", ru}, Case{LangEN, "1", en}, Case{LangEN, "0", en}}) {
        // The language is global and is set before the model is built and drawn, so each case gets
        // its own hint text.
        SetLanguage(c.lang);
        KlondikeModel k{ScreenBoard()};
        k.setTerminalSize(80, 24);
        Press(k, c.key);
        ASSERT_NE(k.selected(), klondikeNoSelection) << c.key;
        EXPECT_TRUE(test::ShowsWholeLine(k, c.hint, 80)) << c.key;
    }
}

TEST_F(KlondikeScreen, TwoKeyMoves) {
    Press(m, {"1", "4"});  // run to the empty column
    // The whole face-up run moves in order, and the card it uncovered, drawn face down before, is
    // turned up as 5♥.
    EXPECT_EQ(m.game().Tableau[3], Col("Ks Qh Jc"));
    EXPECT_EQ(m.game().Tableau[0], Col("5h"));
    EXPECT_EQ(m.message(), "Move made.");
    EXPECT_FALSE(m.isError());
    EXPECT_TRUE(test::ShowsMessage(m, false));
    EXPECT_EQ(m.selected(), klondikeNoSelection);

    Press(m, "0");
    EXPECT_EQ(m.selected(), klondikeWasteRef);
    EXPECT_NE(m.View().find("\x1b[1;7m8♥\x1b[0m"), std::string::npos) << "bold reverse video, spelled out";
    Press(m, "5");  // 8♥ onto 9♠
    EXPECT_EQ(m.game().Tableau[4], Col("9s 8h"));
    // The board starts at 3 moves and two cards or runs were moved, giving 5; the key presses that
    // only select don't count.
    EXPECT_EQ(m.game().Moves, 5);
}

TEST_F(KlondikeScreen, FoundationKey) {
    // Selecting column 6 takes the run from 2♥ down, not just its last card. So A♣ is refused
    // although its foundation is empty, and the selection stays.
    Press(m, {"6", "f"});  // run 2♥ A♣: only one card may go up
    EXPECT_EQ(m.message(), "only one card can be moved to a foundation");
    EXPECT_EQ(m.selected(), 5);
    EXPECT_EQ(m.game().Foundations[0], 0);

    KlondikeGameState g = ScreenBoard();
    // Here the ace is the only face-up card, so the run is one card long and may go up; '#' marks
    // the 3♣ as face down until then.
    g.Tableau[5] = Col("#3c Ac");
    g.Waste = H("As");
    KlondikeModel k{g};
    Press(k, {"6", "f"});
    EXPECT_EQ(k.message(), "Card sent to the foundation.");
    EXPECT_EQ(k.game().Tableau[5], Col("3c"));
    Press(k, {"0", "f"});
    // Foundations are indexed in the order they are drawn, ♣ ♦ ♥ ♠, so 3 is spades; the value 1
    // means the ace is on it.
    EXPECT_EQ(k.game().Foundations[3], 1);
    EXPECT_EQ(PlainLines(k)[2], "Foundations: [A♣] [♦ --] [♥ --] [A♠]");
    Press(k, {"7", "f"});  // 10♦ doesn't fit
    EXPECT_EQ(k.message(), "this card can't be placed on the foundation");
    EXPECT_EQ(k.selected(), 6);
}

TEST_F(KlondikeScreen, WasteIsNeverADestination) {
    // With column 1 selected, "0" counts as a destination and is refused; it doesn't switch the
    // selection to the waste.
    Press(m, {"1", "0"});
    EXPECT_TRUE(m.isError());
    EXPECT_EQ(m.selected(), 0);
    EXPECT_EQ(m.game().snapshot(), ScreenBoard().snapshot());
    // Unlike pressing the selected column again, esc clears the message along with the selection.
    Press(m, "esc");
    EXPECT_EQ(m.selected(), klondikeNoSelection);
    EXPECT_TRUE(m.message().empty());
}

TEST_F(KlondikeScreen, DrawDropsTheSelectionAndUndoRestores) {
    Press(m, {"1", "d"});
    EXPECT_EQ(m.selected(), klondikeNoSelection);
    EXPECT_EQ(m.game().Waste, H("8h 5d"));
    EXPECT_EQ(m.message(), "Drew a card from the stock.");
    Press(m, "d");
    // Two draws emptied the stock, so this one turns the three waste cards (8♥, 5♦ and the last
    // drawn) back into it.
    Press(m, "d");  // redeal
    EXPECT_EQ(PlainLines(m)[3], "Stock: (3)   Waste: (empty)");
    // Two draws and a redeal are one undo step each. The selection made first left no step, and
    // the board's initial 3 moves have no history, so a fourth undo finds nothing.
    Press(m, {"u", "u", "u"});
    EXPECT_EQ(m.message(), "Move undone.");
    EXPECT_EQ(m.game().snapshot(), ScreenBoard().snapshot());
    Press(m, "u");
    EXPECT_EQ(m.message(), "nothing to undo");
    EXPECT_TRUE(m.isError());
}

TEST_F(KlondikeScreen, WinShowsTheResultAndOnlyNewGameActs) {
    KlondikeModel k{test::OneFromWin()};
    Press(k, {"0", "f"});
    ASSERT_TRUE(k.game().Won);
    const auto lines = PlainLines(k);
    EXPECT_EQ(lines[lines.size() - 3], "Solved in 100 moves! Congratulations!");
    EXPECT_EQ(lines.back(), "[n] new game   [q] menu");
    EXPECT_NE(k.View().find(winStyle.Render("Solved in 100 moves! Congratulations!")), std::string::npos);
    // The keys run one after another on the same won game, so none may revive it, not even undo.
    for (const char* key : {"u", "d", "0", "1", "f", "esc", "x"}) {
        Press(k, key);
        EXPECT_TRUE(k.game().Won) << key;
    }
    Press(k, "n");
    EXPECT_FALSE(k.game().Won);
    // A new deal puts 1 + 2 + ... + 7 = 28 cards in the tableau and leaves 24 of the 52 in the
    // stock.
    EXPECT_EQ(k.game().Stock.size(), 24u);
    EXPECT_TRUE(k.message().empty());
}

TEST_F(KlondikeScreen, NewGameQuitAndOtherInput) {
    Press(m, {"1", "n"});
    EXPECT_EQ(m.game().Stock.size(), 24u);
    EXPECT_EQ(m.game().Moves, 0);
    EXPECT_EQ(m.selected(), klondikeNoSelection);

    KlondikeModel k{ScreenBoard()};
    const std::string before = k.View();
    // None of these is bound: columns end at 7 and "f" is case-sensitive. Comparing the whole view
    // also catches a stray message or selection.
    for (const char* key : {"x", "9", "F", "enter", " ", "up"}) Press(k, key);
    // Growing the terminal changes nothing here, since the hints shown without a selection already
    // fit on their lines.
    k.Update(Msg::Size(100, 40));
    k.Update(Msg::Timer("botMoveMsg"));
    EXPECT_EQ(k.View(), before);

    // "q" just raises a flag for the caller to act on, while ctrl+c returns a quit command and
    // leaves a farewell as the view.
    Press(k, "q");
    EXPECT_TRUE(k.backToMenu());
    KlondikeModel c{ScreenBoard()};
    EXPECT_TRUE(test::IsQuit(Press(c, "ctrl+c")));
    EXPECT_EQ(Plain(c), "See you!\n");
}

TEST_F(KlondikeScreen, RussianTexts) {
    // The model already exists when the language changes, so its texts must be looked up after
    // construction for these lines to match.
    SetLanguage(LangRU);
    Press(m, "2");
    const auto lines = PlainLines(m);
    EXPECT_EQ(lines[0], "=== КОСЫНКА ===");
    EXPECT_EQ(lines[2], "Фундаменты: [♣ --] [♦ --] [♥ --] [♠ --]");
    EXPECT_EQ(lines[3], "Колода: (2)   Отбой: 8♥");
    EXPECT_EQ(lines[4], "Ходов: 3");
    EXPECT_EQ(lines.back(), "! в исходной стопке нет карт");
}

// A fresh deal on 30 columns: the tableau shows the columns around the selected one with a
// dim mark where columns are hidden; no row is wider than the terminal.
TEST_F(KlondikeScreen, NarrowTerminalWindowsTheTableauAroundTheSelection) {
    // All seven columns need 7 * 3 + 6 * 2 = 33 terminal columns, 3 more than the 30 set here, so
    // some have to be hidden.
    auto model = NewKlondikeModel();
    model->setTerminalSize(30, 24);
    Press(*model, "7");
    ASSERT_EQ(model->selected(), 6);
    const auto lines = PlainLines(*model);
    EXPECT_LE(lines.size(), 24u);
    for (const auto& l : lines) EXPECT_LE(Columns(l), 30) << l;
    EXPECT_NE(model->View().find(cursorStyle.Render(" 7 ")), std::string::npos) << Plain(*model);
    EXPECT_NE(Plain(*model).find("◀"), std::string::npos);
    // The first "7" deselects; without it "1" would be an attempt to move the card to column 1 and
    // the window would stay on the right.
    Press(*model, {"7", "1"});  // the first column: the window moves to the left edge
    EXPECT_NE(model->View().find(cursorStyle.Render(" 1 ")), std::string::npos) << Plain(*model);
    EXPECT_NE(Plain(*model).find("▶"), std::string::npos);
}

}  // namespace
}  // namespace kb
