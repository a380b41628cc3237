/*
 * Holds the state changes and the drawing of the setup screens shown before a game. A
 * new...Settings function fills the option lists, a ...Key function turns one key into a cursor or
 * value change, and a ...View function draws the result without changing it. Key functions start
 * nothing themselves: they return a SetupAction and leave quitting, going back or starting to the
 * caller. Values are stored mostly as indices into option lists, and clamping on every change
 * keeps those indices valid for the views.
 */
#include "app/setup_screens.h"

#include <algorithm>

#include "core/i18n.h"
#include "core/styles.h"

namespace kb {

// Row order is both the order on screen and the meaning of levelIdx, so moving a row changes what
// a stored index selects.
const std::vector<levelRow> checkersLevels = {
    {"checkerslvl.easy", CheckersDifficultyEasy, "checkerslvl.easy_desc"},
    {"checkerslvl.hard", CheckersDifficultyHard, "checkerslvl.hard_desc"},
};
// Reuses the checkers labels and descriptions; only the difficulty values are chess's own.
const std::vector<levelRow> chessLevels = {
    {"checkerslvl.easy", ChessDifficultyEasy, "checkerslvl.easy_desc"},
    {"checkerslvl.hard", ChessDifficultyHard, "checkerslvl.hard_desc"},
};
// The numbers are passed on as the level, apart from the row's position, though here the two
// agree.
const std::vector<goLevelRow> goDifficultyLevels = {
    {"gosettings.level.easy", 0},
    {"gosettings.level.medium", 1},
    {"gosettings.level.hard", 2},
};
// Columns are label, width, height and mines: the last row is 30 wide, 16 high, with 99 mines.
const std::vector<minesweeperPreset> minesweeperPresets = {
    {"mssettings.beginner", 9, 9, 10},
    {"mssettings.intermediate", 16, 16, 40},
    {"mssettings.expert", 30, 16, 99},
};

namespace {

// Values never wrap: every change clamps to the list.
void step(int& idx, int delta, int count) { idx = std::clamp(idx + delta, 0, std::max(0, count - 1)); }

// Shared key map of the screens with several fields ("field up/down" and "value -/+").
SetupAction fieldKeys(int& fieldCursor, int lastField, const std::string& key, auto&& cycle) {
    // These three keys leave before any field is touched, so the caller gets the settings exactly
    // as last shown.
    if (key == "ctrl+c") return SetupAction::Quit;
    if (key == "q" || key == "esc") return SetupAction::Back;
    if (key == "enter") return SetupAction::Start;
    if (key == "k" || key == "up") {
        // The cursor stops at the first and last field instead of wrapping round.
        if (fieldCursor > 0) --fieldCursor;
    } else if (key == "j" || key == "down") {
        if (fieldCursor < lastField) ++fieldCursor;
    } else if (key == "h" || key == "left") {
        cycle(-1);
    } else if (key == "l" || key == "right") {
        cycle(+1);
    }
    return SetupAction::None;
}

// Level and preset lists: "up"/"k"/"h"/"left" is the previous row, the others the next.
SetupAction listKeys(const std::string& key, auto&& cycle) {
    if (key == "ctrl+c") return SetupAction::Quit;
    if (key == "q" || key == "esc") return SetupAction::Back;
    if (key == "enter") return SetupAction::Start;
    // A key equals at most one of these names, so the two tests cannot both fire.
    if (key == "k" || key == "h" || key == "up" || key == "left") cycle(-1);
    if (key == "j" || key == "l" || key == "down" || key == "right") cycle(+1);
    return SetupAction::None;
}

std::string titleLines(const char* titleKey, const std::string& gameName) {
    return menuTitleStyle.Render(Sprintf("=== %s: %s ===", T(titleKey), gameName)) + "\n\n";
}

// A selectable row: "> " and the text in the cursor style, or two spaces and the plain text.
std::string row(const std::string& text, bool selected) {
    if (selected) return menuCursorStyle.Render("> " + text) + "\n";
    return "  " + menuItemStyle.Render(text) + "\n";
}

std::string hint(const char* key) { return menuHintStyle.Render(T(key)) + "\n"; }

}  // namespace

// Index 1 preselects the second option: capital 100 and ante 5. multiplierIdx keeps the default of
// its struct.
stakeSettings newStakeSettings(int gameIdx) {
    stakeSettings s;
    s.capitalOptions = {50, 100, 200, 500, 1000};
    s.anteOptions = {1, 5, 10, 20, 50};
    s.multiplierOptions = {2, 3, 4};
    s.capitalIdx = 1;
    s.anteIdx = 1;
    s.gameIdx = gameIdx;
    return s;
}

// The field numbers follow the row order in stakeView; reordering rows there means changing them
// here too.
void stakeSettings::cycle(int delta) {
    if (fieldCursor == 0) step(capitalIdx, delta, int(capitalOptions.size()));
    if (fieldCursor == 1) step(anteIdx, delta, int(anteOptions.size()));
    if (fieldCursor == 2) step(multiplierIdx, delta, int(multiplierOptions.size()));
}

// The count includes the person playing, so 2 to 6 players means 1 to 5 bots.
void playerCountSettings::cycle(int delta) { count = std::clamp(count + delta, 2, 6); }

// Starts at capital 100 and bet 10, the second entry of each list.
blackjackSettings newBlackjackSettings(int gameIdx) {
    blackjackSettings s;
    s.capitalOptions = {50, 100, 200, 500, 1000};
    s.betOptions = {5, 10, 25, 50, 100};
    s.capitalIdx = 1;
    s.betIdx = 1;
    s.gameIdx = gameIdx;
    return s;
}

void blackjackSettings::cycle(int delta) {
    // Unlike playerCountSettings, one player is allowed here; blackjackView has a separate text
    // for it.
    if (fieldCursor == 0) playerCount = std::clamp(playerCount + delta, 1, 6);
    if (fieldCursor == 1) step(capitalIdx, delta, int(capitalOptions.size()));
    if (fieldCursor == 2) step(betIdx, delta, int(betOptions.size()));
}

void checkersSettings::cycle(int delta) { step(levelIdx, delta, int(checkersLevels.size())); }
void chessSettings::cycle(int delta) { step(levelIdx, delta, int(chessLevels.size())); }

goSettings newGoSettings(int gameIdx) {
    goSettings s;
    s.sizeOptions = {9, 13, 19};
    s.gameIdx = gameIdx;
    return s;
}

void goSettings::cycle(int delta) {
    if (fieldCursor == 0) step(sizeIdx, delta, int(sizeOptions.size()));
    if (fieldCursor == 1) step(difficultyIdx, delta, int(goDifficultyLevels.size()));
}

void minesweeperSettings::cycle(int delta) { step(presetIdx, delta, int(minesweeperPresets.size())); }

// The 2 is the index of the last field, not the number of fields: three rows, numbered 0 to 2.
SetupAction stakeKey(stakeSettings& s, const std::string& key) {
    return fieldKeys(s.fieldCursor, 2, key, [&](int d) { s.cycle(d); });
}
SetupAction blackjackKey(blackjackSettings& s, const std::string& key) {
    return fieldKeys(s.fieldCursor, 2, key, [&](int d) { s.cycle(d); });
}
// Only two fields here, size and difficulty, so the last index is 1.
SetupAction goKey(goSettings& s, const std::string& key) {
    return fieldKeys(s.fieldCursor, 1, key, [&](int d) { s.cycle(d); });
}

SetupAction playerCountKey(playerCountSettings& s, const std::string& key) {
    if (key == "ctrl+c") return SetupAction::Quit;
    if (key == "q" || key == "esc") return SetupAction::Back;
    if (key == "enter") return SetupAction::Start;
    // Here "up" and "k" raise the count.
    if (key == "h" || key == "j" || key == "down" || key == "left") s.cycle(-1);
    // Vertical keys work the other way round from listKeys, where "up" means the previous row.
    if (key == "k" || key == "l" || key == "up" || key == "right") s.cycle(+1);
    return SetupAction::None;
}

SetupAction checkersKey(checkersSettings& s, const std::string& key) {
    return listKeys(key, [&](int d) { s.cycle(d); });
}
SetupAction chessKey(chessSettings& s, const std::string& key) {
    return listKeys(key, [&](int d) { s.cycle(d); });
}
SetupAction minesweeperKey(minesweeperSettings& s, const std::string& key) {
    return listKeys(key, [&](int d) { s.cycle(d); });
}

std::string stakeView(const stakeSettings& s, const std::string& gameName) {
    std::string out = titleLines("stake.title", gameName);
    const std::string values[3] = {Sprintf("%d", s.capital()), Sprintf("%d", s.ante()),
                                   Sprintf("×%d", s.multiplier())};
    const char* labels[3] = {"stake.capital", "stake.ante", "stake.vesk_mult"};
    // The loop index doubles as the field number, so the highlighted row is the one cycle()
    // changes.
    for (int i = 0; i < 3; ++i) out += row(Sprintf("%-28s  ← %s →", T(labels[i]), values[i]), s.fieldCursor == i);
    // The pot shown is four antes. An ante of 5 gives 20, and with multiplier 2 the line ends in
    // ×2 = 40.
    const int64_t pot = s.ante() * 4;
    out += "\n";
    out += menuDescStyle.Render(Sprintf("%s: %d.  %s: ×%d = %d.", T("stake.pot_info"), pot, T("stake.vesk_win"),
                                        s.multiplier(), pot * s.multiplier())) + "\n";
    out += "\n" + hint("stake.hint");
    return out;
}

std::string playerCountView(const playerCountSettings& s, const std::string& gameName) {
    std::string out = titleLines("playercount.title", gameName);
    // The single value is always the active one, so it takes the cursor style directly instead of
    // going through row().
    out += menuCursorStyle.Render(Sprintf("  ← %d %s →", s.count, T("playercount.line"))) + "\n";
    out += "\n" + menuDescStyle.Render(Tf("playercount.bots", s.count - 1)) + "\n";
    out += "\n" + hint("playercount.hint");
    return out;
}

std::string blackjackView(const blackjackSettings& s, const std::string& gameName) {
    std::string out = titleLines("bjsettings.title", gameName);
    const char* labels[3] = {"bjsettings.players", "bjsettings.capital", "bjsettings.bet"};
    const int64_t values[3] = {s.playerCount, s.capital(), s.bet()};
    for (int i = 0; i < 3; ++i)
        out += row(Sprintf("%-30s  ← %s →", T(labels[i]), Sprintf("%d", values[i])), s.fieldCursor == i);
    // The count includes the person playing: 1 shows the solo text, 3 reports 2 others.
    std::string desc = s.playerCount <= 1 ? T("bjsettings.solo") : Tf("bjsettings.multi", s.playerCount - 1);
    out += "\n" + menuDescStyle.Render(desc) + "\n";
    out += "\n" + hint("bjsettings.hint");
    return out;
}

// Shared by checkers and chess, including the title and hint keys; the game name passed in is what
// sets the two titles apart.
static std::string levelView(const std::vector<levelRow>& levels, int levelIdx, const std::string& gameName) {
    std::string out = titleLines("checkerslvl.title", gameName);
    for (size_t i = 0; i < levels.size(); ++i)
        out += row(Sprintf("%s (%s)", T(levels[i].LabelKey), T(levels[i].DescKey)), int(i) == levelIdx);
    out += "\n" + hint("checkerslvl.hint");
    return out;
}

std::string checkersView(const checkersSettings& s, const std::string& gameName) {
    return levelView(checkersLevels, s.levelIdx, gameName);
}
std::string chessView(const chessSettings& s, const std::string& gameName) {
    return levelView(chessLevels, s.levelIdx, gameName);
}

std::string goView(const goSettings& s, const std::string& gameName) {
    std::string out = titleLines("gosettings.title", gameName);
    out += row(Sprintf("%-30s  ← %s →", T("gosettings.boardsize"), Sprintf("%dx%d", s.size(), s.size())),
               s.fieldCursor == 0);
    // The index is used without a bounds check, relying on step() to keep it inside the list.
    out += row(Sprintf("%-30s  ← %s →", T("gosettings.difficulty"),
                       T(goDifficultyLevels[size_t(s.difficultyIdx)].LabelKey)),
               s.fieldCursor == 1);
    out += "\n" + hint("gosettings.hint");
    return out;
}

std::string minesweeperView(const minesweeperSettings& s, const std::string& gameName) {
    std::string out = titleLines("mssettings.title", gameName);
    for (size_t i = 0; i < minesweeperPresets.size(); ++i) {
        const auto& p = minesweeperPresets[i];
        // Width comes before height, so the expert row reads 30x16.
        out += row(Sprintf("%s — %dx%d, %d 💣", T(p.LabelKey), p.Width, p.Height, p.Mines), int(i) == s.presetIdx);
    }
    out += "\n" + hint("mssettings.hint");
    return out;
}

}  // namespace kb
