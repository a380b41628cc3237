/*
 * Runs the hands of a three-seat match through the phases bidding, discard, tricks and hand over.
 * Bid, Pass, DiscardCard and PlayCard check the phase and the move before changing anything, then
 * update the state and push an event. The move that completes a phase also starts the next one, so
 * callers only act and read Phase. Seats are computed modulo 3 throughout, and NextHand starts the
 * cycle again with the scores kept.
 */
#include "thousand/thousand_game.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kb {

// The ten stands between King and ace, so strength must be compared through this order and not by
// the rank itself.
int64_t thousandRankOrder(Rank r) {
    switch (r) {
        case 9: return 0;
        case Jack: return 1;
        case Queen: return 2;
        case King: return 3;
        case 10: return 4;
        case Ace: return 5;
        default: return -1;
    }
}

int64_t thousandMarriageValue(Suit s) {
    switch (s) {
        case Suit::Spades: return 40;
        case Suit::Clubs: return 60;
        case Suit::Diamonds: return 80;
        case Suit::Hearts: return 100;
    }
    return 0;
}

int64_t thousandCardValue(const Card& c) {
    switch (c.rank) {
        case Ace: return 11;
        case 10: return 10;
        case King: return 4;
        case Queen: return 3;
        case Jack: return 2;
        default: return 0;
    }
}

bool hasMarriage(const Hand& hand, Suit s) {
    return hasCard(hand, Card{s, King}) && hasCard(hand, Card{s, Queen});
}

// Marriages are not added up: spades and clubs together give 60, not 100.
int64_t bestMarriageValue(const Hand& hand) {
    int64_t best = 0;
    for (Suit s : allSuits)
        if (hasMarriage(hand, s) && thousandMarriageValue(s) > best) best = thousandMarriageValue(s);
    return best;
}

bool containsSuit(const Hand& hand, Suit s) {
    for (const Card& c : hand)
        if (c.suit == s) return true;
    return false;
}

ThousandGameState NewThousandGame(const std::vector<std::string>& names, int64_t humanIdx,
                                  ThousandShuffler shuffler) {
    // Dealing, turn order and discard targets all count modulo 3, so no other table size can work.
    if (names.size() != 3) {
        std::fputs("1000 поддерживается только на троих игроков\n", stdout);
        std::fflush(stdout);  // abort() drops buffered output, and stdout is buffered unless a terminal
        std::abort();
    }
    ThousandGameState g;
    for (size_t i = 0; i < names.size(); ++i) {
        ThousandPlayer p;
        p.Name = names[i];
        p.IsHuman = int64_t(i) == humanIdx;
        g.Players.push_back(std::move(p));
    }
    // Stored before the first deal because dealNewHand reads it, and kept so that later hands use
    // the same shuffler.
    g.shuffler.fn = std::move(shuffler);
    g.DealerIdx = 0;
    g.dealNewHand();
    return g;
}

// Resets what belongs to one hand. Scores, the dealer and the event queue are left alone, so a new
// per-hand field needs its reset here.
void ThousandGameState::dealNewHand() {
    Deck deck = NewThousandDeck();
    if (shuffler.fn) shuffler.fn(deck);
    else deck.Shuffle();
    for (ThousandPlayer& p : Players) {
        p.Hand.clear();
        p.HandPoints = 0;
        p.Passed = false;
    }
    // Three hands of 7 and a kitty of 3 use up the 24 cards. With dealer 0 the packets go to seats
    // 1, 2 and 0.
    for (int64_t k = 1; k <= 3; ++k) Players[size_t((DealerIdx + k) % 3)].Hand = deck.DrawN(7);
    Kitty = deck.DrawN(3);
    // CurrentBidderIdx moves during the auction, while firstBidderIdx stays put so that Pass can
    // recognise the opener.
    firstBidderIdx = CurrentBidderIdx = (DealerIdx + 1) % 3;
    HighBid = 0;
    HighBidderIdx = -1;
    bidsMade = 0;
    DeclarerIdx = -1;
    FinalBid = 0;
    discardsGiven = 0;
    discardTargets.clear();
    TrumpSet = false;
    // Clubs is only a filler here; the suit means nothing until TrumpSet is true.
    TrumpSuit = Suit::Clubs;
    LeaderIdx = 0;
    CurrentTrick.clear();
    TricksPlayed = 0;
    Result.reset();
    Phase = ThousandPhaseBidding;
}

// During the auction the hand does not yet include the kitty, so only a marriage dealt to the seat
// lifts the limit: clubs allow 120 + 60 = 180.
int64_t ThousandGameState::maxBidFor(int64_t seat) const {
    if (seat < 0 || seat >= int64_t(Players.size())) return thousandBaseMaxBid;
    return thousandBaseMaxBid + bestMarriageValue(Players[size_t(seat)].Hand);
}

