#pragma once
// Checks shared by the key decoder tests and its fuzz target.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tui/keys.h"

namespace kb::test {

// Every key goes through Feed in the given pieces, then Flush.
inline std::vector<std::string> DecodeChunks(std::string_view bytes, std::vector<size_t> cuts) {
    KeyDecoder d;
    std::vector<std::string> keys;
    std::sort(cuts.begin(), cuts.end());
    size_t at = 0;
    cuts.push_back(bytes.size());
    for (size_t cut : cuts) {
        cut = std::clamp(cut, at, bytes.size());
        for (auto& k : d.Feed(bytes.substr(at, cut - at))) keys.push_back(k);
        at = cut;
    }
    for (auto& k : d.Flush()) keys.push_back(k);
    return keys;
}

inline std::vector<std::string> Decode(std::string_view bytes) { return DecodeChunks(bytes, {}); }

// A known key name or exactly one printable character in valid UTF-8.
inline bool IsKeyName(const std::string& k) {
    static const std::set<std::string> names = {"up",  "down",   "left",   "right", "pgup",
                                                "pgdown", "home", "end", "enter", "esc",
                                                "ctrl+c", "tab", "backspace"};
    if (names.count(k)) return true;
    if (k.empty()) return false;
    const auto b0 = static_cast<unsigned char>(k[0]);
    if (k.size() == 1) return b0 >= 0x20 && b0 < 0x7f;
    const size_t len = b0 >= 0xc2 && b0 <= 0xdf ? 2 : b0 >= 0xe0 && b0 <= 0xef ? 3 : b0 >= 0xf0 && b0 <= 0xf4 ? 4 : 0;
    if (len != k.size()) return false;
    uint32_t cp = b0 & (0x7f >> len);
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(k[i]);
        if ((b & 0xc0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3f);
    }
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    return cp >= minimum[len] && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff) && cp >= 0xa0;
}

}  // namespace kb::test
