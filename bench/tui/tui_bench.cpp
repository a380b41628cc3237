/*
 * Measures terminal output and input without any game behind them. A synthetic menu frame goes
 * through the renderer in two ways, as a small change against the previous frame and as the first
 * frame of a new renderer, and a fixed burst of bytes goes through the key decoder. The frames and
 * the input are built before the loops, so their cost is not timed.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tui/keys.h"
#include "tui/renderer.h"
#include "tui/style.h"

namespace kb {
namespace {

// A styled 24-row terminal with a 23-line frame (menu-like) where the cursor line moves.
std::string frameWithCursor(int cursor) {
    const Style title = Style().Fg(99).Bold(), item = Style().Fg(252), picked = Style().Fg(212).Bold();
    const Style desc = Style().Fg(245), hint = Style().Fg(245).Faint();
    std::string f = title.Render("=== KESTRELBOX ===") + "\n\n";
    // Ten items of two lines each, with the title, the blank line and the hint, make the 23 lines.
    for (int i = 0; i < 10; ++i) {
        const std::string label = "Игра номер " + std::to_string(i);
        // The marker and the two blanks are equally wide, so labels keep their column when the
        // cursor moves.
        f += (i == cursor ? picked.Render("> " + label) : "  " + item.Render(label)) + "\n";
        f += "    " + desc.Render("Описание игры в одну строку, довольно длинное") + "\n";
    }
    f += hint.Render("[↑↓/kj] выбор   [enter] открыть   [q] выход") + "\n";
    return f;
}

void BM_RendererOneLineChanges(benchmark::State& state) {
    const std::string frames[2] = {frameWithCursor(3), frameWithCursor(4)};
    Renderer r;
    r.Render(frames[0], 80, 24);
    size_t bytes = 0, n = 0;
    for (auto _ : state) {
        // The pre-increment makes the first timed frame frames[1], which differs from the frame
        // drawn before the loop; after that the two alternate, so each render has a change to
        // write.
        const std::string out = r.Render(frames[++n % 2], 80, 24);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_frame"] = double(bytes) / double(n);
}
BENCHMARK(BM_RendererOneLineChanges);

void BM_RendererFirstFrame(benchmark::State& state) {
    const std::string frame = frameWithCursor(0);
    size_t bytes = 0;
    for (auto _ : state) {
        // A new renderer has no earlier frame to compare with. Each iteration thus yields the size
        // of a full draw, and bytes is assigned, not summed.
        Renderer r;
        const std::string out = r.Render(frame, 80, 24);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_frame"] = double(bytes);
}
BENCHMARK(BM_RendererFirstFrame);

void BM_KeyDecoder(benchmark::State& state) {
    // A typical burst: arrows, letters, Cyrillic, enter, a function key to swallow.
    const std::string input = "\x1b[Ajjk\x1b[B\x1bOC\x1b[5~йцук\r\x1b[15~q \x1b[1;5D";
    // The decoder is kept across iterations; the input ends with a complete escape sequence, so
    // the next burst starts at a key boundary.
    KeyDecoder d;
    size_t keys = 0;
    for (auto _ : state) {
        const auto out = d.Feed(input);
        keys += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * input.size()));
    state.counters["keys"] = benchmark::Counter(double(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KeyDecoder);

}  // namespace
}  // namespace kb
