// One key press on the menu (update, view, diff against the last frame) and start-up to
// the first frame, with the bytes the renderer would write.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/app_model.h"
#include "tui/renderer.h"

namespace kb {
namespace {

void BM_MenuCursorMove(benchmark::State& state) {
    AppModel app;
    app.Update(Msg::Key("enter"));  // past the language screen
    Renderer r;
    r.Render(app.View(), 80, 24);
    size_t bytes = 0, frames = 0;
    bool down = true;
    for (auto _ : state) {
        // stay inside the first page so the window does not scroll
        if (app.cursor == 6) down = false;
        if (app.cursor == 0) down = true;
        app.Update(Msg::Key(down ? "down" : "up"));
        std::string out = r.Render(app.View(), 80, 24);
        bytes += out.size();
        ++frames;
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes_per_key"] = double(bytes) / double(frames);
}
BENCHMARK(BM_MenuCursorMove);

void BM_StartupToFirstFrame(benchmark::State& state) {
    size_t bytes = 0, n = 0;
    for (auto _ : state) {
        auto app = NewAppModel();
        app->Init();
        app->Update(Msg::Size(80, 24));
        Renderer r;
        std::string out = r.Render(app->View(), 80, 24);
        bytes += out.size();
        ++n;
        benchmark::DoNotOptimize(out);
    }
    state.counters["first_frame_bytes"] = double(bytes) / double(n);
}
BENCHMARK(BM_StartupToFirstFrame);

}  // namespace
}  // namespace kb
