// What the 1000 engine reports for its log, and the lines the screen makes of it.
#include <gtest/gtest.h>

#include "thousand/thousand_tui.h"
#include "thousand_fixture.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::C;
using test::H;
using K = ThousandEvent::Kind;

TEST(ThousandEvents, AuctionAndKitty) {
    ThousandGameState g = NewThousandGame({"A", "B", "C"}, 0, test::Unshuffled);
    // The opening seat is remembered because both others pass, which makes it the declarer and the
    // giver of the cards below.
    const int64_t first = g.CurrentBidderIdx;
    const Hand kitty = g.Kitty;
    ASSERT_EQ(g.Bid(100), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);
    const auto ev = g.Events.take();
    // Three calls leave four events: the pass that ends the auction also reports the declarer,
    // together with the kitty it picks up.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].kind, K::Bid);
    EXPECT_EQ(ev[0].Seat, first);
    EXPECT_EQ(ev[0].Amount, 100);
    EXPECT_EQ(ev[1].kind, K::Pass);
    EXPECT_EQ(ev[2].kind, K::Pass);
    EXPECT_EQ(ev[3].kind, K::Declarer);
    EXPECT_EQ(ev[3].Seat, first);
    EXPECT_EQ(ev[3].Cards, kitty);
    // Taking the events empties the queue, so the next take holds only what happened since.
    EXPECT_TRUE(g.Events.pending().empty()) << "taken once";

    const Card give = g.Players[size_t(first)].Hand.front();
    ASSERT_EQ(g.DiscardCard(give), nullptr);
    const auto d = g.Events.take();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].kind, K::Discard);
    EXPECT_EQ(d[0].Card, give);
    // The first card given goes to the seat right after the declarer.
    EXPECT_EQ(d[0].Other, (first + 1) % 3);
    // A refused operation reports nothing.
    EXPECT_NE(g.Bid(200), nullptr);
    EXPECT_TRUE(g.Events.pending().empty());
}

TEST(ThousandEvents, MarriageAndTheWholeTrickWithItsWinner) {
    ThousandGameState g = test::TrickGame("Kh Qh 9c", "Ah 9h 10c", "Jh 9d Jc", 0, 1);
    ASSERT_EQ(g.PlayCard(C("Kh")), nullptr);
    ASSERT_EQ(g.PlayCard(C("Ah")), nullptr);
    ASSERT_EQ(g.PlayCard(C("Jh")), nullptr);
    const auto ev = g.Events.take();
    // Each of the three cards reports a play. The lead of Kh with Qh in hand adds the marriage
    // after its own play, and the third card adds the finished trick.
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].kind, K::Play);
    EXPECT_EQ(ev[1].kind, K::Marriage);
    EXPECT_EQ(ev[1].suit, Suit::Hearts);
    EXPECT_EQ(ev[1].Amount, 100);
    EXPECT_EQ(ev[2].kind, K::Play);
    EXPECT_EQ(ev[3].kind, K::Play);
    EXPECT_EQ(ev[4].kind, K::Trick);
    EXPECT_EQ(ev[4].Seat, 1);
    EXPECT_EQ(ev[4].Cards, H("Kh Ah Jh"));
    // The trick counts only its cards, 17 points; the 100 for the marriage was reported separately
    // and belongs to the leader, not to the winner.
    EXPECT_EQ(ev[4].Amount, 4 + 11 + 2);
}

TEST(ThousandLog, TheScreenSaysEveryCardTheMarriageAndTheTrick) {
    SetLanguage(LangEN);
    ThousandGameState g = test::TrickGame("Kh Qh 9c", "Ah 9h 10c", "Jh 9d Jc", 0, 1);
    g.Players[0].Name = "You";
    ThousandModel m(g);
    m.Update(Msg::Key("enter"));  // K♥, the first card
    // botMove() only makes the message; the card is played when Update receives it, so each bot
    // needs its own call.
    m.Update(m.botMove());
    m.Update(m.botMove());
    EXPECT_EQ(m.log().lines(), (std::vector<std::string>{
                                   "You: K♥",
                                   "You declare a marriage (hearts, +100); it is trump now",
                                   "B: A♥",
                                   "C: J♥",
                                   "B takes the trick K♥ A♥ J♥ (+17)",
                               }));
    // The events are not played again: lines() follows the language set at the time of the call,
    // so the same log now reads in Russian.
    SetLanguage(LangRU);
    EXPECT_EQ(m.log().lines()[1], "You объявляете марьяж (червы, +100), это козырь");
    EXPECT_EQ(m.log().lines()[4], "B берёт взятку K♥ A♥ J♥ (+17)");
}

TEST(ThousandLog, ACardOneBotGivesTheOtherStaysHidden) {
    SetLanguage(LangEN);
    ThousandGameState g = NewThousandGame({"A", "B", "C"}, 0, test::Unshuffled);
    // Seat 1 declares; it gives its cards to seats 2 and 0.
    while (g.Phase == ThousandPhaseBidding) {
        // Seat 1 opens at the minimum and seats 2 and 0 pass, which ends the loop after three
        // turns.
        if (g.CurrentBidderIdx == 1) ASSERT_EQ(g.Bid(g.minBid()), nullptr);
        else ASSERT_EQ(g.Pass(), nullptr);
    }
    ASSERT_EQ(g.DeclarerIdx, 1);
    // The auction's events are dropped before the model gets the game, so the log begins with the
    // cards given away.
    g.Events.take();
    ThousandModel m(g);
    while (m.game().Phase == ThousandPhaseDiscard) m.Update(m.botMove());
    const auto lines = m.log().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "B gives a card to C");
    // The card that reached the human is named, while the one that went from bot to bot is not. It
    // is read from the end of seat 0's hand, where a given card is added.
    EXPECT_EQ(lines[1], "B gives you the card " + m.game().Players[0].Hand.back().String());
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
