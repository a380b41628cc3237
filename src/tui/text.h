#pragma once
// Text helpers: code-point widths, word wrap and printf-style formatting.
#include <fmt/printf.h>

#include <string>
#include <string_view>
#include <vector>

namespace kb {

// Number of Unicode code points in a UTF-8 string (the width used for padding).
int CodePoints(std::string_view s);
// Visible width of a possibly styled line: code points after escapes are removed.
int VisibleWidth(std::string_view s);
// Splits at "\n"; a final newline yields an empty last piece.
std::vector<std::string> SplitLines(std::string_view s);
// Greedy word wrap to a width in code points; explicit newlines are kept.
std::string WordWrap(std::string_view text, int width);
// Pads with spaces on the right up to width code points (never cuts).
std::string PadRight(std::string_view s, int width);

// Go-style verbs used in the texts (%v, %w) become %s; the rest goes to fmt::sprintf.
std::string MapVerbs(std::string_view format);

template <typename... Args>
std::string Sprintf(std::string_view format, const Args&... args) {
    const std::string f = MapVerbs(format);
    try {
        return fmt::sprintf(f, args...);
    } catch (const std::exception&) {
        return f;  // a malformed text shows as written rather than crashing a screen
    }
}

}  // namespace kb
