// The bytes the renderer writes when the chess cursor steps from e1 to e2 and back: two
// board rows change each time.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "chess/chess_tui.h"
#include "tui/renderer.h"

namespace kb {
namespace {

void BM_ChessCursorMoveBytes(benchmark::State& state) {
    auto chess = NewChessModel(1);
    chess->Init();
    chess->Update(Msg::Size(80, 24));
    Renderer r;
    r.Render(chess->View(), 80, 24);
    size_t bytes = 0, moves = 0;
    for (auto _ : state) {
        chess->Update(Msg::Key(moves % 2 == 0 ? "up" : "down"));  // e1 -> e2, e2 -> e1
        const std::string out = r.Render(chess->View(), 80, 24);
        bytes += out.size();
        ++moves;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes_per_move"] = double(bytes) / double(moves);
}
BENCHMARK(BM_ChessCursorMoveBytes);

}  // namespace
}  // namespace kb