// With leader 2 and two cards on the table, (2 + 2) % 3 gives seat 1.
int64_t ThousandGameState::currentTrickActor() const {
    return (LeaderIdx + int64_t(CurrentTrick.size())) % 3;
}

Error ThousandGameState::Bid(int64_t amount) {
    if (Phase != ThousandPhaseBidding) return ErrThousandWrongPhase;
    // An amount off the step, such as 103, gets the same error as one that is too low.
    if (amount % thousandBidStep != 0) return ErrThousandBidTooLow;
    if (amount < minBid()) return ErrThousandBidTooLow;
    if (amount > maxBidFor(CurrentBidderIdx)) return ErrThousandBidTooHigh;
    HighBid = amount;
    HighBidderIdx = CurrentBidderIdx;
    ++bidsMade;
    // Pushed before the auction advances, since that step changes CurrentBidderIdx and may push
    // the Declarer event.
    Events.push({ThousandEvent::Kind::Bid, CurrentBidderIdx, -1, amount});
    advanceOrFinishBidding();
    return nullptr;
}

Error ThousandGameState::Pass() {
    if (Phase != ThousandPhaseBidding) return ErrThousandWrongPhase;
    // Forcing the opener to bid guarantees a high bidder when the auction ends. The opener may
    // still pass on a later turn.
    if (bidsMade == 0 && CurrentBidderIdx == firstBidderIdx) return ErrThousandMustBid;
    Players[size_t(CurrentBidderIdx)].Passed = true;
    Events.push({ThousandEvent::Kind::Pass, CurrentBidderIdx});
    advanceOrFinishBidding();
    return nullptr;
}

int64_t ThousandGameState::activeBidderCount() const {
    int64_t n = 0;
    for (const ThousandPlayer& p : Players)
        if (!p.Passed) ++n;
    return n;
}

// The third step comes back to from itself, so a lone active seat is returned as its own
// successor.
int64_t ThousandGameState::nextBidder(int64_t from) const {
    for (int64_t k = 1; k <= 3; ++k) {
        const int64_t seat = (from + k) % 3;
        if (!Players[size_t(seat)].Passed) return seat;
    }
    return from;
}

void ThousandGameState::advanceOrFinishBidding() {
    if (activeBidderCount() < 2) {
        finishBidding();
        return;
    }
    CurrentBidderIdx = nextBidder(CurrentBidderIdx);
}

// The turn reaches the high bidder again only if another seat has raised, so the one seat left
// unpassed is HighBidderIdx.
void ThousandGameState::finishBidding() {
    DeclarerIdx = HighBidderIdx;
    FinalBid = HighBid;
    Hand& hand = Players[size_t(DeclarerIdx)].Hand;
    hand.insert(hand.end(), Kitty.begin(), Kitty.end());
    ThousandEvent e{ThousandEvent::Kind::Declarer, DeclarerIdx, -1, FinalBid};
    e.Cards = Kitty;
    Events.push(std::move(e));
    // Declarer 2 gives the first card to seat 0 and the second to seat 1.
    discardTargets = {(DeclarerIdx + 1) % 3, (DeclarerIdx + 2) % 3};
    discardsGiven = 0;
    Phase = ThousandPhaseDiscard;
}

Error ThousandGameState::DiscardCard(const Card& card) {
    if (Phase != ThousandPhaseDiscard) return ErrThousandWrongPhase;
    if (discardsGiven >= 2) return ErrThousandAlreadyDiscarded;
    Hand& hand = Players[size_t(DeclarerIdx)].Hand;
    if (!hasCard(hand, card)) return ErrThousandCardNotInHand;
    hand = removeCard(hand, card);
    Players[size_t(discardTargets[size_t(discardsGiven)])].Hand.push_back(card);
    Events.push({ThousandEvent::Kind::Discard, DeclarerIdx, discardTargets[size_t(discardsGiven)], 0, card});
    ++discardsGiven;
    // After two gifts the declarer is down from 10 cards to 8 and each opponent up from 7 to 8,
    // which is what the eight tricks need.
    if (discardsGiven == 2) {
        LeaderIdx = DeclarerIdx;
        Phase = ThousandPhaseTrick;
    }
    return nullptr;
}

// Checks only the follow rules; whether the card is in the hand is up to the caller. The led suit
// comes before trump, and no rule requires beating the cards played.
bool ThousandGameState::isValidPlay(const Hand& hand, const Card& card) const {
    if (CurrentTrick.empty()) return true;
    const Suit led = CurrentTrick.front().Card.suit;
    if (containsSuit(hand, led)) return card.suit == led;
    if (TrumpSet && containsSuit(hand, TrumpSuit)) return card.suit == TrumpSuit;
    return true;
}

