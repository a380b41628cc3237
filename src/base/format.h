#pragma once
// printf-style formatting with widths counted in code points.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kb {

namespace detail {
// One argument of Sprintf with its type erased, so that the formatting code is compiled once
// (in format.cpp) instead of in every file that formats a text.
struct FormatArg {
    enum class Kind : unsigned char { Bool, Char, Int, UInt, LongLong, ULongLong, Float, Double, LongDouble, Text };
    Kind kind;
    union {
        bool b;
        char c;
        int i;
        unsigned u;
        long long ll;
        unsigned long long ull;
        float f;
        double d;
        long double ld;
        std::string_view text;
    };
};

template <typename T>
FormatArg makeFormatArg(const T& a) {
    using K = FormatArg::Kind;
    FormatArg r{K::Text, {}};
    if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>) {
        r.text = std::string_view(a ? a : "");
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        r.text = std::string_view(a);
    } else if constexpr (std::is_enum_v<T>) {
        return makeFormatArg(static_cast<std::underlying_type_t<T>>(a));
    } else if constexpr (std::is_same_v<T, bool>) {
        r.kind = K::Bool, r.b = a;
    } else if constexpr (std::is_same_v<T, char>) {
        r.kind = K::Char, r.c = a;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        // as fmt sees them: anything up to int is an int, the rest 64 bits
        if constexpr (sizeof(T) <= sizeof(int)) r.kind = K::Int, r.i = a;
        else r.kind = K::LongLong, r.ll = a;
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (sizeof(T) <= sizeof(unsigned)) r.kind = K::UInt, r.u = a;
        else r.kind = K::ULongLong, r.ull = a;
    } else if constexpr (std::is_same_v<T, float>) {
        r.kind = K::Float, r.f = a;
    } else if constexpr (std::is_same_v<T, double>) {
        r.kind = K::Double, r.d = a;
    } else if constexpr (std::is_same_v<T, long double>) {
        r.kind = K::LongDouble, r.ld = a;
    } else {
        static_assert(sizeof(T) == 0, "Sprintf takes texts, numbers, characters and enums");
    }
    return r;
}

std::string vsprintf(std::string_view format, const FormatArg* args, size_t count);
}  // namespace detail

// printf-style formatting; widths count code points. A malformed text shows as written.
// %d %i %u %x %X %o take integers (a truth value as 1 or 0, a character as its code),
// %f %F %e %E %g %G floating values, %c a character or a code point, and %s, %v and %w
// (the texts' Go-style verbs) any value as its text: "true", "A", "42", "2.5". Flags, width,
// precision, '*' and %2$s work as in printf; length modifiers are accepted and change nothing.
// The result is the same on every {fmt} from 9 on.
template <typename... Args>
std::string Sprintf(std::string_view format, const Args&... args) {
    const std::array<detail::FormatArg, sizeof...(Args)> erased{detail::makeFormatArg(args)...};
    return detail::vsprintf(format, erased.data(), erased.size());
}

}  // namespace kb
