/*
 * Turns key, size and timer messages into changes of one state value and the fields behind it, and
 * draws the screen that value selects. Update passes a message to the handler of the current
 * state, and View picks the matching drawing method. From the menu, chooseGame opens a setup
 * screen or starts the game at once; startFromSetup later hands the chosen settings to the game's
 * factory, and both ways end in startGame. A running game takes over the messages, apart from the
 * quit and log keys. Scroll positions are brought into range on keys and resizes, because drawing
 * is const and leaves them as they are.
 */
#include "app/app_model.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/styles.h"
#include "tui/fit.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {

// The last row has no newline, which asciiBannerLines relies on. Height and width are both
// measured from this text, so an edited banner changes the menu's layout without other constants
// to adjust.
const char* const asciiBanner =
    "\n"
    "█   █  ██████  █████ ██████ █████  ██████ █     \n"
    "█  █   █      █        █    █    █ █      █     \n"
    "███    █████   ████    █    █████  █████  █     \n"
    "█  █   █           █   █    █  █   █      █     \n"
    "█   █  █           █   █    █   █  █      █     \n"
    "█    █ ██████ █████    █    █    █ ██████ ██████\n"
    "██████████████        ████████████      ████        ████\n"
    "████        ████    ████        ████      ████    ████  \n"
    "██████████████      ████        ████        ████████    \n"
    "████        ████    ████        ████        ████████    \n"
    "████        ████    ████        ████      ████    ████  \n"
    "██████████████        ████████████      ████        ████";

// Counts newlines and adds one for the unterminated last row: 12 newlines give 13 lines.
int asciiBannerLines() { return int(std::count(asciiBanner, asciiBanner + std::char_traits<char>::length(asciiBanner), '\n')) + 1; }

// Measures in terminal columns rather than bytes, since a block character takes three bytes in
// UTF-8 and a byte count would make the banner look far too wide for most terminals.
int asciiBannerWidth() {
    int w = 0;
    for (const auto& line : SplitLines(asciiBanner)) w = std::max(w, Columns(line));
    return w;
}

// Moves the window just far enough to hold the cursor, then limits it to the list. With 8 visible
// of 16 and scroll 0, cursor 9 gives 9 - 8 + 1 = 2, so items 2 to 9 show.
int clampWindowScroll(int cursor, int scroll, int visibleCount, int total) {
    if (visibleCount <= 0) return 0;
    if (cursor < scroll) scroll = cursor;
    if (cursor >= scroll + visibleCount) scroll = cursor - visibleCount + 1;
    // The lower bound of 0 covers a list shorter than the window; a negative maximum would break
    // std::clamp, which needs its low bound not above its high one.
    int maxScroll = std::max(0, total - visibleCount);
    return std::clamp(scroll, 0, maxScroll);
}

// games_ is a reference, so a list passed in must outlive the model. The games come first in
// options, in list order, and each keeps its index into games_, which the setup screens carry on
// to the factory call.
AppModel::AppModel(const std::vector<GameEntry>* games) : games_(games ? *games : gameRegistry()) {
    for (size_t i = 0; i < games_.size(); ++i) options.push_back({"game", int(i)});
    options.push_back({"rules", 0});
    options.push_back({"language", 0});
    options.push_back({"quit", 0});
    langCursor = currentLang();
}

std::unique_ptr<AppModel> NewAppModel() { return std::make_unique<AppModel>(); }

int AppModel::menuBannerLineCount() const { return menuUsesCompactBanner() ? 1 : asciiBannerLines(); }

// Counts two rows per item, a label and a one-row description, with 6 rows set aside besides the
// banner. At 24 rows the banner is compact, so (24 - 1 - 6) / 2 = 8 items. Longer descriptions are
// dealt with in viewMenu. At least 1 is returned, so the cursor's item has a place on a tiny
// terminal.
int AppModel::menuVisibleItems() const {
    int n = (termHeight - menuBannerLineCount() - 6) / 2;
    return n <= 0 ? 1 : n;
}

int AppModel::rulesMenuVisibleItems() const {
    int n = termHeight - 6;
    return n <= 0 ? 1 : n;
}

