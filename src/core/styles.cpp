/*
 * Holds the shared styles and turns a cell's mark bits into what the terminal can show. The colour
 * mode picks the route: MarkedStyle adds attributes under NoColor, MarkChars supplies brackets
 * under None, and under Full the caller's style passes through. RenderMarkedCell joins these with
 * the glyph. The mode is asked for on each call, not stored.
 */
#include "core/styles.h"

namespace kb {

// Plain aggregates: constant-initialised, so no start-up order hazard.
const Style titleStyle{212, -1, true};
const Style redCardStyle{203};
const Style blackCardStyle{255};
const Style cursorStyle{-1, -1, true, false, false, false, true};
const Style dimStyle{-1, -1, false, false, false, true};
const Style infoStyle{87};
const Style errorStyle{196, -1, true};
const Style turnStyle{228, -1, true};
const Style winStyle{46, -1, true};
const Style menuTitleStyle{212, -1, true};
const Style menuSubtitleStyle{245, -1, false, true};
const Style menuItemStyle{};
const Style menuCursorStyle{228, -1, true};
const Style menuDescStyle{245};
const Style menuHintStyle{245, -1, false, false, false, true};

bool ColorsShown() { return GetColorMode() == ColorMode::Full; }
bool MarksAsText() { return GetColorMode() == ColorMode::None; }

Style MarkedStyle(const Style& colored, unsigned marks) {
    if (GetColorMode() != ColorMode::NoColor) return colored;  // Full: the screen's own style; None: unstyled anyway
    Style s = colored;
    // The two tests are independent: the cursor on the pick (1 | 2 = 3) gets both reverse video
    // and underline.
    if (marks & MarkCursor) s.Reverse();
    if (marks & (MarkPick | MarkTarget)) s.Underline();
    return s;
}

MarkBrackets MarkChars(unsigned marks) {
    if (!MarksAsText()) return {};
    // One pair of characters stands for all the marks, so the order of tests is their priority:
    // the cursor on a target (5) gives "[", "]", and MarkLast shows only when no other mark is
    // set.
    if ((marks & MarkCursor) && (marks & MarkPick)) return {'{', '}'};
    if (marks & MarkCursor) return {'[', ']'};
    if (marks & MarkPick) return {'<', '>'};
    if (marks & MarkTarget) return {'(', ')'};
    if (marks & MarkLast) return {'*', '*'};
    return {};
}

// MarkLast is masked off first: alone (8) it leaves a blank, with MarkCursor (9) the result is
// '<'.
char MarkAfterChar(unsigned marks) { return MarksAsText() && (marks & ~unsigned(MarkLast)) != MarkNone ? '<' : ' '; }

std::string_view MarkGlyph(std::string_view glyph, unsigned marks) {
    // Only a glyph of exactly one space is replaced, so an occupied target keeps its piece.
    if (!ColorsShown() && (marks & MarkTarget) && glyph == " ") return "·";
    return glyph;
}

std::string RenderMarkedCell(std::string_view glyph, unsigned marks, const Style& colored) {
    const MarkBrackets b = MarkChars(marks);
    std::string cell;
    cell += b.open;
    cell += MarkGlyph(glyph, marks);
    cell += b.close;
    return MarkedStyle(colored, marks).Render(cell);
}

std::string RenderMarkedText(std::string_view text, unsigned marks, const Style& colored) {
    // This result is two columns narrower than the one below, which includes the brackets.
    if (!MarksAsText()) return MarkedStyle(colored, marks).Render(text);
    const MarkBrackets b = MarkChars(marks);
    return std::string(1, b.open) + std::string(text) + b.close;
}

}  // namespace kb
