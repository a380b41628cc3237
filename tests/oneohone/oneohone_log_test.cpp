// What the 101 engine reports for its log, and the lines the screen makes of it.
#include <gtest/gtest.h>

#include "oneohone/oneohone_tui.h"
#include "oneohone_fixture.h"

namespace kb {
namespace {

using test::C;
using test::H;
using K = OneOhOneEvent::Kind;

TEST(OneOhOneEvents, SpecialCardsSayWhoDrewWhatAndWhoSkips) {
    struct Case {
        const char* name;
        const char* play;
        const char* stock;
        int victim;
        const char* drawn;
        int next;
    } cases[] = {
        {"a six: one card and a skip", "6c", "Ac 10h", 1, "Ac", 2},
        {"a seven: two cards", "7c", "Ac 10h", 1, "Ac 10h", 2},
        {"the king of spades: four", "Ks", "Ac 10h 8d 9d", 1, "Ac 10h 8d 9d", 2},
        {"an ace: a skip only", "Ac", "10h", 1, "", 2},
    };
    for (const Case& c : cases) {
        OneOhOneGameState g = test::Position({std::string(c.play) + " 9d", "Qd Jd", "8s 8h"}, "9c Kc", c.stock);
        ASSERT_EQ(g.PlayCard(C(c.play)), nullptr) << c.name;
        const auto ev = g.Events.take();
        ASSERT_EQ(ev.size(), 2u) << c.name;
        EXPECT_EQ(ev[0].kind, K::Play) << c.name;
        EXPECT_EQ(ev[0].Card, C(c.play)) << c.name;
        EXPECT_EQ(ev[1].kind, K::Penalty) << c.name;
        EXPECT_EQ(ev[1].Seat, 0) << c.name;
        EXPECT_EQ(ev[1].Other, c.victim) << c.name;
        EXPECT_EQ(ev[1].Cards, H(c.drawn)) << c.name;
        EXPECT_EQ(g.CurrentPlayerIdx, c.next) << c.name;
    }
}

TEST(OneOhOneEvents, DrawsAndTheEndOfTheRound) {
    // P0 cannot play on 9c: draws 10h (no use) and draws again, 9d, which is played at once.
    OneOhOneGameState g = test::Position({"8s", "Qd", "Jh"}, "Kc 9c", "10h 9d 8c");
    ASSERT_EQ(g.Draw(), nullptr);
    auto ev = g.Events.take();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, K::Draw);
    EXPECT_EQ(ev[0].Card, C("10h"));
    ASSERT_EQ(g.Draw(), nullptr);
    ev = g.Events.take();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].kind, K::Draw);
    EXPECT_EQ(ev[1].kind, K::Play);
    EXPECT_EQ(ev[1].Card, C("9d"));
    // P1 plays its last card and wins the round.
    ASSERT_EQ(g.PlayCard(C("Qd")), nullptr);
    ev = g.Events.take();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].kind, K::RoundWon);
    EXPECT_EQ(ev[1].Seat, 1);
}

TEST(OneOhOneLog, TheScreenNamesTheHumansCardsAndHidesTheBots) {
    SetLanguage(LangEN);
    OneOhOneModel m(test::Position({"7c 9d", "Qd Jd", "8s 8h"}, "Kc 9c", "Ac 10h 6d"));
    m.Update(Msg::Key("enter"));  // 7♣ on 9♣: P1 draws two and skips
    // P2 has nothing for 7♣: draws 6♦, no use, then K♣ from the reshuffled pile, played at once.
    m.Update(m.botMove());
    EXPECT_EQ(m.log().lines(), (std::vector<std::string>{
                                   "P0: 7♣",
                                   "P1 draws 2 card(s) and skips a turn (7♣)",
                                   "P2 draws a card ×2",
                                   "P2: K♣",
                               }));
    SetLanguage(LangRU);
    EXPECT_EQ(m.log().lines()[1], "P1 берёт карт: 2 и пропускает ход (7♣)");
}

TEST(OneOhOneLog, ThePlayersOwnPenaltyCardsAreNamed) {
    SetLanguage(LangEN);
    OneOhOneGameState g = test::Position({"9d Qd", "8s 8h", "6c Jd"}, "Kc 9c", "Ac 10h", 2);
    g.Players[0].Name = "You";
    OneOhOneModel m(g);
    m.Update(m.botMove());  // P2 plays 6♣: the human draws A♣ and skips
    const auto lines = m.log().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "P2: 6♣");
    EXPECT_EQ(lines[1], "You draw 1 card(s) (A♣) and skip a turn (6♣)");
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
