#pragma once
// Text helpers: character widths, escapes and line splitting.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

// Columns a terminal gives one UTF-8 character (its bytes): two for CJK, Hangul, fullwidth
// forms and emoji, one for any other; control characters none.
int CharColumns(std::string_view ch);
// The escape sequence that starts at s[i] (an ESC): where it ends, and whether it is a
// finished colour or attribute change (CSI ... m). The renderer and the fitting skip the same
// bytes through this, so their widths never disagree.
struct EscapeSpan {
    size_t end;
    bool sgr;
};
EscapeSpan ScanEscape(std::string_view s, size_t i);
// Splits at "\n"; a final newline yields an empty last piece.
std::vector<std::string> SplitLines(std::string_view s);

}  // namespace kb