int AppModel::rulesTotalLines() const { return int(rulesLines().size()); }
// The title, an empty line and the hint around the page; a hint wrapped onto more than two
// rows takes its extra rows from the page.
int AppModel::rulesVisibleLines() const { return std::max(3, termHeight - 4 - std::max(0, rulesHintRows() - 2)); }
// A document of 100 lines with 20 visible scrolls to 80 at most; one that fits on the page gives
// 0, which keeps the range in clampRulesScroll valid.
int AppModel::rulesMaxScroll() const { return std::max(0, rulesTotalLines() - rulesVisibleLines()); }
void AppModel::clampRulesScroll() { rulesScroll = std::clamp(rulesScroll, 0, rulesMaxScroll()); }

// Sets the flag as well as returning the command, so that a frame drawn after this shows the
// farewell text instead of the last screen.
Cmd AppModel::quit() {
    quitting = true;
    return Cmd::Quit();
}

Cmd AppModel::Update(const Msg& msg) {
    if (msg.isSize()) {
        termWidth = msg.width;
        termHeight = msg.height;
        // The order matters: the document is wrapped for the new width before clampRulesScroll
        // reads its line count and hint rows. The old scroll could otherwise be checked against
        // the previous layout.
        layOutRules();
        menuScroll = clampWindowScroll(cursor, menuScroll, menuVisibleItems(), int(options.size()));
        rulesMenuScroll = clampWindowScroll(rulesCursor, rulesMenuScroll, rulesMenuVisibleItems(), int(games_.size()));
        clampRulesScroll();
        // The remembered log column belongs to the old width, and it only moves right, so it has
        // to start afresh here.
        logBeside_ = LogBeside{};
        if (activeGame) activeGame->setTerminalSize(termWidth, termHeight);
        // A resize goes to the game directly, without updatePlaying, so it arrives even while the
        // log screen covers the game.
        if (state == statePlaying && activeGame) return activeGame->Update(msg);
        return Cmd::None();
    }
    if (state == statePlaying) return updatePlaying(msg);
    if (!msg.isKey()) return Cmd::None();  // e.g. a stale timer of a game that was left
    switch (state) {
        case stateLanguage: return updateLanguage(msg.key);
        case stateRulesMenu: return updateRulesMenu(msg.key);
        case stateRules: return updateRules(msg.key);
        // Setup states are listed here and in View, updateSetup, startFromSetup and viewSetup. A
        // new one left out of this switch would have its keys handled by the main menu.
        case stateSettings:
        case statePlayerCount:
        case stateBlackjackSettings:
        case stateCheckersSettings:
        case stateChessSettings:
        case stateGoSettings:
        case stateMinesweeperSettings: return updateSetup(msg.key);
        default: return updateMenu(msg.key);
    }
}

// Row 0 is Russian and row 1 English, as drawn in viewLanguage. The language changes only on
// enter; menuLayout notices the change by itself and rebuilds its texts.
Cmd AppModel::updateLanguage(const std::string& key) {
    if (key == "j" || key == "down") {
        if (langCursor <= 0) langCursor = 1;
    } else if (key == "k" || key == "up") {
        if (langCursor > 0) --langCursor;
    } else if (key == "enter") {
        SetLanguage(langCursor == 1 ? LangEN : LangRU);
        state = stateMenu;
    } else if (key == "ctrl+c") {
        return quit();
    }
    return Cmd::None();
}

Cmd AppModel::updateMenu(const std::string& key) {
    const int total = int(options.size());
    if (key == "j" || key == "down" || key == "k" || key == "up") {
        if ((key == "j" || key == "down") && cursor < total - 1) ++cursor;
        if ((key == "k" || key == "up") && cursor > 0) --cursor;
        // The scroll follows the cursor right after it moves, as viewMenu reads menuScroll but
        // cannot correct it. The cursor stops at both ends of the list instead of wrapping round.
        menuScroll = clampWindowScroll(cursor, menuScroll, menuVisibleItems(), total);
        return Cmd::None();
    }
    if (key == "q" || key == "ctrl+c") return quit();
    if (key != "enter" || cursor < 0 || cursor >= total) return Cmd::None();
    const menuOption& opt = options[size_t(cursor)];
    if (opt.kind == "game") return chooseGame(opt.gameIdx);
    if (opt.kind == "rules") {
        rulesCursor = 0;
        rulesMenuScroll = 0;
        state = stateRulesMenu;
    } else if (opt.kind == "language") {
        // Puts the cursor back on the language in use, as it may have been moved earlier without
        // being confirmed.
        langCursor = currentLang();
        state = stateLanguage;
    } else if (opt.kind == "quit") {
        return quit();
    }
    return Cmd::None();
}

