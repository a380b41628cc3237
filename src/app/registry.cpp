/*
 * Builds the list of games from the KB_HAVE_ macros set at compile time. Each block makes an entry
 * with its texts, adds a factory for the game's screen and, where choices come first, a flag for
 * the setup screen. The application model tests the flag when a game is picked and calls the
 * matching factory later, so the two must be set as a pair. The list is created once and shared by
 * the menu and the help text.
 */
#include "app/registry.h"

#ifdef KB_HAVE_VESK
#include "vesk/tui.h"
#include "vesk/rules.h"
#endif
#ifdef KB_HAVE_DURAK
#include "durak/durak_tui.h"
#include "durak/durak_rules.h"
#endif
#ifdef KB_HAVE_BLACKJACK
#include "blackjack/blackjack_tui.h"
#include "blackjack/blackjack_rules.h"
#endif
#ifdef KB_HAVE_ONEOHONE
#include "oneohone/oneohone_tui.h"
#include "oneohone/oneohone_rules.h"
#endif
#ifdef KB_HAVE_THOUSAND
#include "thousand/thousand_tui.h"
#include "thousand/thousand_rules.h"
#endif
#ifdef KB_HAVE_KLONDIKE
#include "klondike/klondike_tui.h"
#include "klondike/klondike_rules.h"
#endif
#ifdef KB_HAVE_CHECKERS
#include "checkers/checkers_tui.h"
#include "checkers/checkers_rules.h"
#endif
#ifdef KB_HAVE_CHESS
#include "chess/chess_tui.h"
#include "chess/chess_rules.h"
#endif
#ifdef KB_HAVE_CORPSESTARCH
#include "corpsestarch/corpsestarch_tui.h"
#include "corpsestarch/corpsestarch_rules.h"
#endif
#ifdef KB_HAVE_GO
#include "go/go_tui.h"
#include "go/go_rules.h"
#endif
#ifdef KB_HAVE_MINESWEEPER
#include "minesweeper/minesweeper_tui.h"
#include "minesweeper/minesweeper_rules.h"
#endif
#ifdef KB_HAVE_WAYFARER
#include "wayfarer/wayfarer_tui.h"
#include "wayfarer/wayfarer_rules.h"
#include "core/i18n.h"
#endif

namespace kb {

namespace {

// Fills the texts shared by all entries: the id "durak" gives the keys "game.durak.name" and
// "game.durak.desc". The lambdas hold their own copies of the keys and translate on each call, so
// names follow a language change although the list is built once. The attribute avoids a warning
// in a build with no game enabled.
[[maybe_unused]] GameEntry entry(const char* id, std::string (*rules)()) {
    GameEntry e;
    std::string name = std::string("game.") + id + ".name";
    std::string desc = std::string("game.") + id + ".desc";
    e.Name = [name] { return T(name); };
    e.Description = [desc] { return T(desc); };
    e.Rules = rules;
    return e;
}

// The order of the blocks is the order in the menu, and an entry's position serves as its game
// index.
std::vector<GameEntry> build() {
    std::vector<GameEntry> games;
#ifdef KB_HAVE_VESK
    {
        GameEntry e = entry("vesk", veskRules);
        e.UsesStakes = true;
        // The arguments arrive as capital, ante and multiplier; all three share one type, so a
        // swapped pair would still compile.
        e.NewWithStakes = [](int64_t c, int64_t a, int64_t m) -> ScreenPtr { return NewModelWithStakes(c, a, m); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_DURAK
    {
        GameEntry e = entry("durak", durakRules);
        e.UsesPlayerCount = true;
        e.NewWithPlayerCount = [](int n) -> ScreenPtr { return NewDurakModel(n); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_BLACKJACK
    {
        GameEntry e = entry("bj", blackjackRules);
        e.UsesBlackjackSettings = true;
        // The order is player count, capital, bet.
        e.NewBlackjackWithSettings = [](int n, int64_t c, int64_t b) -> ScreenPtr { return NewBlackjackModel(n, c, b); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_ONEOHONE
    {
        GameEntry e = entry("101", oneOhOneRules);
        e.UsesPlayerCount = true;
        e.NewWithPlayerCount = [](int n) -> ScreenPtr { return NewOneOhOneModel(n); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_THOUSAND
    {
        GameEntry e = entry("1000", thousandRules);
        // With no flag set, picking this game starts it straight from the menu.
        e.New = []() -> ScreenPtr { return NewThousandModel(); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_KLONDIKE
    {
        GameEntry e = entry("klondike", klondikeRules);
        e.New = []() -> ScreenPtr { return NewKlondikeModel(); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_CHECKERS
    {
        GameEntry e = entry("checkers", checkersRules);
        e.UsesCheckersSettings = true;
        // The number is the Depth of the chosen level, not its position in the list.
        e.NewCheckersWithDifficulty = [](int d) -> ScreenPtr { return NewCheckersModel(d); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_CHESS
    {
        GameEntry e = entry("chess", chessRules);
        e.UsesChessSettings = true;
        e.NewChessWithDifficulty = [](int d) -> ScreenPtr { return NewChessModel(d); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_CORPSESTARCH
    {
        GameEntry e = entry("corpsestarch", corpseStarchRules);
        e.New = []() -> ScreenPtr { return NewCorpseStarchModel(); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_GO
    {
        GameEntry e = entry("go", goRules);
        e.UsesGoSettings = true;
        e.NewGoWithSettings = [](int size, int level) -> ScreenPtr {
            // The level travels as a plain int, so the shared entry type needs no knowledge of
            // GoDifficulty; the cast restores it here.
            return NewGoModel(size, static_cast<GoDifficulty>(level));
        };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_MINESWEEPER
    {
        GameEntry e = entry("minesweeper", minesweeperRules);
        e.UsesMinesweeperSettings = true;
        // Width, height and mine count, in the order the setup code passes them.
        e.NewMinesweeperWithPreset = [](int w, int h, int m) -> ScreenPtr { return NewMinesweeperModel(w, h, m); };
        games.push_back(e);
    }
#endif
#ifdef KB_HAVE_WAYFARER
    {
        GameEntry e = entry("wayfarer", wayfarerRules);
        e.New = []() -> ScreenPtr { return NewWayfarerModel(); };
        games.push_back(e);
    }
#endif
    return games;
}

}  // namespace

const std::vector<GameEntry>& gameRegistry() {
    // Built on the first call and kept until the program ends, so AppModel can hold a reference to
    // it.
    static const std::vector<GameEntry> games = build();
    return games;
}

}  // namespace kb
