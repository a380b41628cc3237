// The form every rules document shares: its title, size, line width, final newline and the
// controls section last, in both languages, for every registered game.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/registry.h"
#include "tui/text.h"
#include "support/widths.h"
#include "core/i18n.h"

namespace kb {
namespace {

// What one game's rules must look like. The titles are beginnings of the first line, not
// necessarily the whole of it. The line counts include the empty element that SplitLines gives
// after the final newline, so they are one more than the lines of text.
struct RulesForm {
    const char* titleEN;
    const char* titleRU;
    size_t linesEN, linesRU;
    bool cardControls;  // "CONTROLS IN THIS VERSION" rather than "CONTROLS"
};

// The order is free, since rows are found by their English title. A newly registered game needs a
// row here, and a change in the length of a rules text needs its count updated.
const std::vector<RulesForm> kForms = {
    {"VESK — rules for 3-4 players", "ВЕСК (VESK) — правила для 3-4 игроков", 87, 88, true},
    {"DURAK (RUSSIAN FOOL) — rules for 2-6 players", "ДУРАК — правила для 2-6 игроков", 72, 73, true},
    {"BLACKJACK — rules for 1-6 players", "БЛЭКДЖЕК — правила для 1-6 игроков", 56, 54, true},
    {"101 — rules for 2-6 players", "101 — правила для 2-6 игроков", 56, 57, true},
    {"1000 (THOUSAND) — rules (strictly 3 players)", "1000 (ТЫСЯЧА) — правила (строго на троих игроков)", 69, 70,
     true},
    {"KLONDIKE SOLITAIRE — classic single-player game",
     "КОСЫНКА (KLONDIKE) — классический пасьянс на одного игрока", 41, 43, true},
    {"CHECKERS (RUSSIAN RULES) — against a bot", "ШАШКИ (RUSSIAN CHECKERS) — против бота", 49, 49, false},
    {"CHESS — against a bot", "ШАХМАТЫ (CHESS) — против бота", 62, 62, false},
    {"CORPSE-STARCH BOX", "ТРУПНЫЕ БАТОНЧИКИ (CORPSE-STARCH BOX)", 43, 43, false},
    {"GO — against a bot", "ГО (GO) — против бота", 65, 66, false},
    {"MINESWEEPER", "САПЁР (MINESWEEPER)", 54, 54, false},
    {"WAYFARER", "СТРАННИК (WAYFARER)", 90, 90, false},
};

// Rules() answers in the current language, so that is set just for the call and then put back to
// Russian.
std::string rulesIn(const GameEntry& g, Lang lang) {
    SetLanguage(lang);
    std::string text = g.Rules();
    SetLanguage(LangRU);
    return text;
}

// Finds the row whose English title begins the text, or null when there is none. The pointer leads
// into kForms, which lives as long as the program.
const RulesForm* formOf(const std::string& englishText) {
    for (const auto& f : kForms)
        if (englishText.rfind(f.titleEN, 0) == 0) return &f;
    return nullptr;
}

void expectForm(const std::string& text, const char* title, size_t lineCount, const char* controls) {
    const auto lines = SplitLines(text);
    EXPECT_EQ(lines.size(), lineCount) << title;
    EXPECT_EQ(lines.front().rfind(title, 0), 0u) << lines.front();
    EXPECT_EQ(lines.back(), "") << title << ": ends with a newline";
    // Lengths are in code points, so a Cyrillic letter, two bytes in UTF-8, counts as one and both
    // languages share the same limits.
    EXPECT_GE(test::CodePoints(text), 1700) << title;
    EXPECT_LE(test::CodePoints(text), 4200) << title;
    for (const auto& l : lines) EXPECT_LE(test::CodePoints(l), 70) << title << ": " << l;
    // A heading is a non-empty line that does not start with a space. The search starts at 1 to
    // pass over the title, and the last heading found must be the one for the controls.
    size_t lastHeading = 0;
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty() && lines[i][0] != ' ') lastHeading = i;
    EXPECT_EQ(lines[lastHeading], controls) << title << ": the controls come last";
}

TEST(RulesDocuments, EveryRegisteredGameFollowsTheSharedForm) {
    // With an empty registry the loop below would pass without checking anything.
    ASSERT_FALSE(gameRegistry().empty());
    for (const GameEntry& g : gameRegistry()) {
        const std::string en = rulesIn(g, LangEN);
        const RulesForm* form = formOf(en);
        ASSERT_NE(form, nullptr) << "unknown rules title: " << SplitLines(en).front();
        expectForm(en, form->titleEN, form->linesEN,
                   form->cardControls ? "CONTROLS IN THIS VERSION" : "CONTROLS");
        expectForm(rulesIn(g, LangRU), form->titleRU, form->linesRU,
                   form->cardControls ? "УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ" : "УПРАВЛЕНИЕ");
    }
}

TEST(RulesDocuments, TheViewerShowsMoreThanOnePageOfEveryDocumentAt24Rows) {
    // The viewer shows 20 lines of text on a terminal of 24 rows.
    for (const GameEntry& g : gameRegistry())
        for (Lang lang : {LangRU, LangEN}) EXPECT_GT(SplitLines(rulesIn(g, lang)).size(), 20u);
}

}  // namespace
}  // namespace kb
