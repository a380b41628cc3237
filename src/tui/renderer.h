#pragma once
// Inline frame renderer: computes the bytes that turn the last frame on screen into the next.
#include <string>
#include <string_view>
#include <vector>

namespace kb {

// Pure logic, no I/O. The frame is drawn from the cursor's row downwards and the cursor is
// left at the start of the row below it, so the next frame (or the shell prompt after the
// last one) follows on; a frame as tall as the terminal keeps the cursor at the start of its
// last row instead, so that nothing scrolls. At most height rows are shown (the first ones)
// and every line is clipped at the width, so that no line wraps.
class Renderer {
public:
    // Bytes to write for this frame (lines ending in "\n"); empty when nothing changed.
    // A changed size redraws everything from the top of the screen.
    std::string Render(std::string_view frame, int width, int height);
    // Bytes that put the cursor below the last frame, for whatever is written after it.
    std::string Finish() const;

private:
    std::vector<std::string> lines_;  // what is on screen, already clipped
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
    size_t cursorRow_ = 0;  // the cursor's row, counted from the frame's first row
};

// A line cut to width columns: a character takes one (two for CJK and emoji), escapes none,
// control bytes and escapes other than colours are dropped; a cut styled line ends with a
// reset. *visible receives its width in columns.
std::string ClipLine(std::string_view line, int width, int* visible = nullptr);

}  // namespace kb
