// One cursor key on every game screen, at 80×24 and 160×50: the key handled, the frame built
// and the renderer's bytes for it, as the run loop does it. Keys alternate, so the cursor steps
// back and forth inside its window; bytes_per_key is what a terminal receives per step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/registry.h"
#include "core/game_log.h"
#include "core/lang.h"
#include "tui/renderer.h"

namespace kb {
namespace {

ScreenPtr screenOf(const GameEntry& e, int variant) {
    if (e.New) return e.New();
    if (e.NewWithStakes) return e.NewWithStakes(1000, 10, 1);
    if (e.NewWithPlayerCount) return e.NewWithPlayerCount(variant == 1 ? 4 : 2);
    if (e.NewBlackjackWithSettings) return e.NewBlackjackWithSettings(1, 1000, 10);
    if (e.NewCheckersWithDifficulty) return e.NewCheckersWithDifficulty(3);
    if (e.NewChessWithDifficulty) return e.NewChessWithDifficulty(2);
    if (e.NewGoWithSettings) return e.NewGoWithSettings(19, 0);
    if (e.NewMinesweeperWithPreset) return e.NewMinesweeperWithPreset(30, 16, 99);
    return nullptr;
}

// args: game index, width, height
void BM_ScreenKey(benchmark::State& state) {
    static const bool home = setenv("HOME", "/nonexistent-kb-bench", 1) == 0 &&
                             setenv("XDG_CONFIG_HOME", "/nonexistent-kb-bench", 1) == 0;
    (void)home;
    SetLanguage(LangEN);
    const auto& games = gameRegistry();
    const size_t gi = size_t(state.range(0));
    const int w = int(state.range(1)), h = int(state.range(2));
    if (gi >= games.size()) return state.SkipWithError("no such game");
    state.SetLabel(games[gi].Name());
    ScreenPtr s = screenOf(games[gi], 0);
    s->setTerminalSize(w, h);
    s->Init();
    s->Update(Msg::Size(w, h));
    // Minesweeper: the first reveal, so the field has numbers and blanks as in play.
    if (games[gi].NewMinesweeperWithPreset) s->Update(Msg::Key("enter"));
    // Card games: the bots play until it is the human's turn (a tick on the human's turn is
    // ignored), so the keys move the hand's cursor.
    for (int i = 0; i < 40; ++i) s->Update(s->botMove());
    Renderer r;
    // The keys that move each screen's cursor (Klondike picks a pile and drops it again;
    // Blackjack and Corpse Starch have no cursor: their key only redraws).
    const std::string name = games[gi].Name();
    std::string a = "right", b = "left";
    if (name.find("Vesk") != std::string::npos) s->Update(Msg::Key("d"));  // past the draw
    if (name.find("Klondike") != std::string::npos) a = "1", b = "esc";
    if (name.find("Wayfarer") != std::string::npos) {
        s->Update(Msg::Key("2"));  // the shipyard (the market draws fresh prices on every redraw)
        a = "j", b = "k";
    }
    // The frame as the shell builds it: the game's view with its log beside it where there is room.
    LogBeside beside;
    auto frame = [&] { return WithLogBeside(s->View(), s->log(), w, h, beside); };
    r.Render(frame(), w, h);
    size_t bytes = 0, keys = 0;
    for (auto _ : state) {
        s->Update(Msg::Key(keys % 2 == 0 ? a : b));
        const std::string out = r.Render(frame(), w, h);
        bytes += out.size();
        ++keys;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_key"] = double(bytes) / double(keys);
}
void screenArgs(benchmark::internal::Benchmark* b) {
    for (int g = 0; g < int(gameRegistry().size()); ++g) {
        b->Args({g, 80, 24});
        b->Args({g, 160, 50});
    }
}
BENCHMARK(BM_ScreenKey)->Apply(screenArgs)->ArgNames({"game", "w", "h"});

}  // namespace
}  // namespace kb
