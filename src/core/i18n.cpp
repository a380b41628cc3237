/*
 * Looks texts up by key, reading the language on each call, so a switch shows from the next
 * lookup.
 */
#include "core/i18n.h"

#include <utility>

namespace kb {

namespace {
Lang g_lang = LangRU;
}

Lang currentLang() { return g_lang; }
// Any value other than LangEN becomes Russian.
void SetLanguage(Lang lang) { g_lang = lang == LangEN ? LangEN : LangRU; }

std::string T(std::string_view key) {
    const auto& table = translations();
    auto it = table.find(key);
    if (it == table.end()) return std::string(key);
    return std::string(g_lang == LangEN ? it->second.en : it->second.ru);
}

}  // namespace kb
