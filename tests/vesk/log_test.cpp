// What the Vesk engine reports for its log, and the lines the screen makes of it.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "vesk/tui.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::C;
using test::H;
using K = VeskEvent::Kind;

TEST(VeskEvents, ATurnDrawMeldAddAndDiscard) {
    GameState g = test::Table({"7c 8c 9c Kd 10c", "2h 3h 4h"}, "5s 6s", "Qh");
    ASSERT_EQ(g.DrawFromDeck().second, nullptr);
    ASSERT_EQ(g.LayNewMeld(H("7c 8c 9c")), nullptr);
    ASSERT_EQ(g.AddToMeld(0, C("10c")), nullptr);
    ASSERT_EQ(g.Discard(C("Kd")), nullptr);
    ASSERT_EQ(g.DrawFromDiscard().second, nullptr);
    const auto ev = g.Events.take();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].kind, K::DrawDeck);
    EXPECT_EQ(ev[0].Card, C("5s"));
    EXPECT_EQ(ev[1].kind, K::Meld);
    EXPECT_EQ(ev[1].Index, 1);
    EXPECT_EQ(ev[1].Cards, H("7c 8c 9c"));
    EXPECT_EQ(ev[2].kind, K::AddToMeld);
    EXPECT_EQ(ev[2].Index, 1);
    EXPECT_EQ(ev[3].kind, K::Discard);
    EXPECT_EQ(ev[3].Card, C("Kd"));
    EXPECT_EQ(ev[4].kind, K::DrawDiscard);
    EXPECT_EQ(ev[4].Seat, 1);
    EXPECT_EQ(ev[4].Card, C("Kd"));
    // A refused operation reports nothing.
    EXPECT_NE(g.Discard(C("As")), nullptr);
    EXPECT_TRUE(g.Events.pending().empty());
}

TEST(VeskLog, ThePlayersOwnDrawShowsTheCardABotsDoesNot) {
    SetLanguage(LangEN);
    VeskModel m(100, 5, 2, Rng(5), test::SeededShuffler(9));
    m.Update(Msg::Key("d"));
    ASSERT_EQ(m.log().size(), 1u);
    const Card drawn = m.game().Players[0].Hand.back();
    EXPECT_EQ(m.log().back().text(), "You draw " + drawn.String() + " from the stock");
    SetLanguage(LangRU);
    // The name is the one the screen shows, given when the game began.
    EXPECT_EQ(m.log().back().text(), m.game().Players[0].Name + " берёте из колоды " + drawn.String());
}

}  // namespace
}  // namespace kb