// The first flag that is set decides the screen, so an entry needs just one. Settings are created
// anew on each visit, which drops earlier choices and records idx for startFromSetup. An entry
// with no flag starts through New, and one without either leaves the menu as it is.
Cmd AppModel::chooseGame(int idx) {
    const GameEntry& e = games_[size_t(idx)];
    if (e.UsesStakes) {
        settings = newStakeSettings(idx);
        state = stateSettings;
    } else if (e.UsesPlayerCount) {
        playerCount = playerCountSettings{4, idx};
        state = statePlayerCount;
    } else if (e.UsesBlackjackSettings) {
        blackjack = newBlackjackSettings(idx);
        state = stateBlackjackSettings;
    } else if (e.UsesCheckersSettings) {
        checkers = checkersSettings{0, idx};
        state = stateCheckersSettings;
    } else if (e.UsesChessSettings) {
        chess = chessSettings{0, idx};
        state = stateChessSettings;
    } else if (e.UsesGoSettings) {
        goSetup = newGoSettings(idx);
        state = stateGoSettings;
    } else if (e.UsesMinesweeperSettings) {
        minesweeper = minesweeperSettings{0, idx};
        state = stateMinesweeperSettings;
    } else if (e.New) {
        return startGame(e.New());
    }
    return Cmd::None();
}

// Takes ownership of the game and replaces the previous one. A null game changes nothing, so the
// user stays on the screen that asked for it. The size is set before Init, and both log states are
// cleared so that nothing from an earlier game carries over.
Cmd AppModel::startGame(std::unique_ptr<GameScreen> game) {
    if (!game) return Cmd::None();
    activeGame = std::move(game);
    activeGame->setTerminalSize(termWidth, termHeight);  // so its first frame fits the window
    state = statePlaying;
    logScreen_ = LogScreen{};
    logBeside_ = LogBeside{};
    return activeGame->Init();
}

Cmd AppModel::updateRulesMenu(const std::string& key) {
    const int total = int(games_.size());
    if (key == "j" || key == "down" || key == "k" || key == "up") {
        if ((key == "j" || key == "down") && rulesCursor < total - 1) ++rulesCursor;
        if ((key == "k" || key == "up") && rulesCursor > 0) --rulesCursor;
        rulesMenuScroll = clampWindowScroll(rulesCursor, rulesMenuScroll, rulesMenuVisibleItems(), total);
    } else if (key == "enter" && rulesCursor >= 0 && rulesCursor < total) {
        // The text is fetched in the current language on opening. It must be set before
        // layOutRules, which wraps it, and the scroll returns to the top because it may come from
        // another document.
        rulesText = games_[size_t(rulesCursor)].Rules();
        layOutRules();
        rulesScroll = 0;
        state = stateRules;
    } else if (key == "q" || key == "esc") {
        state = stateMenu;
    } else if (key == "ctrl+c") {
        return quit();
    }
    return Cmd::None();
}

// Keys change the scroll without checking its range; the clamp at the end does that for all of
// them. With a maximum of 80, a 20-line page down from 75 gives 95 and ends at 80.
Cmd AppModel::updateRules(const std::string& key) {
    if (key == "k" || key == "up") rulesScroll -= 1;
    else if (key == "j" || key == "down") rulesScroll += 1;
    else if (key == "b" || key == "pgup") rulesScroll -= rulesVisibleLines();
    else if (key == "f" || key == " " || key == "pgdown") rulesScroll += rulesVisibleLines();
    else if (key == "g" || key == "home") rulesScroll = 0;
    else if (key == "G" || key == "end") rulesScroll = rulesMaxScroll();
    else if (key == "q" || key == "esc") state = stateRulesMenu;
    else if (key == "ctrl+c") return quit();
    clampRulesScroll();
    return Cmd::None();
}

