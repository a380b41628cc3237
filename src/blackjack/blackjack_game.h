#pragma once
// One Blackjack round: every seat plays the dealer alone; hit, stand, double down; no split.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "cards/deck.h"

namespace kb {

enum class BlackjackStatus : int64_t {
    BJStatusPlaying = 0,    // still to act
    BJStatusStood = 1,
    BJStatusBusted = 2,
    BJStatusBlackjack = 3,  // natural on the deal; the seat does not act
};

enum class BJPhase : int64_t { BJPhasePlayerTurn = 0, BJPhaseRoundOver = 1 };

// Arrays rather than pointers to literals: each error then has one address in every unit.
inline constexpr char ErrBJWrongPhase[] = "недопустимое действие для текущей фазы";
inline constexpr char ErrBJNotEnoughFunds[] = "недостаточно средств для этого действия";
inline constexpr char ErrBJCannotDouble[] = "удвоить ставку можно только на первых двух картах";

struct BlackjackPlayer {
    std::string Name;
    kb::Hand Hand;
    bool IsHuman = false;
    int64_t Balance = 0;  // the bet is already taken out; may go negative
    int64_t Bet = 0;      // this round's stake, doubled by a double down
    BlackjackStatus Status = BlackjackStatus::BJStatusPlaying;
};

struct BlackjackPlayerResult {
    std::string Outcome;  // "win", "push", "lose", "bust" or "blackjack"
    int64_t Delta = 0;    // balance after settlement minus balance before this round's bet
};

struct BlackjackResult {
    bool DealerBusted = false;
    int64_t DealerTotal = 0;
    std::vector<BlackjackPlayerResult> PlayerResults;
};

// Shuffles a fresh 52-card deck. Empty means the secure Deck::Shuffle; tests inject a seeded or
// stacked one so that rounds are reproducible.
using BlackjackShuffler = std::function<void(Deck&)>;

int64_t blackjackCardValue(const Card& c);
// Sum of card values, counting Aces as 1 one by one while the sum is over 21.
int64_t handTotal(const Hand& hand);
bool isNaturalBlackjack(const Hand& hand);

struct BlackjackGameState {
    std::vector<BlackjackPlayer> Players;
    Hand Dealer;  // [0] face up, [1] the hole card
    kb::Deck Deck;
    int CurrentPlayerIdx = -1;
    BJPhase Phase = BJPhase::BJPhasePlayerTurn;
    int64_t Bet = 0;  // the table's base bet
    int64_t StartingCapital = 0;
    std::optional<BlackjackResult> Result;
    std::vector<int64_t> preRoundBalance;
    BlackjackShuffler shuffler;  // carried into NextRound and used for refills

    Error Hit();
    Error Stand();
    Error DoubleDown();
    // The seat to act; nullptr when the index is outside the seats.
    BlackjackPlayer* current();
    const BlackjackPlayer* current() const;
    bool roundOver() const { return Phase == BJPhase::BJPhaseRoundOver; }
    // Same names, current balances, same human seat, base bet (a double does not carry over).
    BlackjackGameState NextRound() const;

    // The seat to act while the players' turn runs, else nullptr.
    BlackjackPlayer* actingPlayer();
    // The front card; an empty deck is first replaced by a fresh shuffled one.
    Card draw();
    void advanceToNextPlayerOrResolve();
    void resolveDealerAndPayouts();
};

// Deals a round. Without balances every seat starts with startingCapital; humanIdx -1: all bots.
BlackjackGameState NewBlackjackRound(const std::vector<std::string>& names, int humanIdx,
                                     int64_t startingCapital, int64_t bet,
                                     const std::optional<std::vector<int64_t>>& balances = std::nullopt,
                                     BlackjackShuffler shuffler = {});
BlackjackGameState NewBlackjackGame(const std::vector<std::string>& names, int humanIdx,
                                    int64_t startingCapital, int64_t bet, BlackjackShuffler shuffler = {});

}  // namespace kb
