#pragma once
// Inline frame renderer: computes the bytes that turn the last frame on screen into the next.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

namespace render {
// The colours and attributes a terminal keeps for one cell.
struct CellStyle {
    uint8_t attrs = 0;        // one bit per attribute: bold, faint, italic, underline, blink, reverse, hidden, strike
    uint32_t fg = 0, bg = 0;  // 0: the default; else a kind (8, bright, 256 colours, RGB) << 24 | the value
    bool operator==(const CellStyle&) const = default;
};

// One column of a line: a character (nothing for the right half of a wide one) in a style.
struct Cell {
    char bytes[4] = {};
    uint8_t size = 0;
    uint8_t cols = 1;  // 2 for a wide character, 0 for its right half
    CellStyle style;
    bool operator==(const Cell&) const = default;
};

// A line as the terminal shows it, clipped at the width.
struct Line {
    std::vector<Cell> cells;
    // Something cells cannot describe (an unknown attribute, a zero-width character): the
    // line is then kept and written whole, as given.
    bool raw = false;
    std::string text;
    int width = 0;  // in columns
    bool operator==(const Line&) const = default;
};
}  // namespace render

// Pure logic, no I/O. Of a changed line only the span from its first to its last changed column
// is written (or the whole line, when that is shorter), and neighbouring cells of one style
// share one escape sequence. The frame is drawn from the cursor's row downwards; the (hidden)
// cursor stays where the last change left it, as moving it back costs bytes on every key, and
// Finish takes it below the frame for the shell prompt. No line feed is ever written on a
// frame's last row, so a frame as tall as the terminal never scrolls. At most height rows are shown (the first ones)
// and every line is clipped at the width, so that no line wraps. Every line starts in the
// default style: a style left open at the end of one does not run into the next. Under
// TERM=dumb there is no cursor movement at all: see renderPlain.
class Renderer {
public:
    // Bytes to write for this frame (lines ending in "\n"); empty when nothing changed.
    // A changed size redraws everything from the top of the screen.
    std::string Render(std::string_view frame, int width, int height);
    // Bytes that put the cursor at the start of the row below the last frame, for whatever
    // is written after it; the next frame then starts there.
    std::string Finish();
    // The bytes Finish would give now, without taking them as written.
    std::string FinishBytes() const;

private:
    // TERM=dumb (ColorMode::None): a changed frame is written whole below the last one, lines
    // ending in "\r\n", with no escape sequence at all.
    std::string renderPlain(std::string_view frame, int width, int height);

    std::vector<render::Line> lines_;  // what is on screen
    std::vector<std::string> sources_;  // the frame lines they came from, so unchanged ones are not parsed again
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
    size_t cursorRow_ = 0;  // the cursor's row, counted from the frame's first row
    int cursorCol_ = 0;     // its column; -1 when unknown (a wrap may be pending)
    size_t reached_ = 0;    // rows up to this one exist on screen; further ones need a line feed
};

// A line cut to width columns: a character takes one (two for CJK and emoji), escapes none,
// control bytes and escapes other than colours are dropped; a cut styled line ends with a
// reset. *visible receives its width in columns.
std::string ClipLine(std::string_view line, int width, int* visible = nullptr);

}  // namespace kb
