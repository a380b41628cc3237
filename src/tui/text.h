#pragma once
// Text helpers: character widths, escapes and line splitting.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

// Columns a terminal gives one UTF-8 character (its bytes): two for CJK, Hangul, fullwidth
// forms and emoji, one for any other; control characters none. Inline for the one-byte case,
// which every board cell and line of text asks for many times a frame.
int MultiByteColumns(std::string_view ch);
inline int CharColumns(std::string_view ch) {
    if (ch.size() != 1) return MultiByteColumns(ch);
    const auto c = static_cast<unsigned char>(ch[0]);
    return c < 0x20 || c == 0x7f ? 0 : 1;
}
// The escape sequence that starts at s[i] (an ESC): where it ends, and whether it is a
// finished colour or attribute change (CSI ... m). The renderer and the fitting skip the same
// bytes through this, so their widths never disagree.
struct EscapeSpan {
    size_t end;
    bool sgr;
};
inline EscapeSpan ScanEscape(std::string_view s, size_t i) {
    size_t j = i + 1;
    bool sgr = false;
    if (j < s.size() && s[j] == '[') {
        ++j;
        while (j < s.size() && s[j] >= 0x20 && s[j] <= 0x3f) ++j;
        sgr = j < s.size() && s[j] == 'm';
        if (j < s.size() && s[j] >= 0x40 && s[j] <= 0x7e) ++j;
    }
    return {j, sgr};
}

// The code point of one well-formed UTF-8 character (its bytes); false for anything else.
bool DecodeUtf8(std::string_view ch, uint32_t& cp);

// One piece of a styled line: a whole escape sequence, or one character with its UTF-8
// continuation bytes.
struct StyledPiece {
    std::string_view bytes;
    bool escape = false;  // bytes is an escape sequence
    bool sgr = false;     // ... and a finished colour or attribute change
};
// Calls visit(piece) for each piece of s in order, until it returns false. Every walk over
// styled text goes through here, so the renderer and the fitting see the same pieces.
template <typename Visit>
void ForEachPiece(std::string_view s, Visit&& visit) {
    for (size_t i = 0; i < s.size();) {
        size_t j;
        StyledPiece p;
        if (s[i] == '\x1b') {
            const EscapeSpan e = ScanEscape(s, i);
            j = e.end;
            p.escape = true;
            p.sgr = e.sgr;
        } else {
            j = i + 1;
            while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xc0) == 0x80) ++j;
        }
        p.bytes = std::string_view(s.data() + i, j - i);  // j never passes the end
        if (!visit(p)) return;
        i = j;
    }
}
// Splits at "\n"; a final newline yields an empty last piece.
std::vector<std::string> SplitLines(std::string_view s);
// The same pieces as views into s.
std::vector<std::string_view> SplitLineViews(std::string_view s);

}  // namespace kb
