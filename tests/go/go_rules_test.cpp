// The rules document's form: its line count in each language and the 70-column limit.
#include <gtest/gtest.h>

#include "app/i18n.h"
#include "app/rules.h"
#include "tui/text.h"

namespace kb {
namespace {

TEST(GoRules, FormInBothLanguages) {
    const struct {
        Lang lang;
        size_t lines;
        const char* title;
    } cases[] = {{LangEN, 65, "GO — against a bot"}, {LangRU, 66, "ГО (GO) — против бота"}};
    for (const auto& c : cases) {
        SetLanguage(c.lang);
        const std::string text = goRules();
        const std::vector<std::string> lines = SplitLines(text);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.front(), c.title);
        EXPECT_EQ(text.back(), '\n');
        for (const std::string& l : lines) EXPECT_LE(CodePoints(l), 70) << l;
        EXPECT_GE(CodePoints(text), 1700);
        EXPECT_LE(CodePoints(text), 4200);
    }
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
