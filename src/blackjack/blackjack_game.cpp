/*
 * Deals, plays and settles rounds held in a BlackjackGameState. NewBlackjackRound takes the bets,
 * deals, marks naturals and gives the turn to the first seat still playing; Hit, Stand and
 * DoubleDown act on that seat and move on when its turn ends. Once no later seat can act, the
 * dealer draws and bets are paid within the same call, so a round may be over as soon as a move,
 * or even the deal, returns. Balances have the stake already removed, which is why payouts add it
 * back.
 */
#include "blackjack/blackjack_game.h"

#include <utility>

namespace kb {

int64_t blackjackCardValue(const Card& c) {
    if (c.rank == Ace) return 11;
    return c.rank >= 10 ? 10 : c.rank;
}

// Counts each Ace as 11, then turns Aces into 1 only while needed. Ace, Ace, 9 sums to 31; one Ace
// drops by 10 and the result is 21, with the other Ace still at 11.
int64_t handTotal(const Hand& hand) {
    int64_t sum = 0;
    int softAces = 0;
    for (const Card& c : hand) {
        sum += blackjackCardValue(c);
        if (c.rank == Ace) ++softAces;
    }
    while (sum > 21 && softAces > 0) {
        sum -= 10;
        --softAces;
    }
    return sum;
}

bool isNaturalBlackjack(const Hand& hand) { return hand.size() == 2 && handTotal(hand) == 21; }

namespace {

kb::Deck freshDeck(const BlackjackShuffler& shuffler) {
    kb::Deck d = NewDeck();
    if (shuffler)
        shuffler(d);
    else
        d.Shuffle();
    return d;
}

}  // namespace

BlackjackGameState NewBlackjackRound(const std::vector<std::string>& names, int humanIdx,
                                     int64_t startingCapital, int64_t bet,
                                     const std::optional<std::vector<int64_t>>& balances,
                                     BlackjackShuffler shuffler) {
    BlackjackGameState g;
    g.Deck = freshDeck(shuffler);
    // Must come after freshDeck, since a moved-from shuffler may no longer hold the injected
    // function.
    g.shuffler = std::move(shuffler);
    g.Bet = bet;
    g.StartingCapital = startingCapital;

    g.Players.resize(names.size());
    g.preRoundBalance.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        BlackjackPlayer& p = g.Players[i];
        p.Name = names[i];
        p.IsHuman = int(i) == humanIdx;
        // A short balances list leaves the remaining seats at the starting capital.
        p.Balance = balances && i < balances->size() ? (*balances)[i] : startingCapital;
        g.preRoundBalance[i] = p.Balance;
        p.Balance -= bet;
        p.Bet = bet;
        p.Hand.reserve(6);
    }
    g.Dealer.reserve(6);

    // Deals one card to each seat and then one to the dealer, twice. With three seats the dealer
    // gets cards 4 and 8 of the deck, an order that stacked decks depend on.
    for (int pass = 0; pass < 2; ++pass) {
        for (BlackjackPlayer& p : g.Players) p.Hand.push_back(g.draw());
        g.Dealer.push_back(g.draw());
    }
    for (BlackjackPlayer& p : g.Players)
        if (handTotal(p.Hand) == 21) p.Status = BlackjackStatus::BJStatusBlackjack;

    // Starting from -1 makes the search begin at seat 0; if all seats hold naturals, the round is
    // settled right here.
    g.CurrentPlayerIdx = -1;
    g.advanceToNextPlayerOrResolve();
    return g;
}

BlackjackGameState NewBlackjackGame(const std::vector<std::string>& names, int humanIdx,
                                    int64_t startingCapital, int64_t bet, BlackjackShuffler shuffler) {
    return NewBlackjackRound(names, humanIdx, startingCapital, bet, std::nullopt, std::move(shuffler));
}

BlackjackGameState BlackjackGameState::NextRound() const {
    std::vector<std::string> names;
    std::vector<int64_t> balances;
    int humanIdx = -1;
    names.reserve(Players.size());
    balances.reserve(Players.size());
    for (size_t i = 0; i < Players.size(); ++i) {
        names.push_back(Players[i].Name);
        balances.push_back(Players[i].Balance);
        if (Players[i].IsHuman) humanIdx = int(i);
    }
    return NewBlackjackRound(names, humanIdx, StartingCapital, Bet, balances, shuffler);
}

BlackjackPlayer* BlackjackGameState::current() {
    if (CurrentPlayerIdx < 0 || CurrentPlayerIdx >= int(Players.size())) return nullptr;
    return &Players[size_t(CurrentPlayerIdx)];
}

const BlackjackPlayer* BlackjackGameState::current() const {
    return const_cast<BlackjackGameState*>(this)->current();
}

