/*
 * Runs a match as a state machine: a lead calls for a defence, and a beaten card opens the
 * throw-ins or ends the bout. ThrowIn, Defend, Take and Pass do their checks before they change
 * anything, so an error leaves the match as it was; what they did is pushed to Events. A bout ends
 * beaten off or taken, hands are refilled from the talon, and finishBout then ends the match or
 * moves the seats on and calls startNewBout. Too many takes in a row stop the match before that
 * refill.
 */
#include "durak/durak_game.h"

#include <algorithm>
#include <utility>

namespace kb {

int durakRankOrder(Rank r) {
    if (r == Ace) return 8;
    if (r >= 6 && r <= King) return int(r - 6);
    return -1;
}

bool durakBeats(const Card& attack, const Card& defence, Suit trump) {
    if (attack.suit == defence.suit) return durakRankOrder(defence.rank) > durakRankOrder(attack.rank);
    // The suits differ here, so a trump defence is facing a plain card; two trumps are compared by
    // rank above.
    return defence.suit == trump;
}

namespace {

void drawFront(Hand& talon, Hand& hand) {
    hand.push_back(talon.front());
    talon.erase(talon.begin());
}

}  // namespace

int DurakGameState::CurrentThrower() const {
    if (ThrowOrder.empty()) return -1;
    return ThrowOrder[size_t(ThrowTurnPos) % ThrowOrder.size()];
}

bool DurakGameState::tableHasRank(Rank r) const {
    for (const auto& p : Table) {
        if (p.Attack.rank == r) return true;
        if (p.Defend && p.Defend->rank == r) return true;
    }
    return false;
}

int DurakGameState::nextActive(int i) const {
    const int n = int(Players.size());
    // k stops at n - 1, so the loop ends even when every other seat is out. With four seats and
    // seat 1 out, the seat after 0 is 2.
    for (int k = 1; k < n; ++k) {
        int j = (i + k) % n;
        if (!Players[size_t(j)].Out) return j;
    }
    return i;
}

std::vector<int> DurakGameState::computeThrowOrder() const {
    // Walking the seats from the attacker visits the same seats as nextActive would,
    // and stays finite even if the attacker itself were out.
    std::vector<int> order;
    const int n = int(Players.size());
    for (int k = 0; k < n; ++k) {
        // With four active seats, attacker 2 and defender 3, the order comes out as 2, 0, 1.
        int s = (AttackerIdx + k) % n;
        if (s != DefenderIdx && !Players[size_t(s)].Out) order.push_back(s);
    }
    return order;
}

std::vector<int> DurakGameState::refillOrderFrom(int attackerIdx, int defenderIdx) const {
    std::vector<int> order;
    const int n = int(Players.size());
    for (int k = 0; k < n; ++k) {
        int s = (attackerIdx + k) % n;
        if (s != defenderIdx && !Players[size_t(s)].Out) order.push_back(s);
    }
    // Being last, the defender gets only what the throwers left when the talon runs short.
    if (defenderIdx >= 0 && defenderIdx < n && !Players[size_t(defenderIdx)].Out) order.push_back(defenderIdx);
    return order;
}

void DurakGameState::startNewBout() {
    // Fixed now because the defender's hand shrinks with each card beaten. A defender starting
    // with four cards faces at most 4 pairs, one with nine at most 6.
    attackCap = std::min(durakMaxAttack, int(defender().Hand.size()));
    ThrowOrder = computeThrowOrder();
    // Position 0 is the attacker, who gets the first say once the lead is beaten.
    ThrowTurnPos = 0;
    passedSinceThrow = 0;
    Table.clear();
    Phase = DurakPhaseAttack;
}

Error DurakGameState::ThrowIn(const Card& card) {
    switch (Phase) {
        case DurakPhaseAttack: return throwInAsAttacker(card);
        case DurakPhaseThrowIn: return throwInAsThrower(card);
        default: return ErrDurakWrongPhase;
    }
}

Error DurakGameState::throwInAsAttacker(const Card& card) {
    DurakPlayer& p = attacker();
    if (!hasCard(p.Hand, card)) return ErrDurakCardNotInHand;
    if (int(Table.size()) >= attackCap) return ErrDurakInvalidThrowIn;
    p.Hand = removeCard(p.Hand, card);
    Table.push_back({card, std::nullopt});
    Events.push({DurakEvent::Kind::Attack, AttackerIdx, card});
    Phase = DurakPhaseDefend;
    return nullptr;
}

Error DurakGameState::throwInAsThrower(const Card& card) {
    const int t = CurrentThrower();
    if (t < 0) return ErrDurakWrongPhase;
    DurakPlayer& p = Players[size_t(t)];
    if (!hasCard(p.Hand, card)) return ErrDurakCardNotInHand;
    if (!tableHasRank(card.rank) || int(Table.size()) >= attackCap) return ErrDurakInvalidThrowIn;
    p.Hand = removeCard(p.Hand, card);
    Table.push_back({card, std::nullopt});
    Events.push({DurakEvent::Kind::ThrowIn, t, card});
    // A new card on the table may match other hands, so earlier passes no longer count and each
    // thrower is asked again.
    passedSinceThrow = 0;
    ThrowTurnPos = (ThrowTurnPos + 1) % int(ThrowOrder.size());
    // The new card has to be beaten or taken before anyone else may throw in.
    Phase = DurakPhaseDefend;
    return nullptr;
}

Error DurakGameState::Defend(const Card& card) {
    if (Phase != DurakPhaseDefend) return ErrDurakWrongPhase;
    // Only the last pair can be unbeaten, since the next card is laid only after the one before it
    // was beaten.
    if (Table.empty() || Table.back().Defend) return ErrDurakNothingToDefend;
    DurakPlayer& p = defender();
    if (!hasCard(p.Hand, card)) return ErrDurakCardNotInHand;
    if (!durakBeats(Table.back().Attack, card, TrumpSuit)) return ErrDurakInvalidDefend;
    p.Hand = removeCard(p.Hand, card);
    Table.back().Defend = card;
    Events.push({DurakEvent::Kind::Defend, DefenderIdx, card, {Table.back().Attack}});
    enterThrowInPhase();
    return nullptr;
}

void DurakGameState::enterThrowInPhase() {
    // At the cap nobody is asked to pass. If the defender began with three cards, beating the
    // third pair ends the bout at once.
    if (int(Table.size()) < attackCap && !ThrowOrder.empty()) {
        Phase = DurakPhaseThrowIn;  // the turn goes on at ThrowTurnPos
    } else {
        resolveBito();
    }
}

Error DurakGameState::Pass() {
    if (Phase != DurakPhaseThrowIn) return ErrDurakWrongPhase;
    // Pushed before ThrowTurnPos moves on, so that the event names the seat that passed and not
    // the next one.
    Events.push({DurakEvent::Kind::Pass, CurrentThrower()});
    if (ThrowOrder.empty()) {
        resolveBito();
        return nullptr;
    }
    ++passedSinceThrow;
    // ThrowTurnPos always indexes ThrowOrder, so it wraps as the throw-in step does.
    ThrowTurnPos = (ThrowTurnPos + 1) % int(ThrowOrder.size());
    // With three throwers it takes three passes in a row; a card thrown in between starts the
    // count again.
    if (passedSinceThrow >= int(ThrowOrder.size())) resolveBito();
    return nullptr;
}

Error DurakGameState::Take() {
    if (Phase != DurakPhaseDefend) return ErrDurakWrongPhase;
    if (Table.empty()) return ErrDurakEmptyTable;
    const int att = AttackerIdx, def = DefenderIdx;
    kb::Hand& hand = defender().Hand;
    DurakEvent took{DurakEvent::Kind::Take, def};
    for (const auto& p : Table) {
        hand.push_back(p.Attack);
        if (p.Defend) hand.push_back(*p.Defend);
        took.Cards.push_back(p.Attack);
        if (p.Defend) took.Cards.push_back(*p.Defend);
    }
    Events.push(std::move(took));
    Table.clear();
    // Only a beaten-off bout sets the count back to zero. The take that reaches the limit ends the
    // match as a stalemate, with the cards already in the taker's hand and no refill.
    if (++takesSinceBito >= maxTakesWithoutBito) {
        Result = DurakResult{-1, false, true};
        Phase = DurakPhaseGameOver;
        Events.push({DurakEvent::Kind::Over, -1});
        return nullptr;
    }
    for (int s : refillOrderFrom(att, def))
        if (s != def) refill(s);
    finishBout();
    return nullptr;
}

void DurakGameState::resolveBito() {
    const int att = AttackerIdx, def = DefenderIdx;
    Events.push({DurakEvent::Kind::Bito, def});
    Table.clear();
    takesSinceBito = 0;
    for (int s : refillOrderFrom(att, def)) refill(s);
    finishBout();
}

void DurakGameState::refill(int seat) {
    // A hand of six or more, as after a take, draws nothing. The trump card sits at the back of
    // the talon, so it is the last one drawn.
    kb::Hand& hand = Players[size_t(seat)].Hand;
    while (int(hand.size()) < durakHandSize && !Talon.empty()) drawFront(Talon, hand);
}

void DurakGameState::markOutPlayers() {
    for (auto& p : Players)
        if (p.Hand.empty()) p.Out = true;
}

// One active seat left is the fool; none left means the last players ran out together and nobody
// lost. Two or more let the match go on.
bool DurakGameState::checkGameOver() {
    int active = 0, last = -1;
    for (size_t i = 0; i < Players.size(); ++i) {
        if (!Players[i].Out) {
            ++active;
            last = int(i);
        }
    }
    if (active > 1) return false;
    Result = active == 0 ? DurakResult{-1, true, false} : DurakResult{last, false, false};
    Phase = DurakPhaseGameOver;
    Events.push({DurakEvent::Kind::Over, Result->Loser});
    return true;
}

void DurakGameState::finishBout() {
    // This has to follow the refill: a hand emptied during the bout is out only if the talon could
    // not fill it again.
    if (Talon.empty()) markOutPlayers();
    if (checkGameOver()) return;
    // The bout's defender never attacks next: the seat after them does.
    AttackerIdx = nextActive(DefenderIdx);
    // Depends on the line above, as it counts from the new attacker and not from the old one.
    DefenderIdx = nextActive(AttackerIdx);
    startNewBout();
}

DurakGameState NewDurakGameFromDeck(const std::vector<std::string>& names, int humanIdx, Deck deck) {
    DurakGameState g;
    g.Talon = std::move(deck.cards);
    if (!g.Talon.empty()) {
        g.TrumpCard = g.Talon.back();
        g.TrumpSuit = g.TrumpCard.suit;
    }
    for (size_t i = 0; i < names.size(); ++i) g.Players.push_back({names[i], {}, int(i) == humanIdx, false});
    // A single name makes seat 0 the loser, and an empty list gives a result without a loser.
    if (g.Players.size() < 2) {
        // Nobody to play against: settle at once rather than run a bout with itself.
        g.checkGameOver();
        return g;
    }

    // Deal in passes, one card a seat, never the trump card at the bottom.
    for (bool gave = true; gave;) {
        gave = false;
        for (auto& p : g.Players) {
            // Keeping one card back leaves the trump in the talon even at a full table: six seats
            // on 36 cards get 35, so the last seat starts with five. The loop stops after a pass
            // in which nobody was given a card.
            if (int(p.Hand.size()) < durakHandSize && g.Talon.size() > 1) {
                drawFront(g.Talon, p.Hand);
                gave = true;
            }
        }
    }

    // The lowest trump leads; seat 0 when nobody holds one.
    int first = 0, best = durakRankOrder(Ace) + 1;
    // best starts at 9, one above the ace, so even a lone trump ace counts as the lowest trump.
    for (size_t s = 0; s < g.Players.size(); ++s) {
        for (const Card& c : g.Players[s].Hand) {
            if (c.suit == g.TrumpSuit && durakRankOrder(c.rank) < best) {
                best = durakRankOrder(c.rank);
                first = int(s);
            }
        }
    }
    g.AttackerIdx = first;
    g.DefenderIdx = g.nextActive(first);
    g.startNewBout();
    return g;
}

DurakGameState NewDurakGame(const std::vector<std::string>& names, int humanIdx) {
    Deck deck = NewDurakDeck();
    deck.Shuffle();
    return NewDurakGameFromDeck(names, humanIdx, std::move(deck));
}

}  // namespace kb
