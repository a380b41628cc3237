/*
 * Plays one round from the deal to the payout. newRound deals, turns up a discard and collects the
 * antes; then each turn goes from PhaseDraw, where the player draws or drops, to PhaseAction,
 * where melds, a Vesk call or a discard are allowed. An operation called in the wrong phase
 * returns an error and changes nothing. Each ending settles the balances first and then calls
 * finish, which stores Result and closes the round. Events records the moves and endings in order,
 * and NextRound deals again with the balances left over.
 */
#include "vesk/game.h"

#include <algorithm>

#include "base/format.h"

namespace kb {

// ---- PlayerState ----

bool PlayerState::HasCard(const Card& c) const { return hasCard(Hand, c); }

// Takes out one matching card; further equal ones stay.
bool PlayerState::RemoveCard(const Card& c) {
    auto it = std::find(Hand.begin(), Hand.end(), c);
    if (it == Hand.end()) return false;
    Hand.erase(it);
    return true;
}

// All or nothing: the removal runs on a copy, so a missing card leaves Hand untouched. A card
// listed twice must be in the hand twice.
bool PlayerState::RemoveCards(const kb::Hand& cards) {
    kb::Hand rest = Hand;
    for (const Card& c : cards) {
        auto it = std::find(rest.begin(), rest.end(), c);
        if (it == rest.end()) return false;
        rest.erase(it);
    }
    Hand = std::move(rest);
    return true;
}

int64_t PlayerState::HandValue() const { return kb::HandValue(Hand); }

// ---- construction ----

std::pair<GameState, Error> newRound(const std::vector<std::string>& names, const std::vector<bool>& human,
                                     const std::vector<int64_t>& balances, int64_t threshold,
                                     int64_t startingCapital, int64_t ante, int64_t multiplier,
                                     DeckShuffler shuffler) {
    const int64_t seats = int64_t(names.size());
    // The three vectors are indexed by the same seat number below, so their sizes must agree.
    if (seats < minVeskSeats || seats > maxVeskSeats || human.size() != names.size() ||
        balances.size() != names.size())
        return {GameState{}, ErrBadSeatCount};

    GameState g;
    // Must be set before shuffleDeck, which uses it when present and Deck.Shuffle otherwise.
    g.shuffler = std::move(shuffler);
    g.VeskThreshold = threshold;
    g.StartingCapital = startingCapital;
    g.AnteAmount = ante;
    g.VeskMultiplier = multiplier;
    g.Deck = NewDeck();
    g.shuffleDeck();
    for (int64_t i = 0; i < seats; ++i) {
        PlayerState p;
        p.Name = names[size_t(i)];
        p.IsHuman = human[size_t(i)];
        p.Balance = balances[size_t(i)];
        p.Hand = g.Deck.DrawN(veskHandSize);
        g.Players.push_back(std::move(p));
    }
    auto [up, ok] = g.Deck.Draw();
    if (!ok) return {GameState{}, ErrBadSeatCount};  // the seat check keeps a card for the pile
    g.DiscardPile.push_back(up);
    g.CurrentPlayer = 0;
    g.Phase = Phase::PhaseDraw;
    for (PlayerState& p : g.Players) {
        // Saved before the ante is taken, so the deltas in the result include it.
        g.preRoundBalance.push_back(p.Balance);
        p.Balance -= g.AnteAmount;
        g.Pot += g.AnteAmount;
    }
    return {std::move(g), nullptr};
}

std::pair<GameState, Error> NewGameWithStakes(const std::vector<std::string>& names, int64_t humanIdx,
                                              int64_t startingCapital, int64_t ante, int64_t veskMultiplier,
                                              DeckShuffler shuffler) {
    std::vector<bool> human(names.size(), false);
    // An index outside the seats, such as -1, leaves every player a bot.
    if (humanIdx >= 0 && humanIdx < int64_t(names.size())) human[size_t(humanIdx)] = true;
    std::vector<int64_t> balances(names.size(), startingCapital);
    return newRound(names, human, balances, DefaultVeskThreshold, startingCapital, ante, veskMultiplier,
                    std::move(shuffler));
}

std::pair<GameState, Error> NewGame(const std::vector<std::string>& names, int64_t humanIdx) {
    return NewGameWithStakes(names, humanIdx, DefaultStartingCapital, DefaultAnte, DefaultVeskMultiplier);
}

// Seats keep their order and balances, and seat 0 starts again whoever won. The shuffler is
// copied, so this finished round stays intact.
GameState GameState::NextRound() const {
    std::vector<std::string> names;
    std::vector<bool> human;
    std::vector<int64_t> balances;
    for (const PlayerState& p : Players) {
        names.push_back(p.Name);
        human.push_back(p.IsHuman);
        balances.push_back(p.Balance);
    }
    return newRound(names, human, balances, VeskThreshold, StartingCapital, AnteAmount, VeskMultiplier, shuffler)
        .first;
}

// ---- queries ----

std::pair<Card, bool> GameState::PeekDiscard() const {
    // The rank 0 card is only a placeholder; callers must test the flag.
    if (DiscardPile.empty()) return {Card{Suit::Clubs, 0}, false};
    return {DiscardPile.back(), true};
}

// Needs at least one player, which is why String checks Players first.
PlayerState& GameState::current() { return Players[size_t(CurrentPlayer)]; }
const PlayerState& GameState::current() const { return Players[size_t(CurrentPlayer)]; }

std::string GameState::String() const {
    const std::string name = Players.empty() ? std::string() : current().Name;
    return Sprintf("ход: %s | фаза: %d | сброс сверху: %s | колода: %d карт", name, int64_t(Phase),
                   PeekDiscard().first.String(), Deck.Len());
}

// ---- turn operations ----

void GameState::shuffleDeck() {
    if (shuffler)
        shuffler(Deck);
    else
        Deck.Shuffle();
}

std::pair<Card, Error> GameState::DrawFromDeck() {
    const Card none{Suit::Clubs, 0};
    if (!inPhase(Phase::PhaseDraw)) return {none, ErrWrongPhase};
    // Refills an empty deck from the pile but keeps the visible top card: of five discards, four
    // are shuffled back. With a single discard nothing can be recycled, and the draw below fails.
    if (Deck.Len() == 0 && DiscardPile.size() >= 2) {
        const Card top = DiscardPile.back();
        Deck.cards.insert(Deck.cards.end(), DiscardPile.begin(), DiscardPile.end() - 1);
        DiscardPile.assign(1, top);
        shuffleDeck();
    }
    auto [card, ok] = Deck.Draw();
    if (!ok) {
        // The round is already over when the caller sees ErrDeckExhausted.
        endDead();
        return {none, ErrDeckExhausted};
    }
    current().Hand.push_back(card);
    Events.push({VeskEvent::Kind::DrawDeck, CurrentPlayer, card});
    Phase = Phase::PhaseAction;
    return {card, nullptr};
}

std::pair<Card, Error> GameState::DrawFromDiscard() {
    const Card none{Suit::Clubs, 0};
    if (!inPhase(Phase::PhaseDraw)) return {none, ErrWrongPhase};
    if (DiscardPile.empty()) return {none, ErrDiscardPileEmpty};
    Card card = DiscardPile.back();
    DiscardPile.pop_back();
    current().Hand.push_back(card);
    Events.push({VeskEvent::Kind::DrawDiscard, CurrentPlayer, card});
    Phase = Phase::PhaseAction;
    return {card, nullptr};
}

Error GameState::LayNewMeld(const kb::Hand& cards) {
    if (!inPhase(Phase::PhaseAction)) return ErrWrongPhase;
    for (const Card& c : cards)
        if (!current().HasCard(c)) return ErrCardNotInHand;
    MeldKind kind;
    if (IsSet(cards))
        kind = MeldKind::KindSet;
    else if (IsSequence(cards))
        kind = MeldKind::KindSequence;
    else
        return ErrInvalidMeld;
    current().RemoveCards(cards);
    Table.push_back(TableMeld{CurrentPlayer, kind, cards});
    // The table size after the push is the new meld's number counted from 1, matching meldIdx + 1
    // in AddToMeld.
    Events.push({VeskEvent::Kind::Meld, CurrentPlayer, {}, int64_t(Table.size()), cards});
    noProgressTurns = 0;
    // Laying the last cards wins at once, without a discard.
    checkEmptyHand();
    return nullptr;
}

Error GameState::AddToMeld(int64_t meldIdx, const Card& card) {
    if (!inPhase(Phase::PhaseAction)) return ErrWrongPhase;
    if (meldIdx < 0 || meldIdx >= int64_t(Table.size())) return ErrMeldNotFound;
    if (!current().HasCard(card)) return ErrCardNotInHand;
    TableMeld& meld = Table[size_t(meldIdx)];
    // The test runs on a copy, so a refused card leaves the table meld as it was.
    kb::Hand extended = meld.Cards;
    extended.push_back(card);
    const bool fits = meld.Kind == MeldKind::KindSequence ? IsSequence(extended) : IsSet(extended);
    if (!fits) return ErrCannotExtend;
    current().RemoveCard(card);
    meld.Cards = std::move(extended);
    Events.push({VeskEvent::Kind::AddToMeld, CurrentPlayer, card, meldIdx + 1});
    noProgressTurns = 0;
    checkEmptyHand();
    return nullptr;
}

Error GameState::Discard(const Card& card) {
    if (!inPhase(Phase::PhaseAction)) return ErrWrongPhase;
    // card is read again after this removal, so callers pass a copy and not a reference into the
    // hand.
    if (!current().RemoveCard(card)) return ErrCardNotInHand;
    DiscardPile.push_back(card);
    Events.push({VeskEvent::Kind::Discard, CurrentPlayer, card});
    // Checked before the stalemate count, so a last card thrown away wins even on the turn that
    // would reach the limit.
    if (current().Hand.empty()) {
        winByEmptyHand();
        return nullptr;
    }
    // Counts discards since a meld was last laid or extended. A turn that melds resets it to 0 and
    // its own discard makes it 1.
    ++noProgressTurns;
    if (noProgressTurns >= maxNoProgressTurns) {
        endDead();
        return nullptr;
    }
    // Wraps round the table: with three players, seat 2 is followed by seat 0.
    CurrentPlayer = (CurrentPlayer + 1) % int64_t(Players.size());
    Phase = Phase::PhaseDraw;
    return nullptr;
}

std::pair<RoundResult, Error> GameState::DeclareVesk() {
    if (!inPhase(Phase::PhaseAction)) return {RoundResult{}, ErrWrongPhase};
    if (!CanDeclareVesk(current().Hand, VeskThreshold)) return {RoundResult{}, ErrVeskNotAllowed};
    return {endByVesk(), nullptr};
}

// Possible only before drawing, so the hands are compared without a new card for the caller.
std::pair<RoundResult, Error> GameState::Drop() {
    if (!inPhase(Phase::PhaseDraw)) return {RoundResult{}, ErrWrongPhase};
    return {endByDrop(), nullptr};
}

// ---- endings ----

void GameState::finish(RoundResult r) {
    // Balances must be settled by now, because the deltas are measured from them. Pot is cleared
    // next, so each ending copies it into the result beforehand.
    r.BalanceDeltas.clear();
    for (size_t i = 0; i < Players.size(); ++i) r.BalanceDeltas.push_back(Players[i].Balance - preRoundBalance[i]);
    Pot = 0;
    Result = std::move(r);
    Phase = Phase::PhaseGameOver;
}

void GameState::checkEmptyHand() {
    if (!over() && current().Hand.empty()) winByEmptyHand();
}

void GameState::winByEmptyHand() {
    RoundResult r;
    r.Winner = CurrentPlayer;
    r.Pot = Pot;
    current().Balance += Pot;
    Events.push({VeskEvent::Kind::EmptyHand, CurrentPlayer});
    finish(std::move(r));
}

void GameState::endDead() {
    RoundResult r;
    r.DeadRound = true;
    r.Pot = Pot;
    Events.push({VeskEvent::Kind::Dead});
    // Returning the ante brings everyone back to the balance before the round, so all deltas are
    // 0.
    for (PlayerState& p : Players) p.Balance += AnteAmount;
    finish(std::move(r));
}

// The first (total mod count) receivers get one more, so the shares add up exactly.
static int64_t share(int64_t total, int64_t count, int64_t position) {
    // For 10 among 3, positions 0, 1 and 2 get 4, 3 and 3.
    return total / count + (position < total % count ? 1 : 0);
}

RoundResult GameState::endByVesk() {
    const int64_t P = Pot;
    // What the losers pay on top of the pot. With three players, ante 10 and multiplier 2, the pot
    // is 30 and extra is 30: each loser pays 15 more and ends at -25, while the caller collects 60
    // and ends at +50.
    const int64_t extra = P * VeskMultiplier - P;
    const int64_t losers = int64_t(Players.size()) - 1;
    int64_t paid = 0, pos = 0;
    for (int64_t i = 0; i < int64_t(Players.size()); ++i) {
        if (i == CurrentPlayer) continue;
        // pos counts losers, not seats; using i would leave a gap at the caller and the shares
        // might not add up to extra.
        const int64_t part = share(extra, losers, pos++);
        Players[size_t(i)].Balance -= part;
        paid += part;
    }
    current().Balance += P + paid;
    Events.push({VeskEvent::Kind::Vesk, CurrentPlayer});
    RoundResult r;
    r.VeskCall = true;
    r.Winner = CurrentPlayer;
    r.Pot = P;
    finish(r);
    // finish fills the deltas in its own copy, so the stored result is returned, not r.
    return *Result;
}

RoundResult GameState::endByDrop() {
    const int64_t P = Pot;
    int64_t lightest = INT64_MAX;
    for (const PlayerState& p : Players) lightest = std::min(lightest, p.HandValue());
    std::vector<int64_t> lowest;
    for (int64_t i = 0; i < int64_t(Players.size()); ++i)
        if (Players[size_t(i)].HandValue() == lightest) lowest.push_back(i);

    RoundResult r;
    r.DropCall = true;
    r.Pot = P;
    // The caller must be the only lightest hand; a tie counts as caught.
    if (lowest.size() == 1 && lowest.front() == CurrentPlayer) {
        current().Balance += P;
        r.Winner = CurrentPlayer;
    } else {
        // Never empty here: if the caller is not alone at the lowest value, some other seat holds
        // it.
        std::vector<int64_t> catchers;
        for (int64_t s : lowest)
            if (s != CurrentPlayer) catchers.push_back(s);
        const int64_t C = int64_t(catchers.size());
        // Catchers split the pot and a second ante from the caller. With ante 10, three players
        // and two catchers, each gets 15 + 5 and ends at +10, the caller at -20.
        for (int64_t k = 0; k < C; ++k)
            Players[size_t(catchers[size_t(k)])].Balance += share(P, C, k) + share(AnteAmount, C, k);
        current().Balance -= AnteAmount;
        // With several catchers, the result names only the first in seat order, though all are
        // paid.
        r.Winner = catchers.front();
        r.DropCaught = true;
    }
    Events.push({VeskEvent::Kind::Drop, CurrentPlayer, {}, r.Winner});
    finish(r);
    return *Result;
}

}  // namespace kb
