#pragma once
// Sets the process-wide colour mode for one test and puts back the one before on leaving, so
// that every other test keeps running in full colour.
#include <cstddef>
#include <string>

#include "tui/style.h"

namespace kb::test {

class ScopedColorMode {
public:
    explicit ScopedColorMode(ColorMode mode) : saved_(GetColorMode()) { SetColorMode(mode); }
    ~ScopedColorMode() { SetColorMode(saved_); }
    ScopedColorMode(const ScopedColorMode&) = delete;
    ScopedColorMode& operator=(const ScopedColorMode&) = delete;

private:
    ColorMode saved_;
};

// SGR openers as core/styles.h's marks produce them with colours off (NO_COLOR).
inline constexpr const char* sgrBoldReverse = "\x1b[1;7m";
inline constexpr const char* sgrBoldUnderline = "\x1b[1;4m";
inline constexpr const char* sgrBoldUnderlineReverse = "\x1b[1;4;7m";

// Text as a mark wraps it: the opener, the text, the reset.
inline std::string Sgr(const char* open, const std::string& text) { return open + text + "\x1b[0m"; }

// How often needle stands in hay (overlaps counted): how many cells carry a mark.
inline int Count(const std::string& hay, const std::string& needle) {
    int n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
}

// Columns of a plain line, counted as code points.
inline size_t Width(const std::string& s) {
    size_t n = 0;
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

}  // namespace kb::test
