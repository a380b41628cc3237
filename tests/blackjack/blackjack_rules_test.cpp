/*
 * Holds the blackjack rules text to a fixed shape in English and Russian: title, line count,
 * overall length, line width and the order of its headings. Lengths are in code points, because a
 * Cyrillic letter takes two bytes in UTF-8.
 */
#include <gtest/gtest.h>

#include "app/i18n.h"
#include "app/rules.h"
#include "tui/text.h"

namespace kb {
namespace {

TEST(BlackjackRules, FormInBothLanguages) {
    struct Case {
        Lang lang;
        const char* title;
        // Includes the empty piece that follows the final newline.
        size_t lines;
        std::vector<const char*> headings;
    };
    const Case cases[] = {
        {LangEN, "BLACKJACK — rules for 1-6 players", 56,
         {"GOAL", "CARD VALUES", "SETUP AND BETTING", "PLAYER'S TURN", "DEALER'S TURN", "PAYOUTS",
          "CONTROLS IN THIS VERSION"}},
        {LangRU, "БЛЭКДЖЕК — правила для 1-6 игроков", 54,
         {"ЦЕЛЬ", "ОЧКИ КАРТ", "ПОДГОТОВКА И СТАВКА", "ХОД ИГРОКА", "ХОД ДИЛЕРА", "ВЫПЛАТЫ",
          "УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ"}},
    };
    for (const Case& c : cases) {
        SetLanguage(c.lang);
        const std::string text = blackjackRules();
        const auto lines = SplitLines(text);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.front(), c.title);
        EXPECT_EQ(lines.back(), "");  // ends with a newline
        const int chars = CodePoints(text);
        EXPECT_GE(chars, 1700);
        EXPECT_LE(chars, 4200);
        std::vector<std::string> headings;
        // Starts at 1 because the heading check reads the previous line; the title is therefore
        // not collected as a heading.
        for (size_t i = 1; i < lines.size(); ++i) {
            EXPECT_LE(CodePoints(lines[i]), 70) << lines[i];
            // A heading starts in column 0 after an empty line; bodies are indented by two.
            if (!lines[i].empty() && lines[i][0] != ' ' && lines[i - 1].empty() && lines[i].find_first_of(".:") == std::string::npos)
                headings.push_back(lines[i]);
        }
        EXPECT_EQ(headings, std::vector<std::string>(c.headings.begin(), c.headings.end()));
    }
    // The language is shared by the whole process, so it's put back for later tests.
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
