#pragma once
// Durak, throw-in variant for 2 to 6 seats: the rules engine. No terminal code here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "core/engine_events.h"
#include "cards/card.h"
#include "cards/deck.h"

namespace kb {

// Consecutive takes without a beaten-off bout after which the match is stopped.
inline constexpr int maxTakesWithoutBito = 200;
inline constexpr int durakHandSize = 6;
inline constexpr int durakMaxAttack = 6;

enum class DurakPhase : int64_t {
    DurakPhaseAttack = 0,   // the attacker must lead the first card of the bout
    DurakPhaseDefend = 1,   // the defender must beat the last card or take
    DurakPhaseThrowIn = 2,  // the current thrower throws in or passes
    DurakPhaseGameOver = 3,
};
using enum DurakPhase;

inline constexpr char ErrDurakWrongPhase[] = "недопустимое действие для текущей фазы хода";
inline constexpr char ErrDurakCardNotInHand[] = "карты нет на руке игрока";
inline constexpr char ErrDurakInvalidThrowIn[] = "эту карту нельзя подкинуть: не тот ранг или лимит атаки исчерпан";
inline constexpr char ErrDurakInvalidDefend[] = "эта карта не бьёт атакующую карту";
inline constexpr char ErrDurakNothingToDefend[] = "на столе нет карты, которую нужно отбивать";
inline constexpr char ErrDurakEmptyTable[] = "на столе нет карт";

// Strength of a rank: 6 is 0 ... K is 7, A is 8 (highest); -1 for ranks not in the deck.
int durakRankOrder(Rank r);
// True when defence beats attack: same suit and higher, or a trump against a non-trump.
bool durakBeats(const Card& attack, const Card& defence, Suit trump);

struct DurakPlayer {
    std::string Name;
    kb::Hand Hand;  // new cards go to the end
    bool IsHuman = false;
    bool Out = false;  // emptied the hand after the talon ran out: safe

    bool operator==(const DurakPlayer&) const = default;
};

struct durakTablePair {
    Card Attack;
    std::optional<Card> Defend;  // absent while unbeaten

    bool operator==(const durakTablePair&) const = default;
};

struct DurakResult {
    int Loser = -1;         // seat of the fool; -1 when there is none
    bool NoLoser = false;   // everyone went out at once
    bool Stalemate = false; // stopped after maxTakesWithoutBito takes

    bool operator==(const DurakResult&) const = default;
};

// What an operation did, for the game's log.
struct DurakEvent {
    enum class Kind {
        Attack,   // Seat led Card
        ThrowIn,  // Seat threw in Card
        Defend,   // Seat beat Other card (Cards[0]) with Card
        Pass,     // Seat threw in no more
        Take,     // Seat took the table (Cards)
        Bito,     // the bout's cards were beaten off and leave the game
        Over,     // the match ended: Seat is the fool, -1 for none
    };
    DurakEvent() = default;
    // Fields in order, the trailing ones optional.
    DurakEvent(Kind kind_, int seat_ = -1, kb::Card card_ = {}, std::vector<kb::Card> cards_ = {})
        : kind(kind_), Seat(seat_), Card(card_), Cards(std::move(cards_)) {}

    Kind kind = Kind::Attack;
    int Seat = -1;
    kb::Card Card;
    std::vector<kb::Card> Cards;
};

struct DurakGameState {
    std::vector<DurakPlayer> Players;  // seat order
    Hand Talon;                        // front drawn first; the trump card is last
    Suit TrumpSuit = Suit::Clubs;
    Card TrumpCard;
    int AttackerIdx = 0;
    int DefenderIdx = 0;
    std::vector<durakTablePair> Table;  // in the order laid
    DurakPhase Phase = DurakPhaseAttack;
    std::optional<DurakResult> Result;
    int attackCap = 0;  // pairs allowed in this bout, fixed at its start
    std::vector<int> ThrowOrder;
    int ThrowTurnPos = 0;
    int passedSinceThrow = 0;
    int takesSinceBito = 0;
    EngineEvents<DurakEvent> Events;

    bool operator==(const DurakGameState&) const = default;

    // In the attack phase the attacker leads; in the throw-in phase the current thrower throws in.
    Error ThrowIn(const Card& card);
    // The defender beats the last unbeaten card.
    Error Defend(const Card& card);
    // The defender takes the whole table.
    Error Take();
    // The current thrower declines.
    Error Pass();

    DurakPlayer& attacker() { return Players[size_t(AttackerIdx)]; }
    const DurakPlayer& attacker() const { return Players[size_t(AttackerIdx)]; }
    DurakPlayer& defender() { return Players[size_t(DefenderIdx)]; }
    const DurakPlayer& defender() const { return Players[size_t(DefenderIdx)]; }
    // ThrowOrder[ThrowTurnPos], or -1 when ThrowOrder is empty.
    int CurrentThrower() const;
    bool tableHasRank(Rank r) const;
    bool isOver() const { return Phase == DurakPhaseGameOver; }

    // First active seat after i, wrapping; i itself when no other seat is active.
    int nextActive(int i) const;
    // Active seats from the attacker round the table, the defender left out.
    std::vector<int> computeThrowOrder() const;
    // The attacker, the other throwers in order, the defender last.
    std::vector<int> refillOrderFrom(int attackerIdx, int defenderIdx) const;
    // Sets up the bout for AttackerIdx/DefenderIdx: cap, throw order, attack phase.
    void startNewBout();

private:
    friend DurakGameState NewDurakGameFromDeck(const std::vector<std::string>&, int, Deck);
    Error throwInAsAttacker(const Card& card);
    Error throwInAsThrower(const Card& card);
    void enterThrowInPhase();
    void resolveBito();
    void refill(int seat);
    void finishBout();
    void markOutPlayers();
    bool checkGameOver();
};

// A new match on a freshly shuffled 36-card deck; humanIdx -1 makes every seat a bot.
DurakGameState NewDurakGame(const std::vector<std::string>& names, int humanIdx);
// The same on a deck in the given order (its last card is the trump).
DurakGameState NewDurakGameFromDeck(const std::vector<std::string>& names, int humanIdx, Deck deck);

}  // namespace kb
