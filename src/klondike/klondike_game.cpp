/*
 * Keeps one patience position and changes it move by move, with cards passing between stock,
 * waste, columns and foundations. Each move makes its checks first, then calls pushHistory, then
 * changes the piles, so a refused move alters neither the cards nor the undo history. Both
 * foundation moves end in toFoundation, the one place where a win is looked for. Undo puts the
 * newest snapshot back and drops it from the history.
 */
#include "klondike/klondike_game.h"

#include <algorithm>
#include <utility>

namespace kb {

namespace {
bool validColumn(int col) { return col >= 0 && col < klondikeColumns; }
size_t suitIndex(Suit s) { return size_t(s); }
}  // namespace

KlondikeGameState NewKlondikeGame() {
    Deck deck = NewDeck();
    deck.Shuffle();
    return NewKlondikeGameFromDeck(deck);
}

// Deals column by column, not row by row: column 0 takes the first card, column 1 the next two,
// and so on to 1+2+...+7 = 28 cards, which leaves 24 of a 52-card deck for the stock. The size
// test stops the deal early if the deck is short.
KlondikeGameState NewKlondikeGameFromDeck(const Deck& deck) {
    KlondikeGameState g;
    size_t next = 0;
    for (int c = 0; c < klondikeColumns; ++c)
        for (int r = 0; r <= c && next < deck.cards.size(); ++r)
            g.Tableau[size_t(c)].push_back(KlondikeCard{deck.cards[next++], r == c});
    // The rest keeps deck order, so the deck's last card is drawn first.
    g.Stock.assign(deck.cards.begin() + long(next), deck.cards.end());
    return g;
}

klondikeSnapshot KlondikeGameState::snapshot() const {
    return klondikeSnapshot{Tableau, Foundations, Stock, Waste, Moves};
}

// Walks from the exposed card towards the bottom while each next card is face up, one rank higher
// and of the other colour. With a face-down card, then red 9, black 8, red 7, the count goes 1, 2,
// 3 and stops at the face-down card. A bad column number also gives 0, which callers rely on as
// their range check.
int KlondikeGameState::movableRun(int col) const {
    if (!validColumn(col)) return 0;
    const KlondikeColumn& column = Tableau[size_t(col)];
    if (column.empty() || !column.back().FaceUp) return 0;
    int n = 1;
    for (size_t i = column.size() - 1; i > 0; --i) {
        const KlondikeCard& above = column[i];
        const KlondikeCard& below = column[i - 1];
        if (!below.FaceUp || below.card.rank != above.card.rank + 1 ||
            isRed(below.card.suit) == isRed(above.card.suit))
            break;
        ++n;
    }
    return n;
}

// Indexes without a range check, so callers must test col with validColumn first.
bool KlondikeGameState::canPlaceOnTableau(const Card& c, int col) const {
    const KlondikeColumn& column = Tableau[size_t(col)];
    if (column.empty()) return c.rank == King;
    const KlondikeCard& top = column.back();
    return top.FaceUp && top.card.rank == c.rank + 1 && isRed(top.card.suit) != isRed(c.suit);
}

bool KlondikeGameState::canPlaceOnFoundation(const Card& c) const {
    const size_t s = suitIndex(c.suit);
    return s < Foundations.size() && c.rank == Foundations[s] + 1;
}

// Must run before the piles change, since the snapshot is the position Undo returns to. At 201
// entries the oldest is dropped, so the last 200 changes can be undone.
void KlondikeGameState::pushHistory() {
    history.push_back(snapshot());
    if (history.size() > klondikeHistoryLimit) history.pop_front();
}

void KlondikeGameState::checkWin() {
    Won = std::all_of(Foundations.begin(), Foundations.end(), [](int r) { return r == King; });
}

void KlondikeGameState::flipTopIfNeeded(int col) {
    KlondikeColumn& column = Tableau[size_t(col)];
    if (!column.empty()) column.back().FaceUp = true;
}

void KlondikeGameState::toFoundation(const Card& c) {
    Foundations[suitIndex(c.suit)] = int(c.rank);
    ++Moves;
    checkWin();
}

Error KlondikeGameState::DrawStock() {
    // A redeal can be undone like a draw, but it leaves Moves as it was.
    if (Stock.empty() && Waste.empty()) return ErrKlondikeEmptySource;
    pushHistory();
    if (!Stock.empty()) {
        Waste.push_back(Stock.back());
        Stock.pop_back();
        ++Moves;
    } else {
        // Redeal: reversed, so the cards come out again in the order first drawn.
        Stock.assign(Waste.rbegin(), Waste.rend());
        Waste.clear();
    }
    return nullptr;
}

Error KlondikeGameState::MoveWasteToTableau(int col) {
    if (Waste.empty()) return ErrKlondikeEmptySource;
    if (!validColumn(col) || !canPlaceOnTableau(Waste.back(), col)) return ErrKlondikeInvalidTableau;
    pushHistory();
    Tableau[size_t(col)].push_back(KlondikeCard{Waste.back(), true});
    Waste.pop_back();
    ++Moves;
    return nullptr;
}

Error KlondikeGameState::MoveWasteToFoundation() {
    if (Waste.empty()) return ErrKlondikeEmptySource;
    if (!canPlaceOnFoundation(Waste.back())) return ErrKlondikeInvalidFoundation;
    pushHistory();
    // Copied because the pop destroys the card that back() refers to, and toFoundation still needs
    // it.
    const Card c = Waste.back();
    Waste.pop_back();
    toFoundation(c);
    return nullptr;
}

Error KlondikeGameState::MoveTableauToFoundation(int from) {
    if (!validColumn(from) || Tableau[size_t(from)].empty()) return ErrKlondikeEmptySource;
    KlondikeColumn& column = Tableau[size_t(from)];
    if (!column.back().FaceUp) return ErrKlondikeNotMovable;
    if (!canPlaceOnFoundation(column.back().card)) return ErrKlondikeInvalidFoundation;
    pushHistory();
    const Card c = column.back().card;
    column.pop_back();
    flipTopIfNeeded(from);
    toFoundation(c);
    return nullptr;
}

Error KlondikeGameState::MoveTableauToTableau(int from, int to) {
    if (from == to) return ErrKlondikeInvalidTableau;
    const int n = movableRun(from);
    if (n == 0) return ErrKlondikeEmptySource;
    if (!validColumn(to)) return ErrKlondikeInvalidTableau;
    KlondikeColumn& src = Tableau[size_t(from)];
    // Only the whole run moves: its lowest card must fit the destination.
    const auto first = src.end() - n;
    if (!canPlaceOnTableau(first->card, to)) return ErrKlondikeInvalidTableau;
    pushHistory();
    KlondikeColumn& dst = Tableau[size_t(to)];
    dst.insert(dst.end(), first, src.end());
    src.erase(first, src.end());
    flipTopIfNeeded(from);
    ++Moves;
    return nullptr;
}

Error KlondikeGameState::Undo() {
    if (history.empty()) return ErrKlondikeNoUndo;
    klondikeSnapshot& s = history.back();
    Tableau = std::move(s.tableau);
    Foundations = s.foundations;
    Stock = std::move(s.stock);
    Waste = std::move(s.waste);
    Moves = s.moves;
    // A snapshot does not hold Won, so it is reset here.
    Won = false;
    history.pop_back();
    return nullptr;
}

}  // namespace kb
