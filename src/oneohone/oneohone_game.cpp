/*
 * Holds the rules of 101 from the deal to the end of the match. PlayCard and Draw check the move
 * and change the state, and a card leaving a hand goes through playFromHand, which either ends the
 * round or applies the card's effect and moves the turn. A round ends with a winner or as a
 * stalemate; both fill Result and switch Phase, after which NextRound may deal again. What
 * happened is pushed to Events for the caller to read.
 */
#include "oneohone/oneohone_game.h"

#include <utility>

namespace kb {

OneOhOneEffect oneOhOneCardEffect(const Card& c) {
    if (c.rank == Ace) return {0, true};
    if (c.rank == 6) return {1, true};
    if (c.rank == 7) return {2, true};
    if (c.rank == King && c.suit == Suit::Spades) return {4, true};
    return {};
}

// A nine falls to the default and costs nothing.
int64_t oneOhOneCardValue(const Card& c) {
    switch (c.rank) {
        case Ace: return 11;
        case 10: return 10;
        case 8: return 8;
        case 7: return 7;
        case 6: return 6;
        case King: return 4;
        case Queen: return 3;
        case Jack: return 2;
        default: return 0;
    }
}

OneOhOneGameState NewOneOhOneGame(const std::vector<std::string>& names, int humanIdx, OneOhOneShuffler shuffler) {
    OneOhOneGameState g;
    g.shuffler = std::move(shuffler);
    for (size_t i = 0; i < names.size(); ++i) {
        OneOhOnePlayer p;
        p.Name = names[i];
        p.IsHuman = int(i) == humanIdx;
        g.Players.push_back(std::move(p));
    }
    g.DealerIdx = 0;
    g.dealNewRound();
    return g;
}

void OneOhOneGameState::shuffle(Deck& d) const {
    if (shuffler) shuffler(d);
    else d.Shuffle();
}

// The search starts after seat i and wraps, so with four seats nextActive(3) tries 0, 1, 2 and
// then 3 itself. A sole remaining player therefore gets their own seat back, as does the caller
// when everyone is out.
int OneOhOneGameState::nextActive(int i) const {
    const int n = int(Players.size());
    for (int k = 1; k <= n; ++k) {
        const int j = ((i + k) % n + n) % n;
        if (!Players[size_t(j)].Out) return j;
    }
    return i;
}

bool OneOhOneGameState::canPlay(const Card& c) const {
    if (Discard.empty()) return false;
    const Card& top = topDiscard();
    return c.suit == top.suit || c.rank == top.rank;
}

bool OneOhOneGameState::hasPlayableCard() const {
    for (const Card& c : current().Hand)
        if (canPlay(c)) return true;
    return false;
}

void OneOhOneGameState::dealNewRound() {
    Deck deck = NewDurakDeck();
    shuffle(deck);
    for (OneOhOnePlayer& p : Players) p.Hand.clear();
    for (size_t i = 0; i < Players.size(); ++i) {
        if (Players[i].Out) continue;
        Hand dealt = deck.DrawN(int(i) == DealerIdx ? 4 : 5);
        Players[i].Hand = std::move(dealt);
    }
    Discard.clear();
    // The opening card goes down without its effect, so a seven turned up here punishes nobody.
    if (auto [c, ok] = deck.Draw(); ok) Discard.push_back(c);
    Stock = std::move(deck.cards);
    CurrentPlayerIdx = nextActive(DealerIdx);
    Phase = OneOhOnePhasePlay;
    Result.reset();
    // The turn count and the seen positions belong to one round and must start empty with it.
    turnsSinceStart_ = 0;
    seenPositions_.clear();
}

void OneOhOneGameState::reshuffleStockFromDiscard() {
    // The top card has to stay to be matched, so a pile of one has nothing to give.
    if (Discard.size() < 2) return;
    Deck d;
    d.cards.assign(Discard.begin(), Discard.end() - 1);
    shuffle(d);
    Discard.erase(Discard.begin(), Discard.end() - 1);
    Stock.insert(Stock.end(), d.cards.begin(), d.cards.end());
    // A single card has just one order, so moving it involves no chance and the recorded positions
    // still count.
    if (d.cards.size() >= 2) seenPositions_.clear();  // chance came in: the past no longer repeats
}

std::optional<Card> OneOhOneGameState::drawOne() {
    // The discard pile is recycled only when the stock is empty; if that yields nothing either,
    // the caller gets no card.
    if (Stock.empty()) reshuffleStockFromDiscard();
    if (Stock.empty()) return std::nullopt;
    const Card c = Stock.front();
    Stock.erase(Stock.begin());
    return c;
}

// The checks run before any change, so a refused card leaves the game as it was.
Error OneOhOneGameState::PlayCard(const Card& card) {
    if (Phase != OneOhOnePhasePlay) return ErrOOOWrongPhase;
    if (!hasCard(current().Hand, card)) return ErrOOOCardNotInHand;
    if (!canPlay(card)) return ErrOOOInvalidPlay;
    playFromHand(card);
    return nullptr;
}

void OneOhOneGameState::playFromHand(const Card& card) {
    OneOhOnePlayer& p = currentMut();
    p.Hand = removeCard(p.Hand, card);
    Discard.push_back(card);
    Events.push({OneOhOneEvent::Kind::Play, CurrentPlayerIdx, -1, card});
    // The empty hand is tested before the effect, so a last card that is a seven wins at once and
    // the next player draws nothing.
    if (p.Hand.empty()) resolveRoundEnd(CurrentPlayerIdx, card);
    else applyEffectAndAdvance(card);
}

// Takes one card per call. A matching card is played immediately; otherwise the same player keeps
// the turn and may call again. Only when the stock cannot be refilled does the call become a pass.
Error OneOhOneGameState::Draw() {
    if (Phase != OneOhOnePhasePlay) return ErrOOOWrongPhase;
    if (hasPlayableCard()) return ErrOOOMustPlay;
    if (!stockExhausted()) {
        const std::optional<Card> c = drawOne();
        if (!c) return nullptr;  // unreachable: a refill was possible
        currentMut().Hand.push_back(*c);
        Events.push({OneOhOneEvent::Kind::Draw, CurrentPlayerIdx, -1, *c});
        if (canPlay(*c)) playFromHand(*c);
        return nullptr;
    }
    Events.push({OneOhOneEvent::Kind::NoDraw, CurrentPlayerIdx});
    // Plays and passes are counted, but a draw that leaves the turn in place is not.
    if (++turnsSinceStart_ >= maxOneOhOneTurns) {
        resolveStalemate();
        return nullptr;
    }
    advanceTurnPlain();
    endRepeatedBotsOnlyPosition();
    return nullptr;
}

void OneOhOneGameState::applyEffectAndAdvance(const Card& card) {
    if (++turnsSinceStart_ >= maxOneOhOneTurns) {
        resolveStalemate();
        return;
    }
    const OneOhOneEffect e = oneOhOneCardEffect(card);
    if (!e.skip) {
        advanceTurnPlain();
    } else {
        // With seats 0 to 3 active, a seven from seat 0 makes seat 1 draw two cards and gives the
        // turn to seat 2. With two active players the turn returns to the one who played.
        const int victim = nextActive(CurrentPlayerIdx);
        OneOhOneEvent penalty{OneOhOneEvent::Kind::Penalty, CurrentPlayerIdx, victim, card};
        for (int k = 0; k < e.draws; ++k) {
            const std::optional<Card> c = drawOne();
            // When the cards run out the penalty is cut short, and the event lists just the cards
            // really drawn.
            if (!c) break;
            Players[size_t(victim)].Hand.push_back(*c);
            penalty.Cards.push_back(*c);
        }
        Events.push(std::move(penalty));
        CurrentPlayerIdx = nextActive(victim);
    }
    endRepeatedBotsOnlyPosition();
}

bool OneOhOneGameState::botsOnly() const {
    for (const OneOhOnePlayer& p : Players)
        if (p.IsHuman && !p.Out) return false;
    return true;
}

// Packs the turn, the hands, the stock and the discard pile in their exact order. Order matters:
// the bot settles ties by place in hand, and the stock is drawn from the front. Scores are left
// out because they do not affect a bot's choice.
std::string OneOhOneGameState::positionKey() const {
    std::string key;
    auto cards = [&key](const Hand& h) {
        for (const Card& c : h) {
            key += char(c.suit);
            key += char(c.rank);
        }
        key += '|';
    };
    key += char(CurrentPlayerIdx);
    for (const OneOhOnePlayer& p : Players) {
        key += p.Out ? 'o' : 'i';
        cards(p.Hand);
    }
    cards(Stock);
    cards(Discard);
    return key;
}

void OneOhOneGameState::endRepeatedBotsOnlyPosition() {
    if (Phase != OneOhOnePhasePlay || !botsOnly()) return;
    // insert reports false when the key was already there, which is the repeat being looked for.
    if (!seenPositions_.insert(positionKey()).second) resolveStalemate();
}

// Scores and DealerIdx stay untouched, so the same seat deals the next round.
void OneOhOneGameState::resolveStalemate() {
    OneOhOneRoundResult r;
    r.Stalemate = true;
    r.ScoreDeltas.assign(Players.size(), 0);
    Events.push({OneOhOneEvent::Kind::Stalemate});
    Result = std::move(r);
    Phase = OneOhOnePhaseRoundOver;
}

void OneOhOneGameState::resolveRoundEnd(int winner, const Card& last) {
    Events.push({OneOhOneEvent::Kind::RoundWon, winner, -1, last});
    OneOhOneRoundResult r;
    r.Winner = winner;
    r.ScoreDeltas.assign(Players.size(), 0);
    if (last.rank == Queen) {
        r.QueenBonus = true;
        // The winner's hand is empty, so this bonus is their whole change for the round.
        r.ScoreDeltas[size_t(winner)] = last.suit == Suit::Hearts ? -40 : -20;
    }
    for (size_t i = 0; i < Players.size(); ++i) {
        if (int(i) == winner || Players[i].Out) continue;
        for (const Card& c : Players[i].Hand) r.ScoreDeltas[i] += oneOhOneCardValue(c);
    }
    int left = 0, last_left = -1;
    for (size_t i = 0; i < Players.size(); ++i) {
        OneOhOnePlayer& p = Players[i];
        p.Score += r.ScoreDeltas[i];
        // From 95 points, a six left in hand gives exactly 101 and resets the score to 0, while a
        // ten gives 105 and puts the player out.
        if (p.Score == 101) {
            p.Score = 0;
            r.Reset.push_back(int(i));
        } else if (p.Score > 101) {
            p.Out = true;
            r.Eliminated.push_back(int(i));
        }
        if (!p.Out) {
            ++left;
            last_left = int(i);
        }
    }
    if (left == 0) {
        r.MatchOver = true;
        r.NoWinner = true;
    } else if (left == 1) {
        r.MatchOver = true;
        r.MatchWinner = last_left;
    }
    // The winner deals next, so the active player after them starts.
    if (!r.MatchOver) DealerIdx = winner;
    Result = std::move(r);
    Phase = OneOhOnePhaseRoundOver;
}

void OneOhOneGameState::NextRound() {
    if (Phase != OneOhOnePhaseRoundOver || !Result || Result->MatchOver) return;
    dealNewRound();
}

}  // namespace kb
