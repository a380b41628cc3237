#pragma once
// 1000 (Thousand) for exactly three seats: the rules engine. No terminal code here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "core/engine_events.h"
#include "cards/card.h"
#include "cards/deck.h"

namespace kb {

enum class ThousandPhase : int64_t {
    ThousandPhaseBidding = 0,
    ThousandPhaseDiscard = 1,
    ThousandPhaseTrick = 2,
    ThousandPhaseHandOver = 3,
};
using enum ThousandPhase;

inline constexpr char ErrThousandWrongPhase[] = "недопустимое действие для текущей фазы";
inline constexpr char ErrThousandBidTooLow[] = "ставка должна быть выше текущей минимум на 5";
inline constexpr char ErrThousandBidTooHigh[] = "ставка превышает разрешённый максимум (120 плюс марьяж на руке)";
inline constexpr char ErrThousandMustBid[] =
    "первый ходящий обязан назвать ставку не менее 100 и не может пасовать";
inline constexpr char ErrThousandAlreadyDiscarded[] = "уже отдано нужное количество карт";
inline constexpr char ErrThousandCardNotInHand[] = "карты нет на руке игрока";
inline constexpr char ErrThousandInvalidFollow[] = "нужно ходить в масть или козырем, если они есть на руке";

inline constexpr int64_t ThousandMatchTarget = 1000;
inline constexpr int64_t thousandMinOpeningBid = 100;
inline constexpr int64_t thousandBidStep = 5;
inline constexpr int64_t thousandBaseMaxBid = 120;

// Strength within a suit: 9 0, J 1, Q 2, K 3, 10 4, A 5; -1 for ranks outside the deck.
int64_t thousandRankOrder(Rank r);
// Spades 40, clubs 60, diamonds 80, hearts 100.
int64_t thousandMarriageValue(Suit s);
// A 11, 10 10, K 4, Q 3, J 2, 9 0.
int64_t thousandCardValue(const Card& c);
bool hasMarriage(const Hand& hand, Suit s);
// The largest marriage value among the hand's marriages, 0 with none.
int64_t bestMarriageValue(const Hand& hand);

struct ThousandPlayer {
    std::string Name;
    kb::Hand Hand;  // received cards are appended
    bool IsHuman = false;
    int64_t Score = 0;
    int64_t HandPoints = 0;  // tricks and marriages of the current hand
    bool Passed = false;

    bool operator==(const ThousandPlayer&) const = default;
};

struct thousandTrickPlay {
    int64_t PlayerIdx = 0;
    kb::Card Card;

    bool operator==(const thousandTrickPlay&) const = default;
};

struct ThousandHandResult {
    int64_t DeclarerIdx = -1;
    int64_t FinalBid = 0;
    bool Made = false;
    std::vector<int64_t> ScoreDeltas;  // by seat
    bool MatchOver = false;
    int64_t MatchWinner = -1;

    bool operator==(const ThousandHandResult&) const = default;
};

// What an operation did, for the game's log.
struct ThousandEvent {
    enum class Kind {
        Bid,       // Seat bid Amount
        Pass,      // Seat passed in the auction
        Declarer,  // Seat won the auction at Amount and took the kitty (Cards)
        Discard,   // the declarer Seat gave Card to Other
        Play,      // Seat played Card
        Marriage,  // Seat declared the marriage of suit, worth Amount; it is trump now
        Trick,     // Seat took the trick of Cards (in play order), worth Amount
        HandOver,  // the declarer Seat made (Made) or failed the bid of Amount
    };
    ThousandEvent() = default;
    // Fields in order, the trailing ones optional.
    ThousandEvent(Kind kind_, int64_t seat_ = -1, int64_t other_ = -1, int64_t amount_ = 0, kb::Card card_ = {}, Suit suit_ = Suit::Clubs, bool made_ = false, std::vector<kb::Card> cards_ = {})
        : kind(kind_), Seat(seat_), Other(other_), Amount(amount_), Card(card_), suit(suit_), Made(made_), Cards(std::move(cards_)) {}

    Kind kind = Kind::Play;
    int64_t Seat = -1;
    int64_t Other = -1;
    int64_t Amount = 0;
    kb::Card Card;
    Suit suit = Suit::Clubs;
    bool Made = false;
    std::vector<kb::Card> Cards;
    bool operator==(const ThousandEvent&) const = default;
};

// Shuffles a freshly built deck in place; tests inject one to fix the deals.
using ThousandShuffler = std::function<void(Deck&)>;

struct ThousandGameState {
    std::vector<ThousandPlayer> Players;  // seats 0, 1, 2 in turn order
    Hand Kitty;                           // stays listed after joining the declarer's hand
    int64_t DealerIdx = 0;
    ThousandPhase Phase = ThousandPhaseBidding;
    std::optional<ThousandHandResult> Result;  // present exactly when the hand is over
    int64_t CurrentBidderIdx = 0;
    int64_t HighBid = 0;
    int64_t HighBidderIdx = -1;
    int64_t firstBidderIdx = 0;
    int64_t bidsMade = 0;
    int64_t DeclarerIdx = -1;
    int64_t FinalBid = 0;
    int64_t discardsGiven = 0;
    std::vector<int64_t> discardTargets;
    Suit TrumpSuit = Suit::Clubs;
    bool TrumpSet = false;
    int64_t LeaderIdx = 0;
    std::vector<thousandTrickPlay> CurrentTrick;
    int64_t TricksPlayed = 0;

    // Not part of the game's value: two states with equal fields are equal.
    struct ShufflerSlot {
        ThousandShuffler fn;
        bool operator==(const ShufflerSlot&) const { return true; }
    } shuffler;
    EngineEvents<ThousandEvent> Events;

    bool operator==(const ThousandGameState&) const = default;

    Error Bid(int64_t amount);
    Error Pass();
    Error DiscardCard(const Card& card);
    Error PlayCard(const Card& card);
    // The dealer moves one seat on and a new hand is dealt.
    void NextHand();

    // 120 plus the best marriage in that seat's hand.
    int64_t maxBidFor(int64_t seat) const;
    int64_t currentTrickActor() const;
    // The smallest bid the current bidder may make.
    int64_t minBid() const { return bidsMade == 0 ? thousandMinOpeningBid : HighBid + thousandBidStep; }
    // Whether the actor may play card from hand under the follow rules.
    bool isValidPlay(const Hand& hand, const Card& card) const;
    // The seat whose card currently takes the trick; -1 for an empty trick.
    int64_t trickWinnerSoFar() const;
    // Whether challenger, played later, beats best in the current trick.
    bool beats(const Card& challenger, const Card& best) const;
    bool isTrump(const Card& c) const { return TrumpSet && c.suit == TrumpSuit; }

    void dealNewHand();

private:
    void advanceOrFinishBidding();
    int64_t activeBidderCount() const;
    int64_t nextBidder(int64_t from) const;
    void finishBidding();
    void resolveTrick();
    void resolveHandEnd();
};

// Three seats in the order of names; IsHuman only for humanIdx (-1 for bots only). Dealer 0, first
// hand dealt. A null shuffler means the secure Deck::Shuffle. Any other count of names stops the
// program.
ThousandGameState NewThousandGame(const std::vector<std::string>& names, int64_t humanIdx,
                                  ThousandShuffler shuffler = {});

bool containsSuit(const Hand& hand, Suit s);

}  // namespace kb
