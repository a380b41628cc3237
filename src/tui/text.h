#pragma once
// Text helpers: code-point widths, escapes, line splitting and word wrap.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

// Number of Unicode code points in a UTF-8 string (the width used for padding).
int CodePoints(std::string_view s);
// Visible width of a possibly styled line: code points after escapes are removed.
int VisibleWidth(std::string_view s);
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
// Greedy word wrap to a width in code points; explicit newlines are kept.
std::string WordWrap(std::string_view text, int width);
// Pads with spaces on the right up to width code points (never cuts).
std::string PadRight(std::string_view s, int width);

}  // namespace kb
