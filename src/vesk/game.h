#pragma once
// The Vesk rules engine: one GameState per round, operations that check phase and cards
// and return an error value (changing nothing) when they refuse.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "core/engine_events.h"
#include "cards/card.h"
#include "cards/deck.h"
#include "cards/meld.h"

namespace kb {

inline constexpr int64_t DefaultVeskThreshold = 5;
inline constexpr int64_t DefaultStartingCapital = 100;
inline constexpr int64_t DefaultAnte = 5;
inline constexpr int64_t DefaultVeskMultiplier = 2;
inline constexpr int64_t maxNoProgressTurns = 400;
inline constexpr int64_t dropRiskThreshold = 3;
// 5 cards a seat plus the first discard must come from one 52-card deck, and the
// settlements divide by the number of other seats.
inline constexpr int64_t minVeskSeats = 2;
inline constexpr int64_t maxVeskSeats = 10;
inline constexpr int64_t veskHandSize = 5;

enum class Phase : int64_t { PhaseDraw = 0, PhaseAction = 1, PhaseGameOver = 2 };
enum class MeldKind : int64_t { KindSet = 0, KindSequence = 1 };

inline constexpr char ErrWrongPhase[] = "недопустимое действие для текущей фазы хода";
inline constexpr char ErrDeckExhausted[] = "колода и сброс исчерпаны — раунд закончен вничью";
inline constexpr char ErrInvalidMeld[] = "карты не образуют валидную комбинацию";
inline constexpr char ErrCardNotInHand[] = "карты нет на руке игрока";
inline constexpr char ErrMeldNotFound[] = "комбинация на столе не найдена";
inline constexpr char ErrCannotExtend[] = "карту нельзя подложить к этой комбинации";
inline constexpr char ErrVeskNotAllowed[] = "вес руки превышает порог объявления Веска";
inline constexpr char ErrDiscardPileEmpty[] = "стопка сброса пуста";
inline constexpr char ErrBadSeatCount[] = "в Веск играют от 2 до 10 игроков";

struct PlayerState {
    std::string Name;
    kb::Hand Hand;  // in the order received; a drawn card goes to the end
    bool IsHuman = false;
    int64_t Balance = 0;

    bool HasCard(const Card& c) const;
    // Removes the first equal card; false when there is none.
    bool RemoveCard(const Card& c);
    // All or nothing: when any card is missing nothing is removed.
    bool RemoveCards(const kb::Hand& cards);
    int64_t HandValue() const;
};

struct TableMeld {
    int64_t Owner = 0;  // the seat that laid it
    MeldKind Kind = MeldKind::KindSet;
    kb::Hand Cards;     // in the order laid and added; never sorted
};

struct RoundResult {
    bool DeadRound = false;
    bool VeskCall = false;
    bool DropCall = false;
    bool DropCaught = false;
    int64_t Winner = 0;
    int64_t Pot = 0;  // before any multiplication
    std::vector<int64_t> BalanceDeltas;
};

// Shuffles a deck in place; empty means the secure Deck::Shuffle. Tests inject a seeded one.
using DeckShuffler = std::function<void(Deck&)>;

// What an operation did, for the game's log.
struct VeskEvent {
    enum class Kind {
        DrawDeck,     // Seat drew Card from the stock
        DrawDiscard,  // Seat took Card from the discard pile
        Meld,         // Seat laid Cards as a new combination
        AddToMeld,    // Seat added Card to combination number Index (from 1)
        Discard,      // Seat discarded Card
        Vesk,         // Seat declared Vesk
        Drop,         // Seat risked a drop; Index is the seat that took the pot
        EmptyHand,    // Seat emptied the hand
        Dead,         // stock and discard pile ran out
    };
    VeskEvent() = default;
    // Fields in order, the trailing ones optional.
    VeskEvent(Kind kind_, int64_t seat_ = -1, kb::Card card_ = {}, int64_t index_ = 0, kb::Hand cards_ = {})
        : kind(kind_), Seat(seat_), Card(card_), Index(index_), Cards(std::move(cards_)) {}

    Kind kind = Kind::Discard;
    int64_t Seat = -1;
    kb::Card Card;
    int64_t Index = 0;
    kb::Hand Cards;
};

struct GameState {
    std::vector<PlayerState> Players;
    kb::Deck Deck;               // the stock
    kb::Hand DiscardPile;        // the last card is the top
    std::vector<TableMeld> Table;
    int64_t CurrentPlayer = 0;
    // A state that was never dealt refuses everything.
    kb::Phase Phase = Phase::PhaseGameOver;
    int64_t VeskThreshold = DefaultVeskThreshold;
    std::optional<RoundResult> Result;
    int64_t AnteAmount = DefaultAnte;
    int64_t VeskMultiplier = DefaultVeskMultiplier;
    int64_t Pot = 0;
    int64_t StartingCapital = DefaultStartingCapital;
    std::vector<int64_t> preRoundBalance;
    int64_t noProgressTurns = 0;
    DeckShuffler shuffler;
    EngineEvents<VeskEvent> Events;

    // A fresh round for the same seats with the current balances; seat 0 starts.
    GameState NextRound() const;

    std::pair<Card, Error> DrawFromDeck();
    std::pair<Card, Error> DrawFromDiscard();
    std::pair<RoundResult, Error> Drop();
    std::pair<RoundResult, Error> DeclareVesk();
    Error LayNewMeld(const kb::Hand& cards);
    Error AddToMeld(int64_t meldIdx, const Card& card);
    Error Discard(const Card& card);

    std::pair<Card, bool> PeekDiscard() const;
    PlayerState& current();
    const PlayerState& current() const;
    bool over() const { return Phase == Phase::PhaseGameOver; }
    std::string String() const;
    // Through the injected shuffler, else the secure shuffle.
    void shuffleDeck();

private:
    bool inPhase(kb::Phase p) const { return Phase == p && !Players.empty(); }
    void checkEmptyHand();
    void winByEmptyHand();
    void endDead();
    void finish(RoundResult r);
    RoundResult endByVesk();
    RoundResult endByDrop();
};

// One seat per name; humanIdx (when valid, −1 for none) is the human. Refuses with
// ErrBadSeatCount outside 2..10 seats (the state is then empty and refuses every operation).
std::pair<GameState, Error> NewGameWithStakes(const std::vector<std::string>& names, int64_t humanIdx,
                                              int64_t startingCapital, int64_t ante, int64_t veskMultiplier,
                                              DeckShuffler shuffler = {});
std::pair<GameState, Error> NewGame(const std::vector<std::string>& names, int64_t humanIdx);

// Deals a round: shuffled 52 cards, 5 a seat, one turned up, antes into the pot.
std::pair<GameState, Error> newRound(const std::vector<std::string>& names, const std::vector<bool>& human,
                                     const std::vector<int64_t>& balances, int64_t threshold,
                                     int64_t startingCapital, int64_t ante, int64_t multiplier,
                                     DeckShuffler shuffler = {});

}  // namespace kb
