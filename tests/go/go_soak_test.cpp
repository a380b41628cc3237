// Bot against bot on every size and pairing, with the rules' invariants after every turn.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "go/go_bot.h"

namespace kb {
namespace {

// Optimised builds without sanitizers play ten times as many games.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 10;
#else
constexpr int kScale = 1;
#endif

struct Tally {
    int64_t blackPlayed = 0;
    int64_t whitePlayed = 0;
};

void CheckInvariants(const GoGameState& g, const Tally& t, int64_t size) {
    ASSERT_EQ(g.Board.size(), size);
    std::vector<bool> seen(size_t(size * size), false);
    for (int64_t r = 0; r < size; ++r) {
        for (int64_t c = 0; c < size; ++c) {
            if (g.Board.at(r, c) == GoEmpty || seen[size_t(r * size + c)]) continue;
            const auto [group, libs] = g.groupAndLiberties({r, c});
            ASSERT_GT(libs, 0) << "chain without a liberty at " << r << "," << c;
            for (GoPos p : group) seen[size_t(p.Row * size + p.Col)] = true;
        }
    }
    ASSERT_EQ(boardStoneCount(g.Board, GoBlack) + g.CapturedByWhite, t.blackPlayed);
    ASSERT_EQ(boardStoneCount(g.Board, GoWhite) + g.CapturedByBlack, t.whitePlayed);
}

struct SoakCase {
    int64_t size;
    GoDifficulty black, white;
    int games;
};

// Medium and Strong never draw on the generator, so their games differ only by the
// random opening of up to eight Easy moves that each game starts with.
void PlayOut(const SoakCase& sc, Rng& rnd) {
    GoGameState g = NewGoGame(sc.size);
    const GoBot bots[] = {GoBot{sc.black}, GoBot{sc.white}};
    const int64_t opening = rnd.Intn(9);
    Tally t;
    bool lastWasPass = false, endedByTwoPasses = false;
    const int64_t limit = 40 * sc.size * sc.size;
    for (int64_t turn = 0; !g.over() && turn < limit; ++turn) {
        const GoColor mover = g.Turn;
        const int64_t passesBefore = g.Passes;
        const GoBot bot = turn < opening ? GoBot{GoDifficultyEasy} : bots[mover == GoBlack ? 0 : 1];
        const auto [point, play] = DecideMove(bot, g, rnd);
        if (play) {
            ASSERT_TRUE(g.IsLegal(point));
            ASSERT_EQ(g.Play(point), nullptr);
            (mover == GoBlack ? t.blackPlayed : t.whitePlayed) += 1;
            ASSERT_EQ(g.Passes, 0);
        } else {
            ASSERT_EQ(g.Pass(), nullptr);
            ASSERT_EQ(g.Passes, passesBefore + 1);
            endedByTwoPasses = lastWasPass;
        }
        lastWasPass = !play;
        ASSERT_EQ(g.Turn, Opponent(mover));
        CheckInvariants(g, t, sc.size);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(g.over()) << "no end after " << limit << " turns";
    EXPECT_TRUE(endedByTwoPasses);
    EXPECT_LE(g.Result->BlackScore + g.Result->WhiteScore - goKomi, double(sc.size * sc.size));
    EXPECT_EQ(g.Result->Winner, g.Result->BlackScore > g.Result->WhiteScore ? GoBlack : GoWhite);
}

TEST(GoSoak, BotGamesEndByTwoPassesWithValidPositions) {
    // Small boards get many games; 19x19 games are long, so few.
    const SoakCase cases[] = {
        {9, GoDifficultyEasy, GoDifficultyEasy, 100},    {9, GoDifficultyEasy, GoDifficultyMedium, 40},
        {9, GoDifficultyMedium, GoDifficultyHard, 40},   {9, GoDifficultyHard, GoDifficultyEasy, 40},
        {9, GoDifficultyHard, GoDifficultyHard, 30},     {13, GoDifficultyEasy, GoDifficultyHard, 6},
        {13, GoDifficultyMedium, GoDifficultyMedium, 4}, {19, GoDifficultyEasy, GoDifficultyEasy, 1},
        {19, GoDifficultyMedium, GoDifficultyHard, 2},   {19, GoDifficultyHard, GoDifficultyEasy, 2},
    };
    Rng rnd(20240601);
    for (const SoakCase& sc : cases) {
        for (int i = 0; i < sc.games * kScale; ++i) {
            SCOPED_TRACE(::testing::Message() << "size " << sc.size << " black " << int(sc.black) << " white "
                                              << int(sc.white) << " game " << i);
            PlayOut(sc, rnd);
            if (HasFailure()) return;
        }
    }
}

// The bot's one-trial-per-point search must pick what the plain definition picks: the first
// legal point with the highest goEvaluateMove, and the pass rule on top.
TEST(GoSoak, DecideMoveMatchesThePlainDefinition) {
    Rng rnd(77);
    for (int64_t size : {5, 9, 13}) {
        for (int game = 0; game < 2 * kScale; ++game) {
            GoGameState g = NewGoGame(size);
            for (int turn = 0; turn < 400 && !g.over(); ++turn) {
                for (GoDifficulty level : {GoDifficultyMedium, GoDifficultyHard}) {
                    const std::vector<GoPos> legal = goLegalMoves(g);
                    bool play = !legal.empty();
                    GoPos best;
                    double bestScore = 0;
                    for (size_t i = 0; i < legal.size(); ++i) {
                        const double s = goEvaluateMove(g, legal[i], level);
                        if (i == 0 || s > bestScore) {
                            best = legal[i];
                            bestScore = s;
                        }
                    }
                    if (play && goBoardOccupancy(g) > 0.5 && bestScore < 8) play = false;
                    const auto got = DecideMove(GoBot{level}, g, rnd);
                    ASSERT_EQ(got.second, play) << "size " << size << " turn " << turn;
                    if (play) {
                        ASSERT_EQ(got.first, best) << "size " << size << " turn " << turn;
                    }
                }
                // Random play (with a pass now and then) reaches captures, ko and full boards.
                PlayFullTurn(GoBot{GoDifficultyEasy}, g, rnd);
            }
        }
    }
}

}  // namespace
}  // namespace kb