// The key function of the current screen reports an action, and only that action can change the
// state here. Ordinary edits come back as None and are simply redrawn.
Cmd AppModel::updateSetup(const std::string& key) {
    SetupAction a = SetupAction::None;
    switch (state) {
        case stateSettings: a = stakeKey(settings, key); break;
        case statePlayerCount: a = playerCountKey(playerCount, key); break;
        case stateBlackjackSettings: a = blackjackKey(blackjack, key); break;
        case stateCheckersSettings: a = checkersKey(checkers, key); break;
        case stateChessSettings: a = chessKey(chess, key); break;
        case stateGoSettings: a = goKey(goSetup, key); break;
        case stateMinesweeperSettings: a = minesweeperKey(minesweeper, key); break;
        default: break;
    }
    switch (a) {
        case SetupAction::Quit: return quit();
        // Back leaves the menu's cursor and scroll untouched, so the user returns to the game just
        // chosen.
        case SetupAction::Back: state = stateMenu; return Cmd::None();
        case SetupAction::Start: return startFromSetup();
        case SetupAction::None: break;
    }
    return Cmd::None();
}

// Reads the settings that belong to the current state and calls the factory matching the flag
// tested in chooseGame. The state is still the setup state at this point; startGame changes it
// once it has a game.
Cmd AppModel::startFromSetup() {
    switch (state) {
        case stateSettings: {
            const GameEntry& e = games_[size_t(settings.gameIdx)];
            return startGame(e.NewWithStakes(settings.capital(), settings.ante(), settings.multiplier()));
        }
        case statePlayerCount:
            return startGame(games_[size_t(playerCount.gameIdx)].NewWithPlayerCount(playerCount.count));
        case stateBlackjackSettings:
            return startGame(games_[size_t(blackjack.gameIdx)].NewBlackjackWithSettings(
                blackjack.playerCount, blackjack.capital(), blackjack.bet()));
        case stateCheckersSettings:
            // The setup screen stores a position in the level table, while the factory takes that
            // level's Depth.
            return startGame(games_[size_t(checkers.gameIdx)].NewCheckersWithDifficulty(
                checkersLevels[size_t(checkers.levelIdx)].Depth));
        case stateChessSettings:
            return startGame(
                games_[size_t(chess.gameIdx)].NewChessWithDifficulty(chessLevels[size_t(chess.levelIdx)].Depth));
        case stateGoSettings:
            return startGame(games_[size_t(goSetup.gameIdx)].NewGoWithSettings(goSetup.size(), goSetup.difficulty()));
        case stateMinesweeperSettings: {
            const auto& p = minesweeperPresets[size_t(minesweeper.presetIdx)];
            return startGame(games_[size_t(minesweeper.gameIdx)].NewMinesweeperWithPreset(p.Width, p.Height, p.Mines));
        }
        default: return Cmd::None();
    }
}

// The checks run in order of priority: quitting, a lost game, an open log, the log key, and last
// the game itself. Messages other than keys pass an open log and reach the game.
Cmd AppModel::updatePlaying(const Msg& msg) {
    if (msg.isKey("ctrl+c")) return quit();  // the game never sees it
    if (!activeGame) {
        state = stateMenu;
        return Cmd::None();
    }
    // The game's log, on a screen of its own: its keys never reach the game, which goes on
    // meanwhile (its timers still come to it) and is shown again as it is when the log closes.
    if (msg.isKey() && logScreen_.isOpen()) {
        logScreen_.key(msg.key, activeGame->log(), termWidth, termHeight);
        return Cmd::None();
    }
    if (msg.isKey(logKey)) {
        logScreen_.open(activeGame->log(), termWidth, termHeight);
        return Cmd::None();
    }
    Cmd cmd = activeGame->Update(msg);
    // Asked after each message handled here, not just keys, so a game may also leave on a timer.
    // The game is destroyed before the menu returns.
    if (activeGame->backToMenu()) {
        activeGame.reset();
        state = stateMenu;
        return Cmd::None();  // the game's last command is dropped with it
    }
    return cmd;
}

// An index out of range gives an empty name. The name is asked for on each call, so it follows a
// change of language.
std::string AppModel::gameName(int idx) const {
    if (idx < 0 || idx >= int(games_.size())) return "";
    return games_[size_t(idx)].Name();
}

