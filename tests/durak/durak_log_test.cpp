// What the Durak engine reports for its log, and the lines the screen makes of it.
#include <gtest/gtest.h>

#include "durak/durak_tui.h"
#include "durak_fixture.h"

namespace kb {
namespace {

using test::C;
using test::Cs;
using K = DurakEvent::Kind;

// Keeps only the kinds, in the order they were reported, so one comparison catches a missing,
// extra or misplaced event. The seats and cards are then checked by index.
std::vector<K> Kinds(const std::vector<DurakEvent>& ev) {
    std::vector<K> out;
    for (const DurakEvent& e : ev) out.push_back(e.kind);
    return out;
}

TEST(DurakEvents, ABoutTakenAndABoutBeatenOff) {
    // P0 leads 6♥, P1 beats it with 7♥, P0 throws in 7♠, P1 cannot beat it and takes all.
    DurakGameState g = test::Position({"6h 7s", "7h 9d", "8c"}, "10d Jd Qd Kd Ad 6c", Suit::Clubs, 0);
    ASSERT_EQ(g.ThrowIn(C("6h")), nullptr);
    ASSERT_EQ(g.Defend(C("7h")), nullptr);
    ASSERT_EQ(g.ThrowIn(C("7s")), nullptr);
    ASSERT_EQ(g.Take(), nullptr);
    const auto ev = g.Events.take();
    EXPECT_EQ(Kinds(ev), (std::vector<K>{K::Attack, K::Defend, K::ThrowIn, K::Take}));
    // In a defence event Card is the card played and Cards holds the one it beat. In a take event
    // Seat is the taker and Cards is the whole table, pair by pair.
    EXPECT_EQ(ev[1].Card, C("7h"));
    EXPECT_EQ(ev[1].Cards, Cs("6h"));
    EXPECT_EQ(ev[3].Seat, 1);
    EXPECT_EQ(ev[3].Cards, Cs("6h 7h 7s"));

    DurakGameState b = test::Position({"6h 7s", "7h 9d", "8c"}, "10d Jd Qd Kd Ad 6c", Suit::Clubs, 0);
    ASSERT_EQ(b.ThrowIn(C("6h")), nullptr);
    ASSERT_EQ(b.Defend(C("7h")), nullptr);
    ASSERT_EQ(b.Pass(), nullptr);
    // One pass does not end the bout: seat 0 passes, then seat 2. Only then does Bito follow,
    // reported with the defender's seat, 1.
    ASSERT_EQ(b.Pass(), nullptr);
    const auto bito = b.Events.take();
    EXPECT_EQ(Kinds(bito), (std::vector<K>{K::Attack, K::Defend, K::Pass, K::Pass, K::Bito}));
    EXPECT_EQ(bito[2].Seat, 0);
    EXPECT_EQ(bito[3].Seat, 2);
    EXPECT_EQ(bito[4].Seat, 1);
}

TEST(DurakLog, TheScreenSaysWhoLedAndWhoBeatIt) {
    SetLanguage(LangEN);
    DurakGameState g = test::Position({"6h 7s", "7h 9d", "8c"}, "10d Jd Qd Kd Ad 6c", Suit::Clubs, 0, 0);
    g.Players[0].Name = "You";
    DurakModel m(g, Rng(1));
    m.Update(Msg::Key("enter"));  // 6♥
    m.Update(m.botMove());        // P1 beats it
    const auto lines = m.log().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "You lead 6♥");
    EXPECT_EQ(lines[1], "P1 beats 6♥ with 7♥");
    // The same log is read again after the switch, so its lines must follow the current language.
    // "You" stays because it is the stored player name.
    SetLanguage(LangRU);
    EXPECT_EQ(m.log().lines()[0], "You ходите 6♥");
    EXPECT_EQ(m.log().lines()[1], "P1 бьёт 6♥ картой 7♥");
}

}  // namespace
}  // namespace kb
