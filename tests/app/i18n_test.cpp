/*
 * Tests the translation table and the functions that read it. The table tests compare the Russian
 * and English texts of each key, the lookup tests cover T and Tf with known and unknown keys, and
 * the last ones pin down how Sprintf fills in verbs. The language is one global setting, so tests
 * that change it hold a LangGuard.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/translations.h"
#include "core/i18n.h"

namespace kb {
namespace {

// Sets Russian rather than the language found before, and does so on an early return too, so the
// next test starts from a known language.
struct LangGuard {
    ~LangGuard() { SetLanguage(LangRU); }
};

// The printf verbs of a text, in order (%% is no placeholder).
std::vector<std::string> placeholders(std::string_view text) {
    const std::string s(text);
    // Flags, width, precision, then one letter or a percent sign. Matching "%%" as a whole keeps
    // its second sign from starting a verb: "50%% of %+d" gives "%%" and "%+d", and only the
    // latter is kept.
    static const std::regex re("%[-+ #0]*[0-9]*(\\.[0-9]+)?[a-zA-Z%]");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it) {
        std::string m = it->str();
        if (m != "%%") out.push_back(m);
    }
    return out;
}

TEST(Translations, EveryKeyCarriesTheSamePlaceholdersInBothLanguages) {
    for (const auto& [key, e] : translations()) {
        // Order counts as well as content, because arguments are filled in by position: "%s %d"
        // against "%d %s" fails.
        EXPECT_EQ(placeholders(e.ru), placeholders(e.en)) << "key: " << key;
    }
}

// Several games carry the same error sentence in their own texts; the rows must agree, so
// which of them the table keeps never shows.
TEST(Translations, RowsSharingAKeyAgree) {
    std::unordered_map<std::string_view, const textRow*> first;
    for (const textRow& r : textRows()) {
        // emplace leaves an existing entry alone, so a repeated key is compared with the first row
        // that had it.
        auto [it, fresh] = first.emplace(r.key, &r);
        if (fresh) continue;
        EXPECT_STREQ(it->second->ru, r.ru) << r.key;
        EXPECT_STREQ(it->second->en, r.en) << r.key;
    }
    // Each distinct key of the rows must have ended up in the lookup table, and nothing else.
    EXPECT_EQ(first.size(), translations().size());
}

TEST(Translations, NoTextIsEmpty) {
    for (const auto& [key, e] : translations()) {
        EXPECT_FALSE(e.ru.empty()) << key;
        EXPECT_FALSE(e.en.empty()) << key;
    }
}

TEST(Lookup, FollowsTheCurrentLanguage) {
    LangGuard g;
    SetLanguage(LangRU);
    EXPECT_EQ(T("common.you"), "Вы");
    SetLanguage(LangEN);
    EXPECT_EQ(T("common.you"), "You");
}

TEST(Lookup, MissingKeyIsReturnedAsIsInBothLanguages) {
    LangGuard g;
    for (Lang l : {LangRU, LangEN}) {
        SetLanguage(l);
        EXPECT_EQ(T("no.such.key"), "no.such.key");
        EXPECT_EQ(T("ошибка без перевода"), "ошибка без перевода");
        // With no translation the key itself serves as the format, so its verbs are still filled
        // in.
        EXPECT_EQ(Tf("missing %d of %s", 3, "x"), "missing 3 of x");
    }
}

TEST(Lookup, TShowsPercentSignsUnchangedWhileTfFormats) {
    EXPECT_EQ(T("100%"), "100%");
    EXPECT_EQ(Tf("100%%"), "100%");
}

TEST(Lookup, ThinkingLineInRussian) {
    LangGuard g;
    SetLanguage(LangRU);
    EXPECT_EQ(Tf("common.thinking", "Иван"), "Иван думает...\n");
}

// Tf looks up the format, not its arguments: the inner Russian text stays as it was, and the
// finished sentence matches no key. An inner message therefore has to be translated before it is
// wrapped.
TEST(Lookup, BotWrapperIsTranslatedFormatButTheWholeTextIsNoKey) {
    LangGuard g;
    SetLanguage(LangEN);
    std::string wrapped = Tf("бот %s: %w", "Raven", "нечего отменять");
    EXPECT_EQ(wrapped, "bot Raven: нечего отменять");
    EXPECT_EQ(T(wrapped), wrapped);
}

// The argument types differ from case to case, so each case carries a function that makes the call
// with its own argument.
struct FormatCase {
    const char* format;
    std::string expected;
    std::function<std::string(const char*)> run;
};

// Width counts characters, not bytes: "Одноглазый" has 10 letters in 20 bytes and gets 14 spaces
// to fill 24. The sign counts towards the width, so 3 under "%+-4d" becomes "+3" and two spaces.
TEST(Sprintf, VerbsAndFlagsTheTextsUse) {
    const std::vector<FormatCase> cases = {
        {"%d", "42", [](const char* f) { return Sprintf(f, 42); }},
        {"%s", "Ворон", [](const char* f) { return Sprintf(f, "Ворон"); }},
        {"%v", "Ворон", [](const char* f) { return Sprintf(f, std::string("Ворон")); }},
        {"%w", "нет хода", [](const char* f) { return Sprintf(f, "нет хода"); }},
        {"%+d", "+5", [](const char* f) { return Sprintf(f, 5); }},
        {"%+d", "-5", [](const char* f) { return Sprintf(f, -5); }},
        {"%+d", "+0", [](const char* f) { return Sprintf(f, 0); }},
        {"[%-2d]", "[7 ]", [](const char* f) { return Sprintf(f, 7); }},
        {"[%-2d]", "[12]", [](const char* f) { return Sprintf(f, 12); }},
        {"[%-24s]", "[Одноглазый              ]", [](const char* f) { return Sprintf(f, "Одноглазый"); }},
        {"[%-24s]", "[One-Eye                 ]", [](const char* f) { return Sprintf(f, "One-Eye"); }},
        {"[%+-4d]", "[+3  ]", [](const char* f) { return Sprintf(f, 3); }},
        {"[%+-4d]", "[-12 ]", [](const char* f) { return Sprintf(f, -12); }},
        {"[%8.1f]", "[    12.5]", [](const char* f) { return Sprintf(f, 12.5); }},
        {"%.1f", "0.3", [](const char* f) { return Sprintf(f, 0.25 + 0.05); }},
        {"%d%%", "50%", [](const char* f) { return Sprintf(f, 50); }},
        {"%d", "9223372036854775807", [](const char* f) { return Sprintf(f, int64_t(INT64_MAX)); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.run(c.format), c.expected) << c.format;
}

// One argument for two verbs returns the whole format untouched, without filling in the first
// verb.
TEST(Sprintf, MalformedFormatIsShownRatherThanThrown) {
    EXPECT_EQ(Sprintf("%d and %d", 1), "%d and %d");
}

}  // namespace
}  // namespace kb
