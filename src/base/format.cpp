#include "base/format.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>
#include <fmt/printf.h>

namespace kb {

namespace {
// Widths count code points: every byte that is no UTF-8 continuation byte.
int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

namespace detail {

namespace {

// Every {fmt} from 9 on formats a lone int, unsigned, 64-bit integer or floating value the same
// way, but not the other kinds (10 refuses a bool with %s, for one). So Sprintf parses the text
// itself, turns truth values, characters and every %s/%v/%w into text it pads by code points,
// and hands the library only one number with its own conversion at a time.
struct Malformed {};

struct Conversion {
    std::string flags;  // "-+ #0" as written
    int width = -1;
    int precision = -1;
    char verb = 0;
};

bool intVerb(char v) { return std::string_view("diuxXo").find(v) != std::string_view::npos; }
// No hex floats (%a): {fmt} 10 and 11 write zero as 0x0p-1022, 9 as 0x0p+0.
bool floatVerb(char v) { return std::string_view("fFeEgG").find(v) != std::string_view::npos; }
bool textVerb(char v) { return v == 's' || v == 'v' || v == 'w'; }

std::string conversionText(const Conversion& s) {
    std::string f = "%" + s.flags;
    if (s.width >= 0) f += std::to_string(s.width);
    if (s.precision >= 0) f += "." + std::to_string(s.precision);
    return f += s.verb;
}

template <typename V>
std::string number(const Conversion& s, V v) {
    return fmt::sprintf(conversionText(s), v);
}

// %s, %v, %w and %c: precision cuts and width pads by code points; numeric flags do not apply.
void appendText(std::string& out, const Conversion& s, std::string_view text) {
    if (s.precision >= 0 && s.verb != 'c') {
        size_t cut = 0;
        for (int n = 0; n < s.precision && cut < text.size(); ++n)
            do ++cut; while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80);
        text = text.substr(0, cut);
    }
    const int pad = s.width - CodePoints(text);
    const bool left = s.flags.find('-') != std::string::npos;
    if (!left && pad > 0) out.append(size_t(pad), ' ');
    out += text;
    if (left && pad > 0) out.append(size_t(pad), ' ');
}

std::string codePoint(long long cp) {
    if (cp < 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw Malformed{};
    const auto c = static_cast<uint32_t>(cp);
    std::string r;
    if (c < 0x80) {
        r += char(c);
    } else if (c < 0x800) {
        r += char(0xC0 | (c >> 6)), r += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        r += char(0xE0 | (c >> 12)), r += char(0x80 | ((c >> 6) & 0x3F)), r += char(0x80 | (c & 0x3F));
    } else {
        r += char(0xF0 | (c >> 18)), r += char(0x80 | ((c >> 12) & 0x3F)), r += char(0x80 | ((c >> 6) & 0x3F));
        r += char(0x80 | (c & 0x3F));
    }
    return r;
}

template <typename I>
void appendInteger(std::string& out, const Conversion& s, I v) {
    if (intVerb(s.verb)) out += number(s, v);
    else if (textVerb(s.verb)) appendText(out, s, fmt::format("{}", v));
    else if (s.verb == 'c') appendText(out, s, codePoint(static_cast<long long>(v)));
    else throw Malformed{};
}

template <typename F>
void appendFloating(std::string& out, const Conversion& s, F v) {
    if (floatVerb(s.verb)) out += number(s, std::conditional_t<std::is_same_v<F, float>, double, F>(v));
    else if (textVerb(s.verb)) appendText(out, s, fmt::format("{}", v));
    else throw Malformed{};
}

void appendArg(std::string& out, const Conversion& s, const FormatArg& a) {
    using K = FormatArg::Kind;
    switch (a.kind) {
        case K::Text:
            if (!textVerb(s.verb)) throw Malformed{};
            appendText(out, s, a.text);
            break;
        case K::Bool:
            if (textVerb(s.verb)) appendText(out, s, a.b ? "true" : "false");
            else if (intVerb(s.verb)) out += number(s, int(a.b));
            else throw Malformed{};
            break;
        case K::Char:
            if (textVerb(s.verb) || s.verb == 'c') appendText(out, s, std::string_view(&a.c, 1));
            else appendInteger(out, s, int(a.c));
            break;
        case K::Int: appendInteger(out, s, a.i); break;
        case K::UInt: appendInteger(out, s, a.u); break;
        case K::LongLong: appendInteger(out, s, a.ll); break;
        case K::ULongLong: appendInteger(out, s, a.ull); break;
        case K::Float: appendFloating(out, s, a.f); break;
        case K::Double: appendFloating(out, s, a.d); break;
        case K::LongDouble: appendFloating(out, s, a.ld); break;
    }
}

int readNumber(std::string_view f, size_t& i) {
    int n = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
        if (n > 100000) throw Malformed{};
        n = n * 10 + (f[i++] - '0');
    }
    return n;
}

// A '*' width or precision takes the next argument, an integer.
int starArg(const FormatArg* args, size_t count, size_t& next) {
    using K = FormatArg::Kind;
    if (next >= count) throw Malformed{};
    const FormatArg& a = args[next++];
    long long v = 0;
    switch (a.kind) {
        case K::Int: v = a.i; break;
        case K::UInt: v = a.u; break;
        case K::LongLong: v = a.ll; break;
        case K::ULongLong: v = a.ull > 100000 ? 100001 : static_cast<long long>(a.ull); break;
        default: throw Malformed{};
    }
    if (v < -100000 || v > 100000) throw Malformed{};
    return static_cast<int>(v);
}

std::string formatAll(std::string_view f, const FormatArg* args, size_t count) {
    std::string out;
    out.reserve(f.size() + 16 * count);
    size_t next = 0;  // the next argument taken in order
    for (size_t i = 0; i < f.size(); ++i) {
        const size_t pct = f.find('%', i);
        out.append(f.substr(i, pct == std::string_view::npos ? std::string_view::npos : pct - i));
        if (pct == std::string_view::npos) break;
        i = pct;
        if (++i >= f.size()) throw Malformed{};
        if (f[i] == '%') {
            out += '%';
            continue;
        }
        Conversion s;
        // an explicit argument number: %2$s
        bool numbered = false;
        size_t arg = 0;
        if (f[i] >= '1' && f[i] <= '9') {
            size_t j = i;
            const int n = readNumber(f, j);
            if (j < f.size() && f[j] == '$') numbered = true, arg = size_t(n) - 1, i = j + 1;
        }
        while (i < f.size() && std::string_view("-+ #0").find(f[i]) != std::string_view::npos) s.flags += f[i++];
        if (i < f.size() && f[i] == '*') {
            ++i;
            s.width = starArg(args, count, next);
            if (s.width < 0) s.flags += '-', s.width = -s.width;
        } else if (i < f.size() && f[i] >= '0' && f[i] <= '9') {
            s.width = readNumber(f, i);
        }
        if (i < f.size() && f[i] == '.') {
            ++i;
            if (i < f.size() && f[i] == '*') {
                ++i;
                s.precision = starArg(args, count, next);
            } else {
                s.precision = readNumber(f, i);
            }
        }
        if (!numbered) arg = next;
        // Length modifiers say nothing here: every argument arrives with its own type.
        while (i < f.size() && std::string_view("hlLqjzt").find(f[i]) != std::string_view::npos) ++i;
        if (i >= f.size() || arg >= count) throw Malformed{};
        s.verb = f[i];
        if (!intVerb(s.verb) && !floatVerb(s.verb) && !textVerb(s.verb) && s.verb != 'c') throw Malformed{};
        appendArg(out, s, args[arg]);
        next = arg + 1;
    }
    return out;
}

}  // namespace

std::string vsprintf(std::string_view format, const FormatArg* args, size_t count) {
    try {
        return formatAll(format, args, count);
    } catch (const Malformed&) {
    } catch (const std::exception&) {
    }
    return std::string(format);  // a malformed text shows as written rather than crashing a screen
}

}  // namespace detail

}  // namespace kb