Card BlackjackGameState::draw() {
    if (Deck.Len() == 0) Deck = freshDeck(shuffler);
    return Deck.Draw().first;
}

// Searches only forward, so seats act in order and those with a natural are passed over.
// CurrentPlayerIdx keeps its last value when the round is settled, so check Phase before relying
// on it.
void BlackjackGameState::advanceToNextPlayerOrResolve() {
    for (int i = CurrentPlayerIdx + 1; i < int(Players.size()); ++i) {
        if (Players[size_t(i)].Status == BlackjackStatus::BJStatusPlaying) {
            CurrentPlayerIdx = i;
            Phase = BJPhase::BJPhasePlayerTurn;
            return;
        }
    }
    resolveDealerAndPayouts();
}

BlackjackPlayer* BlackjackGameState::actingPlayer() {
    return Phase == BJPhase::BJPhasePlayerTurn ? current() : nullptr;
}

Error BlackjackGameState::Hit() {
    BlackjackPlayer* p = actingPlayer();
    if (!p) return ErrBJWrongPhase;
    p->Hand.push_back(draw());
    // Exactly 21 does not end the turn: the seat stays current until it stands or goes over.
    if (handTotal(p->Hand) > 21) {
        p->Status = BlackjackStatus::BJStatusBusted;
        advanceToNextPlayerOrResolve();
    }
    return nullptr;
}

Error BlackjackGameState::Stand() {
    BlackjackPlayer* p = actingPlayer();
    if (!p) return ErrBJWrongPhase;
    p->Status = BlackjackStatus::BJStatusStood;
    advanceToNextPlayerOrResolve();
    return nullptr;
}

Error BlackjackGameState::DoubleDown() {
    BlackjackPlayer* p = actingPlayer();
    if (!p) return ErrBJWrongPhase;
    // The checks come before the first change, so a refused double leaves hand, balance and bet as
    // they were.
    if (p->Hand.size() != 2) return ErrBJCannotDouble;
    if (p->Balance < p->Bet) return ErrBJNotEnoughFunds;
    p->Balance -= p->Bet;
    p->Bet *= 2;
    p->Hand.push_back(draw());
    p->Status = handTotal(p->Hand) <= 21 ? BlackjackStatus::BJStatusStood : BlackjackStatus::BJStatusBusted;
    advanceToNextPlayerOrResolve();
    return nullptr;
}

// Adds to the balances, so it must run just once per round; the phase set at the end makes later
// moves fail with ErrBJWrongPhase.
void BlackjackGameState::resolveDealerAndPayouts() {
    bool anyStanding = false;
    for (const BlackjackPlayer& p : Players)
        if (p.Status == BlackjackStatus::BJStatusStood || p.Status == BlackjackStatus::BJStatusBlackjack)
            anyStanding = true;
    // When every seat has busted, no dealer card could change a result, so the dealer draws
    // nothing.
    if (anyStanding)
        while (handTotal(Dealer) <= 16) Dealer.push_back(draw());

    const int64_t d = handTotal(Dealer);
    const bool dealerNatural = isNaturalBlackjack(Dealer);
    BlackjackResult res;
    res.DealerBusted = d > 21;
    res.DealerTotal = d;
    res.PlayerResults.reserve(Players.size());
    for (size_t i = 0; i < Players.size(); ++i) {
        BlackjackPlayer& p = Players[i];
        // The outcome words are also the endings of text keys in the screen code, so renaming one
        // needs a matching key there.
        const char* outcome = "lose";
        switch (p.Status) {
            case BlackjackStatus::BJStatusStood: {
                const int64_t t = handTotal(p.Hand);
                if (d > 21 || d < t) {
                    // Returns the stake plus an equal win. From 1000 with a bet of 10 doubled to
                    // 20, the balance is 980 before this line and 1020 after it, a Delta of +20.
                    p.Balance += 2 * p.Bet;
                    outcome = "win";
                } else if (d == t) {
                    p.Balance += p.Bet;
                    outcome = "push";
                }
                break;
            }
            case BlackjackStatus::BJStatusBusted: outcome = "bust"; break;
            case BlackjackStatus::BJStatusBlackjack:
                if (dealerNatural) {
                    p.Balance += p.Bet;
                    outcome = "push";
                } else {
                    // Returns the stake plus 3:2, rounded down by integer division: a bet of 10
                    // gives back 25, and a bet of 5 gives back 12, a Delta of +7.
                    p.Balance += p.Bet + (3 * p.Bet) / 2;
                    outcome = "blackjack";
                }
                break;
            case BlackjackStatus::BJStatusPlaying: break;  // unreachable: settlement waits for every seat
        }
        res.PlayerResults.push_back({outcome, p.Balance - preRoundBalance[i]});
    }
    Result = std::move(res);
    Phase = BJPhase::BJPhaseRoundOver;
}

}  // namespace kb