std::string AppModel::View() const {
    if (quitting) return T("common.goodbye");
    switch (state) {
        case stateLanguage: return viewLanguage();
        case stateRulesMenu: return viewRulesMenu();
        case stateRules: return viewRules();
        case stateSettings:
        case statePlayerCount:
        case stateBlackjackSettings:
        case stateCheckersSettings:
        case stateChessSettings:
        case stateGoSettings:
        case stateMinesweeperSettings: return viewSetup();
        case statePlaying:
            if (!activeGame) return viewMenu();
            if (logScreen_.isOpen()) return logScreen_.view(activeGame->log(), termWidth, termHeight);
            return WithLogBeside(activeGame->View(), activeGame->log(), termWidth, termHeight, logBeside_);
        default: return viewMenu();
    }
}

namespace {
// A menu row: "> " and the label in the cursor style, or two spaces and the label.
std::string markedLine(const std::string& label, bool selected) {
    if (selected) return menuCursorStyle.Render("> " + label) + "\n";
    return "  " + menuItemStyle.Render(label) + "\n";
}
}  // namespace

std::string AppModel::viewLanguage() const {
    Frame f(termWidth, termHeight);
    f.title(menuTitleStyle.Render(T("lang.title")) + "\n\n");
    f.need(markedLine(T("lang.ru"), langCursor == 0));
    f.need(markedLine(T("lang.en"), langCursor == 1));
    f.need("\n" + menuHintStyle.Render(T("lang.hint")) + "\n");
    return f.str();
}

const AppModel::MenuLayout& AppModel::menuLayout() const {
    MenuLayout& l = menuLayout_;
    // The cache holds for one width, language and number of options. Its width and language start
    // at -1, so the first call fills it. An option replaced in place, with the count unchanged,
    // does not cause a rebuild.
    if (l.width == termWidth && l.lang == int(currentLang()) && l.items.size() == options.size()) return l;
    l.width = termWidth;
    l.lang = int(currentLang());
    l.items.clear();
    l.rows.clear();
    for (const menuOption& o : options) {
        if (o.kind == "game") l.items.emplace_back(gameName(o.gameIdx), games_[size_t(o.gameIdx)].Description());
        else l.items.emplace_back(T("menu." + o.kind), T("menu." + o.kind + "_desc"));
        const std::string& desc = l.items.back().second;
        // One row for the label plus the wrapped rows of the description, measured with the
        // four-space indent it is drawn with. A description that wraps onto two rows makes the
        // item 3 rows high; an empty one leaves 1.
        l.rows.push_back(1 + (desc.empty() ? 0 : int(WrapLine("    " + desc, termWidth).size())));
    }
    l.hintRows = int(WrapLine(T("menu.hint"), termWidth).size());
    return l;
}

std::string AppModel::viewMenu() const {
    Frame f(termWidth, termHeight);
    f.title(menuTitleStyle.Render(menuUsesCompactBanner() ? "=== KESTRELBOX ===" : asciiBanner) + "\n");
    f.text(menuSubtitleStyle.Render(T("app.subtitle")) + "\n\n");
    const MenuLayout& layout = menuLayout();
    auto labelAndDesc = [&](int i) -> const std::pair<std::string, std::string>& { return layout.items[size_t(i)]; };
    // Rows an item takes once its description is wrapped to the terminal.
    auto rowsOf = [&](int i) { return layout.rows[size_t(i)]; };
    // The rows left for the items with the title, the hint and both arrows on screen.
    const int budget = termHeight - 1 - layout.hintRows - 2;
    const int total = int(options.size());
    int start = menuScroll, end = start, used = 0;
    const int last = std::min(menuScroll + menuVisibleItems(), total);
    while (end < last && (end == start || used + rowsOf(end) <= budget)) used += rowsOf(end++);
    // With a budget of 20 and items of 3 rows, items 0 to 5 fit. If the cursor is on 7, the list
    // is rebuilt backwards from it and shows items 2 to 7 in 18 rows. menuScroll itself stays
    // unchanged.
    if (cursor >= end) {  // wrapped descriptions took the room: the cursor's item ends the list
        end = cursor + 1;
        start = cursor;
        used = rowsOf(cursor);
        while (start > 0 && used + rowsOf(start - 1) <= budget) used += rowsOf(--start);
    }
    std::string out;
    if (start > 0) out += dimStyle.Render("  ▲") + "\n";
    for (int i = start; i < end; ++i) {
        const auto& [label, desc] = labelAndDesc(i);
        out += markedLine(label, i == cursor);
        if (!desc.empty()) out += "    " + menuDescStyle.Render(desc) + "\n";
    }
    if (end < total) out += dimStyle.Render("  ▼") + "\n";
    out += "\n" + menuHintStyle.Render(T("menu.hint")) + "\n";
    return f.need(out).str();
}

