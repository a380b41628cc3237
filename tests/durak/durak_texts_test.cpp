#include <gtest/gtest.h>

#include "app/rules.h"
#include "durak/durak_game.h"
#include "tui/text.h"

namespace kb {
namespace {

TEST(DurakTexts, EveryErrorHasAnEnglishTranslation) {
    for (Error e : {ErrDurakWrongPhase, ErrDurakCardNotInHand, ErrDurakInvalidThrowIn, ErrDurakInvalidDefend,
                    ErrDurakNothingToDefend, ErrDurakEmptyTable}) {
        auto it = translations().find(e);
        ASSERT_NE(it, translations().end()) << e;
        EXPECT_EQ(it->second.ru, e);
        EXPECT_NE(it->second.en, e);
    }
}

TEST(DurakRulesText, FormAndSize) {
    struct Case {
        Lang lang;
        const char* title;
        size_t lines;
        const char* controls;
    };
    for (Case tc : {Case{LangRU, "ДУРАК — правила для 2-6 игроков", 73, "УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ"},
                    Case{LangEN, "DURAK (RUSSIAN FOOL) — rules for 2-6 players", 72, "CONTROLS IN THIS VERSION"}}) {
        SetLanguage(tc.lang);
        const std::string text = durakRules();
        SetLanguage(LangRU);
        auto lines = SplitLines(text);
        EXPECT_EQ(lines.size(), tc.lines);
        EXPECT_EQ(lines.front(), tc.title);
        EXPECT_EQ(lines.back(), "") << "ends with a newline";
        EXPECT_GE(CodePoints(text), 1700);
        EXPECT_LE(CodePoints(text), 4200);
        for (const auto& l : lines) EXPECT_LE(CodePoints(l), 70) << l;
        // The controls come last.
        size_t last = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty() && lines[i][0] != ' ') last = i;
        EXPECT_EQ(lines[last], tc.controls);
    }
}

}  // namespace
}  // namespace kb
