#pragma once
// The top-level model: language screen, menu, rules screens, setup screens and the hosted game.
#include <memory>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "app/registry.h"
#include "app/setup_screens.h"
#include "tui/msg.h"

namespace kb {

enum appState : int {
    stateLanguage = 0,
    stateMenu = 1,
    stateRulesMenu = 2,
    stateRules = 3,
    stateSettings = 4,
    statePlayerCount = 5,
    stateBlackjackSettings = 6,
    stateCheckersSettings = 7,
    stateChessSettings = 8,
    stateGoSettings = 9,
    stateMinesweeperSettings = 10,
    statePlaying = 11,
};

struct menuOption {
    std::string kind;  // "game", "rules", "language", "quit"
    int gameIdx = 0;
};

inline constexpr int menuBannerCompactThreshold = 30;
extern const char* const asciiBanner;  // 13 lines, the first one empty
int asciiBannerLines();
int asciiBannerWidth();  // columns of its widest row

int clampWindowScroll(int cursor, int scroll, int visibleCount, int total);

class AppModel : public Model {
public:
    // `games` defaults to the registry; tests may host a list of their own.
    explicit AppModel(const std::vector<GameEntry>* games = nullptr);

    Cmd Init() override { return Cmd::None(); }
    Cmd Update(const Msg& msg) override;
    std::string View() const override;
    // The hosted game, if any, keeps what it would lose (SIGTERM, SIGHUP, a closed terminal).
    void Terminating() override {
        if (state == statePlaying && activeGame) activeGame->Terminating();
    }

    bool logOpen() const { return logScreen_.isOpen(); }

    // Read-only access for tests and benchmarks.
    appState state = stateLanguage;
    int langCursor = 0;
    int cursor = 0;
    int menuScroll = 0;
    int rulesCursor = 0;
    int rulesMenuScroll = 0;
    int rulesScroll = 0;
    int termWidth = 80;
    int termHeight = 24;
    std::vector<menuOption> options;
    std::string rulesText;
    stakeSettings settings;
    playerCountSettings playerCount;
    blackjackSettings blackjack;
    checkersSettings checkers;
    chessSettings chess;
    goSettings goSetup;
    minesweeperSettings minesweeper;
    std::unique_ptr<GameScreen> activeGame;
    bool quitting = false;

    // Compact on a short terminal, and on one too narrow for the banner's rows (they never wrap).
    bool menuUsesCompactBanner() const { return termHeight < menuBannerCompactThreshold || termWidth < asciiBannerWidth(); }
    int menuBannerLineCount() const;
    int menuVisibleItems() const;
    int rulesMenuVisibleItems() const;
    int rulesTotalLines() const;
    int rulesVisibleLines() const;
    int rulesMaxScroll() const;
    // The rules document as the viewer shows it: wrapped again on a terminal narrower than it.
    const std::vector<std::string>& rulesLines() const { return rulesLines_; }

private:
    const std::vector<GameEntry>& games_;
    std::vector<std::string> rulesLines_;
    int rulesHintRows_ = 1;
    // The menu's items as drawn (label, description) and the rows each takes once wrapped, with
    // the rows of its hint: worked out once per language and width, not on every frame.
    struct MenuLayout {
        int width = -1;
        int lang = -1;
        std::vector<std::pair<std::string, std::string>> items;
        std::vector<int> rows;
        int hintRows = 1;
    };
    mutable MenuLayout menuLayout_;
    const MenuLayout& menuLayout() const;
    LogScreen logScreen_;
    // Column of the log beside the game: only moves right, so it stays put as lines change.
    mutable LogBeside logBeside_;

    Cmd quit();
    void clampRulesScroll();
    // Wraps the open document and its hint for the terminal, once per document or size,
    // rather than on every key and redraw.
    void layOutRules();
    int rulesHintRows() const { return rulesHintRows_; }
    Cmd updateLanguage(const std::string& key);
    Cmd updateMenu(const std::string& key);
    Cmd updateRulesMenu(const std::string& key);
    Cmd updateRules(const std::string& key);
    Cmd updateSetup(const std::string& key);
    Cmd updatePlaying(const Msg& msg);
    Cmd chooseGame(int idx);
    Cmd startGame(std::unique_ptr<GameScreen> game);
    Cmd startFromSetup();

    std::string viewLanguage() const;
    std::string viewMenu() const;
    std::string viewRulesMenu() const;
    std::string viewRules() const;
    std::string viewSetup() const;
    std::string gameName(int idx) const;
};

std::unique_ptr<AppModel> NewAppModel();

}  // namespace kb
