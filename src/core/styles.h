#pragma once
// Styles shared by the shell and every game screen. Built once, never changed.
#include <string>
#include <string_view>

#include "tui/style.h"

namespace kb {

extern const Style titleStyle;
extern const Style redCardStyle;
extern const Style blackCardStyle;
extern const Style cursorStyle;
extern const Style dimStyle;
extern const Style infoStyle;
extern const Style errorStyle;
extern const Style turnStyle;
extern const Style winStyle;
extern const Style menuTitleStyle;
extern const Style menuSubtitleStyle;
extern const Style menuItemStyle;
extern const Style menuCursorStyle;
extern const Style menuDescStyle;
extern const Style menuHintStyle;

// ---- Marks: what a board cell or a hand card shows beyond its content ----
// The one place that decides how each colour mode (tui/style.h) shows the cursor, the pick and
// the legal targets, for every board (draughts, chess, Go, Minesweeper, Klondike) and every hand:
//   colours on  the screen's own style, exactly as given (the caller passes it as `colored`);
//   NO_COLOR    the attributes of that style, plus reverse video for the cursor and underline
//               for the pick and the targets (both show in tmux and on the Linux console);
//   TERM=dumb   no styles; characters in the blanks the cell already has: the cursor "[x]",
//               the cursor on the pick "{x}", the pick "<x>", a target "(x)".
// With colours off an empty target (glyph " ") shows "·", so that it is seen without a style.
// The squares of the last move (draughts, chess, Go) give way to every other mark: colours on,
// the board's last-move colour; NO_COLOR, the cell's blanks underlined, its glyph not (a
// target underlines the whole cell, an empty one with "·"); TERM=dumb, "*x*".

enum CellMark : unsigned { MarkNone = 0, MarkCursor = 1u, MarkPick = 2u, MarkTarget = 4u, MarkLast = 8u };

// Colours on (ColorMode::Full): the screens' palette and glyphs apply unchanged.
bool ColorsShown();
// No styles at all (ColorMode::None): marks are drawn as characters.
bool MarksAsText();

// The style a marked cell is rendered in (see above); `colored` is the screen's own style for it.
Style MarkedStyle(const Style& colored, unsigned marks);

// The characters that take the place of the blanks before and after a marked cell: blanks
// unless TERM=dumb.
struct MarkBrackets {
    char open = ' ';
    char close = ' ';
};
MarkBrackets MarkChars(unsigned marks);
// With TERM=dumb, a mark that has only the blank after its text (a Klondike column of cards): "<".
char MarkAfterChar(unsigned marks);

// The glyph a cell shows: an empty target becomes "·" when colours are off.
std::string_view MarkGlyph(std::string_view glyph, unsigned marks);

// A three-column cell " g " (draughts, chess, Minesweeper, a Klondike column number) in the
// current mode: colours on, exactly `colored`.Render(" " + glyph + " ").
std::string RenderMarkedCell(std::string_view glyph, unsigned marks, const Style& colored);
// A text between two blanks of its own (a card in a hand, the Klondike waste): colours on or
// NO_COLOR, the text alone in its style; TERM=dumb, the text between MarkChars (blanks when unmarked).
std::string RenderMarkedText(std::string_view text, unsigned marks, const Style& colored);

}  // namespace kb
