/*
 * Checks the printed help line by line: banner and usage at fixed indexes, then one section for
 * each game of the real registry. helpLines captures the output in one language and splits it. The
 * section test walks the result with a running index, so an extra or missing line before a section
 * shows up as a mismatch there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_model.h"
#include "app/help.h"
#include "app/registry.h"
#include "tui/text.h"
#include "support/widths.h"
#include "core/i18n.h"

namespace kb {
namespace {

std::vector<std::string> helpLines(Lang lang) {
    SetLanguage(lang);
    std::ostringstream out;
    printHelp(out);
    SetLanguage(LangRU);
    return SplitLines(out.str());
}

TEST(Help, BannerSubtitleAndUsageInRussian) {
    auto lines = helpLines(LangRU);
    ASSERT_GT(lines.size(), 25u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(test::CodePoints(lines[1]), 48);
    EXPECT_EQ(test::CodePoints(lines[12]), 56);
    EXPECT_EQ(lines[13], "Консольная коллекция игр");
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "ЗАПУСК");
    EXPECT_EQ(lines[16], "  kestrelbox                открыть меню коллекции");
    EXPECT_EQ(lines[23], "  kestrelbox --help-en      показать эту справку и правила на английском");
    EXPECT_EQ(lines[24], "");
}

TEST(Help, UsageInEnglish) {
    auto lines = helpLines(LangEN);
    EXPECT_EQ(lines[13], "A console collection of card and board games");
    EXPECT_EQ(lines[15], "USAGE");
    EXPECT_EQ(lines[17], "  kestrelbox -sim           headless Vesk bot simulation (no TUI)");
    EXPECT_EQ(lines[21], "  kestrelbox -sim-1000      same, for 1000 (Thousand)");
}

TEST(Help, OneSectionPerRegisteredGameWithRulesAsWideAsTheNameInBytesPlusFour) {
    for (Lang lang : {LangRU, LangEN}) {
        auto lines = helpLines(lang);
        size_t i = 25;
        // helpLines has gone back to Russian, while Name and Rules must be read in the language of
        // the printed text.
        SetLanguage(lang);
        for (const GameEntry& g : gameRegistry()) {
            const std::string name = g.Name();
            // size() counts bytes, so a name of 5 Cyrillic letters is 10 bytes in UTF-8 and gets a
            // rule of 14 signs.
            const std::string rule(name.size() + 4, '=');
            ASSERT_LT(i + 3, lines.size());
            EXPECT_EQ(lines[i], rule);
            EXPECT_EQ(lines[i + 1], "  " + name);
            EXPECT_EQ(lines[i + 2], rule);
            EXPECT_EQ(lines[i + 3], "");
            // Rules of two lines, each ended by a newline, split into 3 pieces with the last one
            // empty, so the next section starts 4 + 3 = 7 lines on.
            i += 4 + SplitLines(g.Rules()).size();  // the rules text, then one newline
        }
        SetLanguage(LangRU);
        // the output ends with a newline, so one empty piece follows the last game
        EXPECT_EQ(i + 1, lines.size()) << "nothing after the last game";
        EXPECT_EQ(lines.back(), "");
    }
}

TEST(Help, NothingIsStyled) {
    SetLanguage(LangRU);
    std::ostringstream out;
    printHelp(out);
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace kb
