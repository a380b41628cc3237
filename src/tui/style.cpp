/*
 * Builds SGR escape sequences from a Style and wraps text in them line by line. The process-wide
 * mode is read each time Open runs, and Render takes its prefix from Open, so a mode change
 * applies from the next call on. DetectColorMode only reports what the environment asks for; it
 * takes effect through SetColorMode.
 */
#include "tui/style.h"

#include <cstdlib>
#include <cstring>

namespace kb {

namespace {
ColorMode g_mode = ColorMode::Full;
}

void SetColorMode(ColorMode mode) { g_mode = mode; }
ColorMode GetColorMode() { return g_mode; }

ColorMode DetectColorMode() {
    const char* term = std::getenv("TERM");
    // Tested first, so a dumb terminal wins over NO_COLOR.
    if (term && std::strcmp(term, "dumb") == 0) return ColorMode::None;
    const char* nc = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as unset.
    if (nc && *nc) return ColorMode::NoColor;
    return ColorMode::Full;
}

std::string Style::Open() const {
    if (g_mode == ColorMode::None) return {};
    std::string codes;
    auto add = [&](const std::string& c) {
        if (!codes.empty()) codes += ';';
        codes += c;
    };
    if (bold) add("1");
    if (faint) add("2");
    if (italic) add("3");
    if (underline) add("4");
    if (reverse) add("7");
    // NoColor drops only the colours: bold with fg 196 gives "1;38;5;196" in Full and "1" here.
    if (g_mode == ColorMode::Full) {
        if (fg >= 0) add("38;5;" + std::to_string(fg));
        if (bg >= 0) add("48;5;" + std::to_string(bg));
    }
    if (codes.empty()) return {};
    return "\x1b[" + codes + "m";
}

std::string Style::Render(std::string_view text) const {
    const std::string open = Open();
    if (open.empty()) return std::string(text);
    const std::string close = "\x1b[0m";
    std::string out;
    out.reserve(text.size() + 16);
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty()) {
            out += open;
            out += line;
            out += close;
        }
        if (nl == std::string_view::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

std::string StripAnsi(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '[') {
            i += 2;
            while (i < s.size() && !(s[i] >= 0x40 && s[i] <= 0x7e)) ++i;
            // i stands on the final byte, which the loop's ++i then skips.
            continue;
        }
        out += s[i];
    }
    return out;
}

}  // namespace kb
