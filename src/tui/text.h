#pragma once
// Text helpers: code-point widths, word wrap and printf-style formatting.
#include <fmt/args.h>
#include <fmt/printf.h>

#include <string>
#include <string_view>
#include <type_traits>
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
// verbs, when given, receives the verb letter of each argument in order.
std::string MapVerbs(std::string_view format, std::vector<char>* verbs = nullptr);

namespace detail {
using PrintfArgs = fmt::dynamic_format_arg_store<fmt::printf_context>;
template <typename T>
void pushArg(PrintfArgs& args, const T& a, char verb) {
    if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>)
        args.push_back(std::string_view(a ? a : ""));
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        args.push_back(std::string_view(a));
    else if (verb == 'v' || verb == 'w')
        args.push_back(fmt::format("{}", a));  // %v takes any value, as %s alone does not
    else
        args.push_back(a);
}
}  // namespace detail

template <typename... Args>
std::string Sprintf(std::string_view format, const Args&... args) {
    std::vector<char> verbs;
    const std::string f = MapVerbs(format, &verbs);
    verbs.resize(sizeof...(Args), 0);
    try {
        detail::PrintfArgs store;
        size_t i = 0;
        (detail::pushArg(store, args, verbs[i++]), ...);
        (void)i;
        return fmt::vsprintf(fmt::string_view(f), store);
    } catch (const std::exception&) {
        return f;  // a malformed text shows as written rather than crashing a screen
    }
}

}  // namespace kb