std::string AppModel::viewRulesMenu() const {
    Frame f(termWidth, termHeight);
    f.title(menuTitleStyle.Render(T("rulesmenu.title")) + "\n\n");
    std::string out;
    const int total = int(games_.size());
    // Each name is counted as one row here, so a plain item count is enough and no row budget is
    // needed.
    const int end = std::min(rulesMenuScroll + rulesMenuVisibleItems(), total);
    if (rulesMenuScroll > 0) out += dimStyle.Render("  ▲") + "\n";
    for (int i = rulesMenuScroll; i < end; ++i) out += markedLine(gameName(i), i == rulesCursor);
    if (end < total) out += dimStyle.Render("  ▼") + "\n";
    out += "\n" + menuHintStyle.Render(T("rulesmenu.hint")) + "\n";
    return f.need(out).str();
}

std::string AppModel::viewRules() const {
    Frame f(termWidth, termHeight);
    f.title(menuTitleStyle.Render(T("rules.title")) + "\n\n");
    const auto& lines = rulesLines();
    const int total = int(lines.size());
    const int start = std::min(rulesScroll, total);
    const int end = std::min(start + rulesVisibleLines(), total);
    std::string page;
    for (int i = start; i < end; ++i) page += lines[size_t(i)] + "\n";
    f.need(page);
    std::string hint = T("rules.hint");
    // The position appears only when there is something to scroll. It counts from one: at the top
    // of 100 lines with 20 visible the numbers are 1, 20 and 100.
    if (rulesMaxScroll() > 0) hint += "  " + Tf("rules.scroll_info", start + 1, end, total);
    f.need(menuHintStyle.Render(hint) + "\n");
    return f.str();
}

// Must run again whenever the text or the width changes, as the drawing and scroll limits use only
// the stored results.
void AppModel::layOutRules() {
    // The documents are wrapped at 70 columns; a narrower terminal wraps them again.
    rulesLines_ = SplitLines(termWidth > 0 ? WrapText(rulesText, termWidth) : rulesText);
    // Rewrapping can add lines and so digits, hence the extra 1000: a 300-line text is measured
    // with 1300. Reserving rows for wide numbers keeps the page height steady while the position
    // grows during scrolling.
    const int n = int(SplitLines(rulesText).size()) + 1000;  // the widest numbers the hint can show
    rulesHintRows_ = int(WrapLine(T("rules.hint") + "  " + Tf("rules.scroll_info", n, n, n), termWidth).size());
}

std::string AppModel::viewSetup() const {
    std::string view;
    switch (state) {
        case stateSettings: view = stakeView(settings, gameName(settings.gameIdx)); break;
        case statePlayerCount: view = playerCountView(playerCount, gameName(playerCount.gameIdx)); break;
        case stateBlackjackSettings: view = blackjackView(blackjack, gameName(blackjack.gameIdx)); break;
        case stateCheckersSettings: view = checkersView(checkers, gameName(checkers.gameIdx)); break;
        case stateChessSettings: view = chessView(chess, gameName(chess.gameIdx)); break;
        case stateGoSettings: view = goView(goSetup, gameName(goSetup.gameIdx)); break;
        case stateMinesweeperSettings: view = minesweeperView(minesweeper, gameName(minesweeper.gameIdx)); break;
        default: return viewMenu();
    }
    // The title line gives way first on a short terminal; every other line wraps whole.
    Frame f(termWidth, termHeight);
    // With no newline, find gives npos and substr returns the whole view as the title.
    const size_t titleEnd = view.find('\n');
    f.title(view.substr(0, titleEnd));
    // The check is needed because npos + 1 wraps to 0, which would draw the entire view a second
    // time below the title.
    if (titleEnd != std::string::npos) f.need(std::string_view(view).substr(titleEnd + 1));
    return f.str();
}

}  // namespace kb
