#pragma once
// Terminal text styles: 256-colour foreground/background and attributes.
#include <string>
#include <string_view>

namespace kb {

enum class ColorMode { Full, NoColor, None };  // None: TERM=dumb, no escapes at all

// Process-wide; set once by the run time from NO_COLOR / TERM before the first frame.
void SetColorMode(ColorMode mode);
ColorMode GetColorMode();
// Reads NO_COLOR and TERM from the environment.
ColorMode DetectColorMode();

struct Style {
    int fg = -1;  // -1: terminal default
    int bg = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool faint = false;
    bool reverse = false;

    Style& Fg(int c) { fg = c; return *this; }
    Style& Bg(int c) { bg = c; return *this; }
    Style& Bold() { bold = true; return *this; }
    Style& Italic() { italic = true; return *this; }
    Style& Underline() { underline = true; return *this; }
    Style& Faint() { faint = true; return *this; }
    Style& Reverse() { reverse = true; return *this; }

    // Wraps each line of text in this style's escapes; newlines stay unstyled.
    std::string Render(std::string_view text) const;
    // The escape Render puts before a text in the current mode; empty when it adds none (and
    // then Render adds no reset after the text either).
    std::string Open() const;

    bool operator==(const Style&) const = default;
};

// Removes CSI escape sequences (for tests and width counting).
std::string StripAnsi(std::string_view s);

}  // namespace kb
