#pragma once
// Plays a screen as the run time would, with seeded random keys for the human, and checks
// after every key and every bot tick that a bot timer comes back exactly when a bot is to
// act: a screen that forgets it stalls the game for good, and one that posts it while the
// human acts (or the game is over) lets a bot move out of turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "support/screen.h"

namespace kb::test {

struct BotTimerRun {
    int humanActions = 0;  // keys sent while no bot was due
    int botTicks = 0;
    int restarts = 0;      // "n" after the game (or round) ended
};

// botDue: a bot is to act now (the game is not over and the actor is not the human).
// ended: nothing is left to play until a key starts anew; "n" is then sent.
// nextKey: the human's next key.
inline BotTimerRun CheckBotTimers(GameScreen& m, const std::function<std::string()>& nextKey,
                                  const std::function<bool()>& botDue, const std::function<bool()>& ended,
                                  int steps, const std::string& endKey = "n") {
    BotTimerRun run;
    Cmd c = m.Init();
    for (int i = 0; i < steps; ++i) {
        const bool due = botDue();
        const bool timer = PostsTimer(c, botMoveMsg);
        if (timer != due) {
            ADD_FAILURE() << "step " << i << (due ? ": a bot is due but no bot timer was returned"
                                                  : ": a bot timer was returned with no bot due")
                          << "\n" << Plain(m);
            return run;
        }
        if (timer) {
            ++run.botTicks;
            c = m.Update(m.botMove());
        } else if (ended()) {
            ++run.restarts;
            c = m.Update(Msg::Key(endKey));
        } else {
            ++run.humanActions;
            c = m.Update(Msg::Key(nextKey()));
        }
        if (m.backToMenu() || m.quitting()) {
            ADD_FAILURE() << "the screen left at step " << i;
            return run;
        }
    }
    return run;
}

// The same with keys picked at random from a list.
inline BotTimerRun CheckBotTimers(GameScreen& m, uint64_t seed, const std::vector<std::string>& keys,
                                  const std::function<bool()>& botDue, const std::function<bool()>& ended,
                                  int steps, const std::string& endKey = "n") {
    auto rng = std::make_shared<std::mt19937_64>(seed);
    return CheckBotTimers(
        m, [rng, &keys] { return keys[(*rng)() % keys.size()]; }, botDue, ended, steps, endKey);
}

// Board screens: a human who plays random legal steps through the cursor (walk to the piece,
// enter, walk to the target, enter), with a stray key now and then.
struct BoardSquare {
    int64_t row = 0, col = 0;
    bool operator==(const BoardSquare&) const = default;
};
struct BoardStep {
    BoardSquare from, to;
};
struct BoardPlayer {
    std::function<std::vector<BoardStep>()> legal;   // the human's legal steps now
    std::function<BoardSquare()> cursor;
    std::function<std::optional<BoardSquare>()> selected;
};

// The player of a board screen whose model has cursor() and selected() squares with Row and
// Col, given the human's legal steps (each with From and To squares).
template <typename BoardModel, typename LegalSteps>
BoardPlayer BoardPlayerOf(const BoardModel& m, LegalSteps legal) {
    return BoardPlayer{
        [legal] {
            std::vector<BoardStep> out;
            for (const auto& s : legal()) out.push_back({{s.From.Row, s.From.Col}, {s.To.Row, s.To.Col}});
            return out;
        },
        [&m] { return BoardSquare{m.cursor().Row, m.cursor().Col}; },
        [&m]() -> std::optional<BoardSquare> {
            if (!m.selected()) return std::nullopt;
            return BoardSquare{m.selected()->Row, m.selected()->Col};
        }};
}

inline void WalkAndPress(std::vector<std::string>& out, BoardSquare at, BoardSquare to) {
    for (; at.row < to.row; ++at.row) out.push_back("down");
    for (; at.row > to.row; --at.row) out.push_back("up");
    for (; at.col < to.col; ++at.col) out.push_back("right");
    for (; at.col > to.col; --at.col) out.push_back("left");
    out.push_back("enter");
}

inline std::function<std::string()> RandomBoardKeys(uint64_t seed, BoardPlayer player) {
    struct State {
        std::mt19937_64 rng;
        std::vector<std::string> plan;
        size_t next = 0;
    };
    auto st = std::make_shared<State>(State{std::mt19937_64(seed), {}, 0});
    return [st, player] {
        static const std::vector<std::string> stray = {"enter", "esc", "x", "left", "up"};
        if (st->next == st->plan.size()) {
            st->plan.clear();
            st->next = 0;
            if (st->rng() % 5 == 0) return stray[st->rng() % stray.size()];
            const std::vector<BoardStep> steps = player.legal();
            if (steps.empty()) return std::string("x");
            const BoardStep step = steps[st->rng() % steps.size()];
            const std::optional<BoardSquare> picked = player.selected();
            if (picked && *picked == step.from) {
                WalkAndPress(st->plan, player.cursor(), step.to);
            } else {
                st->plan.push_back("esc");
                WalkAndPress(st->plan, player.cursor(), step.from);
                WalkAndPress(st->plan, step.from, step.to);
            }
        }
        return st->plan[st->next++];
    };
}

}  // namespace kb::test
