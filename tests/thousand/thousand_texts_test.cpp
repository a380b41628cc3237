#include <gtest/gtest.h>

#include "app/rules.h"
#include "thousand/thousand_game.h"
#include "tui/text.h"

namespace kb {
namespace {

TEST(ThousandTexts, EveryErrorHasAnEnglishTranslation) {
    for (Error e : {ErrThousandWrongPhase, ErrThousandBidTooLow, ErrThousandBidTooHigh, ErrThousandMustBid,
                    ErrThousandAlreadyDiscarded, ErrThousandCardNotInHand, ErrThousandInvalidFollow}) {
        auto it = translations().find(e);
        ASSERT_NE(it, translations().end()) << e;
        EXPECT_EQ(it->second.ru, e);
        EXPECT_NE(it->second.en, e);
    }
}

TEST(ThousandTexts, ScreenKeysExistInBothLanguages) {
    int found = 0;
    for (const auto& [key, entry] : translations()) {
        if (key.rfind("thousand.", 0) != 0) continue;
        ++found;
        EXPECT_FALSE(entry.ru.empty()) << key;
        EXPECT_FALSE(entry.en.empty()) << key;
    }
    EXPECT_EQ(found, 28);
}

TEST(ThousandRulesText, FormAndSize) {
    struct Case {
        Lang lang;
        const char* title;
        size_t lines;
        const char* controls;
    };
    for (Case tc : {Case{LangRU, "1000 (ТЫСЯЧА) — правила (строго на троих игроков)", 70, "УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ"},
                    Case{LangEN, "1000 (THOUSAND) — rules (strictly 3 players)", 69, "CONTROLS IN THIS VERSION"}}) {
        SetLanguage(tc.lang);
        const std::string text = thousandRules();
        SetLanguage(LangRU);
        auto lines = SplitLines(text);
        EXPECT_EQ(lines.size(), tc.lines);
        EXPECT_EQ(lines.front(), tc.title);
        EXPECT_EQ(lines.back(), "") << "ends with a newline";
        EXPECT_GE(CodePoints(text), 1700);
        EXPECT_LE(CodePoints(text), 4200);
        for (const auto& l : lines) EXPECT_LE(CodePoints(l), 70) << l;
        size_t last = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty() && lines[i][0] != ' ') last = i;
        EXPECT_EQ(lines[last], tc.controls);
    }
}

}  // namespace
}  // namespace kb
