#pragma once
// Pieces every card-game screen draws the same way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cards/card.h"
#include "tui/style.h"

namespace kb {

// The name of the player in a seat, as the log tells it; empty for no seat (-1).
template <typename Players>
std::string SeatName(const Players& players, int64_t seat) {
    return seat >= 0 && seat < int64_t(players.size()) ? players[size_t(seat)].Name : std::string();
}

// A card in its suit colour.
const Style& cardColorStyle(const Card& c);
std::string renderCard(const Card& c);

// Cards through renderCard joined by single spaces; the dim "(no cards)" when empty.
std::string renderCards(const Hand& hand);

// A hand with a cursor: the card under the cursor is its plain text in the cursor style.
// `marked` (optional) picks cards drawn in their card colour with bold and underline added;
// a marked card under the cursor is in the cursor style underlined.
// With colours off or no styles the marks follow core/styles.h (RenderMarkedText); with
// TERM=dumb every card stands between blanks of its own: " 5♥ [6♠]<7♣> 8♣ ".
std::string renderHandWithCursor(const Hand& hand, int cursor,
                                 const std::function<bool(int)>& marked = nullptr);

// The same hand as one cell per card, each drawn exactly as renderHandWithCursor draws it
// (an empty hand is the one cell "(no cards)"), for a frame to scroll (Frame::hand).
std::vector<std::string> handCells(const Hand& hand, int cursor, const std::function<bool(int)>& marked = nullptr);
// What stands between two of those cells: a space, or nothing where every card brings its
// own blanks (TERM=dumb).
std::string handSeparator();

// Moves a hand cursor with left/right or h/l, staying on the hand's cards.
// True when the key was one of those four.
template <typename Int>
bool moveHandCursor(const std::string& key, Int& cursor, size_t handSize) {
    if (key == "h" || key == "left") {
        if (cursor > 0) --cursor;
        return true;
    }
    if (key == "l" || key == "right") {
        if (cursor + 1 < Int(handSize)) ++cursor;
        return true;
    }
    return false;
}

// The card under the cursor (kept inside the hand); none for an empty hand.
std::optional<Card> cardUnderCursor(const Hand& hand, int64_t cursor);

// "<name> is thinking...\n" in the current language.
std::string thinkingLine(const std::string& botName);

}  // namespace kb
