// The bytes the renderer writes when the Go cursor steps along one row of the board.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "go/go_tui.h"
#include "tui/renderer.h"

namespace kb {
namespace {

void BM_GoCursorMoveInRowBytes(benchmark::State& state) {
    const int size = int(state.range(0)), width = 100, height = 40;
    auto go = NewGoModel(size, GoDifficultyEasy);
    go->Init();
    go->Update(Msg::Size(width, height));
    Renderer r;
    r.Render(go->View(), width, height);
    size_t bytes = 0, moves = 0;
    for (auto _ : state) {
        go->Update(Msg::Key(moves % 2 == 0 ? "right" : "left"));
        const std::string out = r.Render(go->View(), width, height);
        bytes += out.size();
        ++moves;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_move"] = double(bytes) / double(moves);
}
BENCHMARK(BM_GoCursorMoveInRowBytes)->Arg(9)->Arg(13)->Arg(19)->ArgName("size");

}  // namespace
}  // namespace kb
