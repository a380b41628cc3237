/*
 * Splits text into lines and works out how many terminal columns a character takes.
 * MultiByteColumns decodes the bytes with DecodeUtf8 and looks the code point up in the wide
 * ranges. SplitLines copies the pieces that SplitLineViews finds, so only the views depend on the
 * caller's buffer staying alive.
 */
#include "tui/text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

std::vector<std::string_view> SplitLineViews(std::string_view s) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        // Reached for empty input too, so the result has at least one piece.
        if (nl == std::string_view::npos) {
            out.push_back(s.substr(start));
            break;
        }
        out.push_back(s.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

std::vector<std::string> SplitLines(std::string_view s) {
    const std::vector<std::string_view> views = SplitLineViews(s);
    return {views.begin(), views.end()};
}

namespace {
bool isWide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf && cp != 0x303f) ||
           (cp >= 0xac00 && cp <= 0xd7a3) || (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) ||
           (cp >= 0xff00 && cp <= 0xff60) || (cp >= 0xffe0 && cp <= 0xffe6) || (cp >= 0x1f300 && cp <= 0x1f64f) ||
           (cp >= 0x1f680 && cp <= 0x1f6ff) || (cp >= 0x1f900 && cp <= 0x1f9ff) || (cp >= 0x20000 && cp <= 0x3fffd);
}
}  // namespace

bool DecodeUtf8(std::string_view ch, uint32_t& cp) {
    if (ch.empty()) return false;
    const auto lead = static_cast<unsigned char>(ch[0]);
    // Leads 0x80 to 0xc1 and from 0xf5 up get 0, which no non-empty ch can match.
    const size_t need = lead < 0x80 ? 1 : lead < 0xc2 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf5 ? 4 : 0;
    if (need != ch.size()) return false;
    // Keeps the lead's payload bits: for E2 82 AC the mask is 0x0f, and 2 grows to 0x82, then
    // 0x20AC.
    cp = need == 1 ? lead : lead & (0xff >> (need + 1));
    for (size_t k = 1; k < need; ++k) cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3f);
    return true;
}

int MultiByteColumns(std::string_view ch) {
    if (ch.empty()) return 0;
    const auto lead = static_cast<unsigned char>(ch[0]);
    if (lead < 0x20 || lead == 0x7f) return 0;
    uint32_t cp = 0;
    return DecodeUtf8(ch, cp) && isWide(cp) ? 2 : 1;
}

}  // namespace kb