// With hearts as trump, the nine of hearts beats the ace of spades. A plain card of another suit
// than best loses whatever its rank, so discards cannot take a trick.
bool ThousandGameState::beats(const Card& challenger, const Card& best) const {
    const bool ct = isTrump(challenger), bt = isTrump(best);
    if (ct && !bt) return true;
    return ct == bt && challenger.suit == best.suit &&
           thousandRankOrder(challenger.rank) > thousandRankOrder(best.rank);
}

int64_t ThousandGameState::trickWinnerSoFar() const {
    if (CurrentTrick.empty()) return -1;
    size_t win = 0;
    for (size_t i = 1; i < CurrentTrick.size(); ++i)
        if (beats(CurrentTrick[i].Card, CurrentTrick[win].Card)) win = i;
    return CurrentTrick[win].PlayerIdx;
}

Error ThousandGameState::PlayCard(const Card& card) {
    if (Phase != ThousandPhaseTrick) return ErrThousandWrongPhase;
    const int64_t actor = currentTrickActor();
    ThousandPlayer& p = Players[size_t(actor)];
    if (!hasCard(p.Hand, card)) return ErrThousandCardNotInHand;
    if (!CurrentTrick.empty() && !isValidPlay(p.Hand, card)) return ErrThousandInvalidFollow;
    // Must be worked out before the card leaves the hand, because hasMarriage needs both King and
    // Queen there.
    const bool marriage = CurrentTrick.empty() && TricksPlayed > 0 && (card.rank == King || card.rank == Queen) &&
                          hasMarriage(p.Hand, card.suit);
    if (marriage) {
        // The points count at once, whoever takes the trick, and the new trump already applies to
        // this trick.
        p.HandPoints += thousandMarriageValue(card.suit);
        TrumpSuit = card.suit;
        TrumpSet = true;
    }
    p.Hand = removeCard(p.Hand, card);
    CurrentTrick.push_back({actor, card});
    Events.push({ThousandEvent::Kind::Play, actor, -1, 0, card});
    if (marriage)
        Events.push({ThousandEvent::Kind::Marriage, actor, -1, thousandMarriageValue(card.suit), card, card.suit});
    if (CurrentTrick.size() == 3) resolveTrick();
    return nullptr;
}

void ThousandGameState::resolveTrick() {
    // The winner has to be found before the trick is cleared.
    const int64_t winner = trickWinnerSoFar();
    int64_t points = 0;
    for (const thousandTrickPlay& t : CurrentTrick) points += thousandCardValue(t.Card);
    Players[size_t(winner)].HandPoints += points;
    ThousandEvent e{ThousandEvent::Kind::Trick, winner, -1, points};
    for (const thousandTrickPlay& t : CurrentTrick) e.Cards.push_back(t.Card);
    Events.push(std::move(e));
    LeaderIdx = winner;
    CurrentTrick.clear();
    ++TricksPlayed;
    if (TricksPlayed == 8) resolveHandEnd();
}

void ThousandGameState::resolveHandEnd() {
    ThousandHandResult r;
    r.DeclarerIdx = DeclarerIdx;
    r.FinalBid = FinalBid;
    // The declarer scores the bid, not the points taken: on a bid of 110, 125 points give +110 and
    // 105 points give -110. The others keep their own points either way.
    r.Made = Players[size_t(DeclarerIdx)].HandPoints >= FinalBid;
    for (size_t i = 0; i < Players.size(); ++i) {
        const int64_t delta = int64_t(i) == DeclarerIdx ? (r.Made ? FinalBid : -FinalBid) : Players[i].HandPoints;
        r.ScoreDeltas.push_back(delta);
        Players[i].Score += delta;
    }
    for (size_t i = 0; i < Players.size(); ++i) {
        if (Players[i].Score < ThousandMatchTarget) continue;
        // MatchOver is tested first because MatchWinner is -1 until a seat qualifies. The strict
        // comparison leaves equal scores with the lower seat; 1010 against 1040 goes to 1040.
        if (!r.MatchOver || Players[i].Score > Players[size_t(r.MatchWinner)].Score) r.MatchWinner = int64_t(i);
        r.MatchOver = true;
    }
    Result = r;
    Phase = ThousandPhaseHandOver;
    ThousandEvent e{ThousandEvent::Kind::HandOver, DeclarerIdx, -1, FinalBid};
    e.Made = r.Made;
    Events.push(std::move(e));
}

// Checks neither the phase nor MatchOver, so the caller decides when the next hand may start.
void ThousandGameState::NextHand() {
    DealerIdx = (DealerIdx + 1) % 3;
    dealNewHand();
}

}  // namespace kb
