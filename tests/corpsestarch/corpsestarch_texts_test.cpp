#include <gtest/gtest.h>

#include "app/i18n.h"
#include "app/rules.h"
#include "corpsestarch/corpsestarch_game.h"
#include "corpsestarch/corpsestarch_save.h"
#include "tui/text.h"

namespace kb {
namespace {

TEST(CorpseStarchTexts, EveryKeyHasBothLanguages) {
    std::vector<std::string> keys = {"corpsestarch.title", "corpsestarch.hint", "corpsestarch.log.title",
                                     "corpsestarch.log.mission_done", "corpsestarch.msg.welcome_back"};
    for (const auto& d : corpseStarchServitorDefs) keys.push_back(d.NameKey);
    for (const auto& d : corpseStarchMissionDefs) keys.push_back(d.NameKey);
    for (int o = 0; o < 4; ++o) keys.push_back(corpseStarchDipKey(CorpseStarchDipOutcome(o)));
    for (Error e : {ErrCorpseStarchNoConfigDir, ErrCorpseStarchUnreadable, ErrCorpseStarchDamaged,
                    ErrCorpseStarchWriteFailed})
        keys.push_back(e);
    for (const auto& k : keys) {
        auto it = translations().find(k);
        ASSERT_NE(it, translations().end()) << k;
        EXPECT_FALSE(it->second.en.empty()) << k;
        EXPECT_NE(it->second.ru, it->second.en) << k;
    }
}

TEST(CorpseStarchRulesText, FormAndSize) {
    struct Case {
        Lang lang;
        const char* title;
        const char* controls;
    };
    for (Case tc : {Case{LangRU, "ТРУПНЫЕ БАТОНЧИКИ (CORPSE-STARCH BOX)", "УПРАВЛЕНИЕ"},
                    Case{LangEN, "CORPSE-STARCH BOX", "CONTROLS"}}) {
        SetLanguage(tc.lang);
        const std::string text = corpseStarchRules();
        SetLanguage(LangRU);
        auto lines = SplitLines(text);
        EXPECT_EQ(lines.size(), 43u);
        EXPECT_EQ(lines.front().rfind(std::string(tc.title) + " — ", 0), 0u) << lines.front();
        EXPECT_EQ(lines.back(), "") << "ends with a newline";
        EXPECT_GE(CodePoints(text), 1700);
        EXPECT_LE(CodePoints(text), 4200);
        for (const auto& l : lines) EXPECT_LE(CodePoints(l), 70) << l;
        size_t last = 0;
        for (size_t i = 0; i < lines.size(); ++i)
            if (!lines[i].empty() && lines[i][0] != ' ') last = i;
        EXPECT_EQ(lines[last], tc.controls);
        EXPECT_NE(text.find("~/.config/kestrelbox/corpsestarch_save.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace kb
