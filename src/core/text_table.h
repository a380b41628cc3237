#pragma once
// The bilingual text table: every text the program shows, by key, in both languages.
#include <string_view>
#include <unordered_map>

namespace kb {

// Both texts are the literals of the texts files, which live as long as the program.
struct translationEntry {
    std::string_view ru;
    std::string_view en;
};

// Keys too refer to the literals, so building the table copies no text.
using translationTable = std::unordered_map<std::string_view, translationEntry>;

// One row of a texts file: {"key", "русский", "English"}.
struct textRow {
    const char* key;
    const char* ru;
    const char* en;
};

// Built on first use; read-only afterwards. The table is assembled by the shell (app), which
// knows every game's texts; whatever links the games links it too.
const translationTable& translations();

}  // namespace kb
