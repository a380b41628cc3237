#pragma once
// Widths as a player counts them, for checking that screens fit: code points, and the code
// points left once escapes are removed.
#include <string>
#include <string_view>

#include "tui/style.h"

namespace kb::test {

inline int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

inline int VisibleWidth(std::string_view s) { return CodePoints(StripAnsi(s)); }

// Pads with spaces on the right up to width code points (never cuts).
inline std::string PadRight(std::string_view s, int width) {
    std::string out(s);
    for (int w = VisibleWidth(s); w < width; ++w) out += ' ';
    return out;
}

}  // namespace kb::test
