#include "cards/card_screen.h"

#include <algorithm>

#include "core/i18n.h"
#include "core/styles.h"

namespace kb {

const Style& cardColorStyle(const Card& c) { return isRed(c.suit) ? redCardStyle : blackCardStyle; }

std::string renderCard(const Card& c) { return cardColorStyle(c).Render(c.String()); }

std::string renderCards(const Hand& hand) {
    if (hand.empty()) return dimStyle.Render(T("common.no_cards"));
    std::string out;
    for (size_t i = 0; i < hand.size(); ++i) {
        if (i) out += ' ';
        out += renderCard(hand[i]);
    }
    return out;
}

std::string renderHandWithCursor(const Hand& hand, int cursor, const std::function<bool(int)>& marked) {
    if (hand.empty()) return dimStyle.Render(T("common.no_cards"));
    std::string out;
    for (size_t i = 0; i < hand.size(); ++i) {
        // With TERM=dumb each card has a blank of its own on either side for its brackets.
        if (i && !MarksAsText()) out += ' ';
        const Card& c = hand[i];
        unsigned marks = MarkNone;
        if (int(i) == cursor) marks |= MarkCursor;
        if (marked && marked(int(i))) marks |= MarkPick;
        if (marks & MarkCursor) {
            // A marked card under the cursor keeps its underline, so marking it shows at once.
            Style s = cursorStyle;
            if (marks & MarkPick) s.Underline();
            out += RenderMarkedText(c.String(), marks, s);
        } else if (marks & MarkPick) {
            Style s = cardColorStyle(c);
            out += RenderMarkedText(c.String(), marks, s.Bold().Underline());
        } else {
            out += RenderMarkedText(c.String(), marks, cardColorStyle(c));
        }
    }
    return out;
}

std::vector<std::string> handCells(const Hand& hand, int cursor, const std::function<bool(int)>& marked) {
    if (hand.empty()) return {renderHandWithCursor(hand, cursor)};
    std::vector<std::string> out;
    out.reserve(hand.size());
    // Each card as a hand of one, so it is drawn the one way renderHandWithCursor draws it.
    for (size_t i = 0; i < hand.size(); ++i) {
        const bool isMarked = marked && marked(int(i));
        // Index and callback are rebased to the single card: with cursor 2, card 2 gets cursor 0
        // and the others get -1. The mark is worked out beforehand because the callback would see
        // index 0 for each card.
        out.push_back(renderHandWithCursor(Hand{hand[i]}, int(i) == cursor ? 0 : -1,
                                           isMarked ? [](int) { return true; } : std::function<bool(int)>()));
    }
    return out;
}

std::string handSeparator() { return MarksAsText() ? "" : " "; }

std::optional<Card> cardUnderCursor(const Hand& hand, int64_t cursor) {
    // Must precede the clamp, whose upper bound would be -1 here. In a hand of five, cursor 9
    // gives card 4 and cursor -1 gives card 0.
    if (hand.empty()) return std::nullopt;
    return hand[size_t(std::clamp<int64_t>(cursor, 0, int64_t(hand.size()) - 1))];
}

std::string thinkingLine(const std::string& botName) { return Tf("common.thinking", botName); }

}  // namespace kb
