#pragma once
// Pieces every card-game screen draws the same way.
#include <functional>
#include <string>

#include "cards/card.h"

namespace kb {

// Cards through renderCard joined by single spaces; the dim "(no cards)" when empty.
std::string renderCards(const Hand& hand);

// A hand with a cursor: the card under the cursor is its plain text in the cursor style.
// `marked` (optional) picks cards drawn in their card colour with bold and underline added.
std::string renderHandWithCursor(const Hand& hand, int cursor,
                                 const std::function<bool(int)>& marked = nullptr);

// "<name> is thinking...\n" in the current language.
std::string thinkingLine(const std::string& botName);

}  // namespace kb
