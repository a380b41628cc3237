// Random keys, timer messages and resizes through the whole collection: every registered game
// is entered, played at random and left again. Nothing may crash and every frame must be whole.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_model.h"
#include "base/random.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {
namespace {

const std::vector<std::string> kKeys = {
    "up", "down", "left", "right", "enter", "esc", "pgup", "pgdown", "home", "end", " ", "tab", "backspace",
    "h", "j", "k", "l", "q", "n", "d", "p", "t", "m", "s", "f", "u", "b", "B", "S", "g", "G",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "й", "Ж", "?", "%", "%d"};

Msg randomMsg(Rng& rng) {
    const int64_t r = rng.Intn(100);
    if (r < 25) return Msg::Timer("botMoveMsg");
    if (r < 27) return Msg::Size(int(20 + rng.Intn(120)), int(5 + rng.Intn(50)));
    if (r < 28) return Msg::Timer("unknownTimer");
    // Leave games now and then so that every game gets its turn.
    if (r < 31) return Msg::Key("q");
    return Msg::Key(kKeys[size_t(rng.Intn(int64_t(kKeys.size())))]);
}

// The games with save files write under the configuration directory: point it at a scratch one.
class ScratchHome {
public:
    ScratchHome() {
        char tmpl[] = "/tmp/kbsoakXXXXXX";
        dir_ = mkdtemp(tmpl);
        keep("HOME");
        keep("XDG_CONFIG_HOME");
        setenv("HOME", dir_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    }
    ~ScratchHome() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        std::filesystem::remove_all(dir_);
    }

private:
    void keep(const std::string& name) {
        const char* v = getenv(name.c_str());
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::string dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// One case per seed, so a sharded run spreads them.
class CollectionSoak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(CollectionSoak, RandomInputNeverBreaksAScreen) {
    ScratchHome home;
    {
        const uint64_t seed = GetParam();
        SetLanguage(LangRU);
        Rng rng(seed);
        auto app = NewAppModel();
        app->Update(Msg::Key("enter"));
        for (int step = 0; step < 3000; ++step) {
            // Enter a game whenever the menu is shown, picking one at random.
            if (app->state == stateMenu && rng.Intn(4) == 0) {
                app->cursor = int(rng.Intn(int64_t(gameRegistry().size())));
                app->Update(Msg::Key("enter"));
            }
            Msg msg = randomMsg(rng);
            // Bot timers as the hosted game scheduled them (a bare one is another screen's).
            if (msg.isTimer(botMoveMsg) && app->activeGame && rng.Intn(4) != 0) msg = app->activeGame->botMove();
            app->Update(msg);
            if (app->quitting) {  // "q" in the menu: start the collection again
                ASSERT_EQ(app->View(), T("common.goodbye"));
                app = NewAppModel();
                app->Update(Msg::Key("enter"));
            }
            const std::string view = app->View();
            ASSERT_FALSE(view.empty());
            ASSERT_EQ(view.back(), '\n') << "seed " << seed << " step " << step;
        }
        SetLanguage(LangRU);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollectionSoak, ::testing::Range<uint64_t>(1, 7));

}  // namespace
}  // namespace kb
