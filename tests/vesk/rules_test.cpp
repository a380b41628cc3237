/*
 * Switches the language, fetches the rules text and checks its shape rather than its wording. Each
 * case fixes the line count, the title and the ordered headings for one language, while limits on
 * length, width, blank lines and indentation hold for both.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "vesk/rules.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

TEST(VeskRules, FormInBothLanguages) {
    struct Case {
        Lang lang;
        size_t lines;
        const char* title;
        std::vector<std::string> headings;
    };
    const Case cases[] = {
        {LangEN, 87, "VESK — rules for 3-4 players",
         {"SETUP", "PLAYER'S TURN", "CARD POINTS", "DECLARING \"VESK\"", "DROP — A RISKIER ALTERNATIVE TO VESK",
          "END OF A ROUND", "MONEY: THE ANTE AND THE POT", "CONTROLS IN THIS VERSION"}},
        {LangRU, 88, "ВЕСК (VESK) — правила для 3-4 игроков",
         {"ПОДГОТОВКА", "ХОД ИГРОКА", "ОЧКИ КАРТ", "ОБЪЯВЛЕНИЕ \"ВЕСК\"", "ДРОП — РИСКОВАННАЯ АЛЬТЕРНАТИВА ВЕСКУ",
          "ЗАВЕРШЕНИЕ РАУНДА", "ДЕНЬГИ: СТАВКА И БАНК", "УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ"}},
    };
    for (const Case& c : cases) {
        SetLanguage(c.lang);
        const std::string text = veskRules();
        SCOPED_TRACE(c.title);
        const auto lines = SplitLines(text);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.back(), "");  // ends with a newline
        EXPECT_EQ(lines.front(), c.title);
        // Counted in code points, because a Cyrillic letter takes two bytes in UTF-8 and byte
        // counts would make the Russian text look nearly twice as long.
        EXPECT_GE(test::CodePoints(text), 1700);
        EXPECT_LE(test::CodePoints(text), 4200);
        // After the introduction: headings in column 0 after an empty line, bodies indented by two.
        std::vector<std::string> headings;
        // Starts at 1: the title is already checked, and the heading test looks at lines[i - 1].
        for (size_t i = 1; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            EXPECT_LE(test::CodePoints(l), 70) << l;
            if (l.empty()) {
                EXPECT_TRUE(i + 1 == lines.size() || !lines[i + 1].empty()) << "double empty line at " << i;
            } else if (l[0] != ' ' && lines[i - 1].empty() && (headings.size() || l == c.headings[0])) {
                // Nothing counts as a heading until the first expected one turns up, so unindented
                // introduction paragraphs are passed over.
                headings.push_back(l);
            } else if (!headings.empty()) {
                EXPECT_EQ(l.rfind("  ", 0), 0u) << l;
            }
        }
        EXPECT_EQ(headings, c.headings);
    }
    // The language outlives this test, so Russian is put back for those that follow.
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
