#pragma once
// Klondike patience, draw one: the deal, the moves, the win and an undo history.
// No terminal code here; refusals are Error values and leave the state untouched.
#include <array>
#include <deque>
#include <vector>

#include "base/error.h"
#include "cards/card.h"
#include "cards/deck.h"

namespace kb {

inline constexpr char ErrKlondikeEmptySource[] = "в исходной стопке нет карт";
inline constexpr char ErrKlondikeNotMovable[] = "эта карта (или последовательность под ней) не может быть перемещена";
inline constexpr char ErrKlondikeInvalidTableau[] = "эту карту нельзя положить в эту колонну";
inline constexpr char ErrKlondikeInvalidFoundation[] = "эту карту нельзя положить на фундамент";
inline constexpr char ErrKlondikeMultiToFoundation[] = "на фундамент можно положить только одну карту";
inline constexpr char ErrKlondikeNoUndo[] = "нечего отменять";

inline constexpr int klondikeColumns = 7;
inline constexpr size_t klondikeHistoryLimit = 200;

struct KlondikeCard {
    Card card;
    bool FaceUp = false;

    bool operator==(const KlondikeCard&) const = default;
};

using KlondikeColumn = std::vector<KlondikeCard>;  // index 0 bottom, back() the exposed card

struct klondikeSnapshot {
    std::array<KlondikeColumn, klondikeColumns> tableau;
    std::array<int, 4> foundations{};
    Hand stock;
    Hand waste;
    int moves = 0;

    bool operator==(const klondikeSnapshot&) const = default;
};

struct KlondikeGameState {
    std::array<KlondikeColumn, klondikeColumns> Tableau;
    std::array<int, 4> Foundations{};  // by suit: rank of the top card, 0 when empty
    Hand Stock;                        // face down; back() is drawn next
    Hand Waste;                        // face up; back() is playable
    int Moves = 0;
    bool Won = false;
    std::deque<klondikeSnapshot> history;  // oldest first

    // Deep copy of everything undo restores.
    klondikeSnapshot snapshot() const;

    // Cards on top of column col that move together (0 for an empty column or a face-down top).
    int movableRun(int col) const;

    Error DrawStock();
    Error MoveWasteToTableau(int col);
    Error MoveWasteToFoundation();
    Error MoveTableauToFoundation(int from);
    Error MoveTableauToTableau(int from, int to);
    Error Undo();

private:
    bool canPlaceOnTableau(const Card& c, int col) const;
    bool canPlaceOnFoundation(const Card& c) const;
    void pushHistory();
    void checkWin();
    void flipTopIfNeeded(int col);
    void toFoundation(const Card& c);
};

// A fresh deal from a securely shuffled 52-card deck.
KlondikeGameState NewKlondikeGame();
// The deal from a deck in the given order (front card dealt first).
KlondikeGameState NewKlondikeGameFromDeck(const Deck& deck);

}  // namespace kb
