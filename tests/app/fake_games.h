/*
 * Gives shell tests a menu whose factories all build the same recording screen, so a test can read
 * back what the shell passed on. fakeRegistry fills in an entry's texts, then the start factory
 * that suits its row; the factory turns its arguments into a string that the screen shows in View.
 * The screens write into the one vector given to fakeRegistry, so that vector must outlive the
 * entries and the games made from them.
 */
#pragma once
// A small fake game and a twelve-row fake registry, so the shell is tested without real games.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/registry.h"

namespace kb::test {

// Reacts to two keys, "q" and "x", and draws a single line. Its three timers carry different tags,
// so a test can tell whether a command came from the start, from "x" or from leaving.
class FakeGame : public GameScreen {
public:
    std::vector<Msg>* seen;  // every message the game received (owned by the test)
    std::string args;

    FakeGame(std::vector<Msg>* log, std::string a) : seen(log), args(std::move(a)) {}
    Cmd Init() override { return Cmd::After(std::chrono::milliseconds(7), Msg::Timer("fakeInit")); }
    Cmd Update(const Msg& m) override {
        // Recorded before the keys are looked at, so the "q" that leaves is in the log too.
        seen->push_back(m);
        if (m.isKey("q")) {
            leaveToMenu();
            // A command is returned even while leaving, so a test can check what the shell does
            // with it once the game is gone.
            return Cmd::After(std::chrono::milliseconds(5), Msg::Timer("afterLeave"));
        }
        if (m.isKey("x")) return Cmd::After(std::chrono::milliseconds(5), Msg::Timer("fakeTick"));
        return Cmd::None();
    }
    std::string View() const override { return "FAKE GAME " + args + "\n"; }
};

// Twelve entries with the real flags of each row; each constructor records its arguments.
inline std::vector<GameEntry> fakeRegistry(std::vector<Msg>* log) {
    std::vector<GameEntry> games;
    auto base = [&](int i) {
        GameEntry e;
        // These lambdas run after base has returned, so each holds its own copy of i.
        e.Name = [i] { return "Game" + std::to_string(i); };
        e.Description = [i] { return i == 3 ? std::string() : "Desc" + std::to_string(i); };
        e.Rules = [i] {
            std::string r = "RULES " + std::to_string(i) + "\n";
            for (int l = 2; l <= 50; ++l) r += "line " + std::to_string(l) + "\n";
            return r;  // 51 pieces counting the empty one after the last newline
        };
        return e;
    };
    // The factories keep copies of mk beyond this call, so it captures the log pointer by value.
    auto mk = [log](std::string a) { return std::make_unique<FakeGame>(log, std::move(a)); };
    for (int i = 0; i < 12; ++i) {
        GameEntry e = base(i);
        switch (i) {
            case 0:
                e.UsesStakes = true;
                e.NewWithStakes = [mk](int64_t c, int64_t a, int64_t m) -> ScreenPtr {
                    return mk("stakes " + std::to_string(c) + " " + std::to_string(a) + " " + std::to_string(m));
                };
                break;
            case 1:
            case 3:
                e.UsesPlayerCount = true;
                e.NewWithPlayerCount = [mk](int n) -> ScreenPtr { return mk("players " + std::to_string(n)); };
                break;
            case 2:
                e.UsesBlackjackSettings = true;
                e.NewBlackjackWithSettings = [mk](int n, int64_t c, int64_t b) -> ScreenPtr {
                    return mk("bj " + std::to_string(n) + " " + std::to_string(c) + " " + std::to_string(b));
                };
                break;
            case 6:
                e.UsesCheckersSettings = true;
                e.NewCheckersWithDifficulty = [mk](int d) -> ScreenPtr { return mk("checkers " + std::to_string(d)); };
                break;
            case 7:
                e.UsesChessSettings = true;
                e.NewChessWithDifficulty = [mk](int d) -> ScreenPtr { return mk("chess " + std::to_string(d)); };
                break;
            case 9:
                e.UsesGoSettings = true;
                e.NewGoWithSettings = [mk](int s, int d) -> ScreenPtr {
                    return mk("go " + std::to_string(s) + " " + std::to_string(d));
                };
                break;
            case 10:
                e.UsesMinesweeperSettings = true;
                e.NewMinesweeperWithPreset = [mk](int w, int h, int m) -> ScreenPtr {
                    return mk("ms " + std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(m));
                };
                break;
            // Rows 4, 5, 8 and 11 set no settings flag and start through New; row 5 shows "direct
            // 5".
            default:
                e.New = [mk, i]() -> ScreenPtr { return mk("direct " + std::to_string(i)); };
        }
        games.push_back(std::move(e));
    }
    return games;
}

}  // namespace kb::test
