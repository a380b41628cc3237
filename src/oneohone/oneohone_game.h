#pragma once
// The rules of 101: match by suit or rank, punish the next player, shed the hand first.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/error.h"
#include "core/engine_events.h"
#include "cards/card.h"
#include "cards/deck.h"

namespace kb {

inline constexpr char ErrOOOWrongPhase[] = "недопустимое действие для текущей фазы";
inline constexpr char ErrOOOCardNotInHand[] = "карты нет на руке игрока";
inline constexpr char ErrOOOInvalidPlay[] = "эта карта не подходит по масти или рангу";
inline constexpr char ErrOOOMustPlay[] = "нужно сыграть карту, которая подходит — брать из колоды нельзя";

// Plays and passes allowed in one round before it is called a stalemate.
inline constexpr int64_t maxOneOhOneTurns = 5000;

enum OneOhOnePhase { OneOhOnePhasePlay = 0, OneOhOnePhaseRoundOver = 1 };

struct OneOhOnePlayer {
    std::string Name;
    kb::Hand Hand;  // new cards are appended at the end
    bool IsHuman = false;
    int64_t Score = 0;
    bool Out = false;
};

struct OneOhOneRoundResult {
    int Winner = -1;
    bool QueenBonus = false;
    std::vector<int64_t> ScoreDeltas;
    std::vector<int> Eliminated;  // every player above 101, earlier rounds' too
    std::vector<int> Reset;       // exactly 101, set back to 0
    bool MatchOver = false;
    int MatchWinner = -1;
    bool NoWinner = false;
    bool Stalemate = false;
};

struct OneOhOneEffect {
    int draws = 0;
    bool skip = false;
};
// What a played card does to the next active player.
OneOhOneEffect oneOhOneCardEffect(const Card& c);
// Penalty points of a card left in hand.
int64_t oneOhOneCardValue(const Card& c);

// What an operation did, for the game's log.
struct OneOhOneEvent {
    enum class Kind {
        Play,      // Seat played Card
        Draw,      // Seat drew Card from the stock
        NoDraw,    // Seat could neither play nor draw (the stock is spent) and passed
        Penalty,   // a card of Seat made Other draw Cards and lose the turn
        RoundWon,  // Seat emptied the hand
        Stalemate, // the round was called off
    };
    OneOhOneEvent() = default;
    // Fields in order, the trailing ones optional.
    OneOhOneEvent(Kind kind_, int seat_ = -1, int other_ = -1, kb::Card card_ = {}, std::vector<kb::Card> cards_ = {})
        : kind(kind_), Seat(seat_), Other(other_), Card(card_), Cards(std::move(cards_)) {}

    Kind kind = Kind::Play;
    int Seat = -1;
    int Other = -1;
    kb::Card Card;
    std::vector<kb::Card> Cards;
};

// Shuffles a deck in place; tests inject a fixed order, production uses Deck::Shuffle.
using OneOhOneShuffler = std::function<void(Deck&)>;

class OneOhOneGameState {
public:
    std::vector<OneOhOnePlayer> Players;
    Hand Stock;    // the front is taken first
    Hand Discard;  // the back is the top
    int CurrentPlayerIdx = 0;
    int DealerIdx = 0;
    OneOhOnePhase Phase = OneOhOnePhasePlay;
    std::optional<OneOhOneRoundResult> Result;
    OneOhOneShuffler shuffler;  // empty = Deck::Shuffle
    EngineEvents<OneOhOneEvent> Events;

    Error PlayCard(const Card& card);
    Error Draw();
    // Deals the next round once a round is over and the match is not; otherwise nothing.
    void NextRound();

    bool matchOver() const { return Result && Result->MatchOver; }
    const Card& topDiscard() const { return Discard.back(); }
    bool canPlay(const Card& c) const;
    bool hasPlayableCard() const;
    const OneOhOnePlayer& current() const { return Players[size_t(CurrentPlayerIdx)]; }
    int nextActive(int i) const;
    int64_t turnsSinceStart() const { return turnsSinceStart_; }

private:
    friend OneOhOneGameState NewOneOhOneGame(const std::vector<std::string>&, int, OneOhOneShuffler);

    OneOhOnePlayer& currentMut() { return Players[size_t(CurrentPlayerIdx)]; }
    // A fresh round from a new shuffled deck: the dealer gets 4 cards, the others 5.
    void dealNewRound();
    void shuffle(Deck& d) const;
    std::optional<Card> drawOne();
    void reshuffleStockFromDiscard();
    void applyEffectAndAdvance(const Card& card);
    void resolveRoundEnd(int winner, const Card& last);
    void resolveStalemate();
    bool stockExhausted() const { return Stock.empty() && Discard.size() < 2; }
    void advanceTurnPlain() { CurrentPlayerIdx = nextActive(CurrentPlayerIdx); }
    // Puts a card of the current hand on the discard pile and resolves it.
    void playFromHand(const Card& card);

    int64_t turnsSinceStart_ = 0;

    // Bots choose without chance, so once only bots are left a position seen again in a round
    // (with no real shuffle since) repeats for good: the round is ended as the turn limit would.
    bool botsOnly() const;
    std::string positionKey() const;
    void endRepeatedBotsOnlyPosition();
    std::unordered_set<std::string> seenPositions_;
};

// One player per name; only humanIdx is human (-1: bots only); seat 0 deals the first round.
OneOhOneGameState NewOneOhOneGame(const std::vector<std::string>& names, int humanIdx,
                                  OneOhOneShuffler shuffler = {});

}  // namespace kb
