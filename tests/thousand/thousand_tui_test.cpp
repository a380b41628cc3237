/*
 * Plays the Thousand screen the way the run time would, with key presses and bot timer messages,
 * and checks the drawn text beside the game state. The command returned by each step shows who
 * acts next: a timer means a bot is to move, none means the screen waits for the human or the hand
 * is over. Most tests start from arranged cards, so bids, refusals and scores can be worked out by
 * hand. The language is shared by the whole process, so a test that changes it sets Russian again
 * for those after it.
 */
#include "thousand/thousand_tui.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/message_line.h"
#include "support/screen.h"
#include "tui/fit.h"
#include "thousand_fixture.h"
#include "tui/text.h"
#include "support/widths.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::C;
using test::Plain;
using test::PlainLines;
using test::PostsTimer;
using test::Press;

// Hands the bot-move message straight to Update, so a bot's turn is taken without waiting for the
// timer. The command it returns is the one that would schedule the next bot.
Cmd Tick(ThousandModel& m) { return m.Update(m.botMove()); }

// Seat 1 opens 100 (it must), seat 2 raises to 105 (estimate 100), then the human is to bid.
ThousandGameState Standard() {
    // Seat 0 is the human. The order of cards in each string matters: the tests below reach cards
    // by cursor position and compare the drawn hand.
    ThousandGameState g = test::ArrangedGame("Kh Qh Ks Qs Ah 9c 9d", "Ac 10c Jc Ad 10d Jd 9s",
                                             "Kc Qc 10h Jh 9h As 10s", "Kd Qd Js");
    g.Players[0].Name = "Вы";
    g.Players[1].Name = "Виктор";
    g.Players[2].Name = "Роман";
    return g;
}

// The text may span several lines, in which case it also proves that those lines follow each other
// directly.
bool Has(const ThousandModel& m, const std::string& s) { return Plain(m).find(s) != std::string::npos; }

// Walks from the first drawing to the human's first bid. The hand and the bidding keys appear only
// once the turn reaches seat 0.
TEST(ThousandScreen, BotsOpenTheAuctionWhileTheHandIsHidden) {
    ThousandModel m(Standard());
    EXPECT_TRUE(PostsTimer(m.Init(), botMoveMsg));
    EXPECT_EQ(Plain(m),
              "=== 1000 ===\n"
              "\n"
              "  Вы             карт: 7  очки за раздачу: 0    счёт: 0    \n"
              "> Виктор         карт: 7  очки за раздачу: 0    счёт: 0    \n"
              "  Роман          карт: 7  очки за раздачу: 0    счёт: 0    \n"
              "\n"
              "Текущая максимальная ставка: 0 (у никого — торги ещё не начались)\n"
              "\n"
              "Виктор думает...\n"
              "\n");
    EXPECT_TRUE(Press(m, {"enter", "p", "up"}).isNone());  // keys do nothing on a bot's turn
    EXPECT_EQ(m.game().HighBid, 0);
    EXPECT_TRUE(PostsTimer(Tick(m), botMoveMsg));
    EXPECT_EQ(m.game().HighBid, 100);
    EXPECT_EQ(m.message(), "Виктор сходил(а).");
    EXPECT_TRUE(Tick(m).isNone());  // the human bids next
    EXPECT_EQ(m.game().HighBid, 105);
    // The amount offered is the lowest legal raise: 105 + 5.
    EXPECT_EQ(m.bidAmount(), 110);
    EXPECT_TRUE(Has(m, "Текущая максимальная ставка: 105 (у Роман)"));
    EXPECT_TRUE(Has(m, "Ваша рука:\nK♥ Q♥ K♠ Q♠ A♥ 9♣ 9♦\n"));
    EXPECT_TRUE(Has(m, "[enter] поставить 110   [p] пас\n[q] в меню\n"));
    EXPECT_TRUE(Tick(m).isNone());  // a stray tick on the human's turn does nothing
    EXPECT_EQ(m.game().HighBid, 105);
}

// The screen keeps the amount at 100 or more but does not check it against the high bid or the
// ceiling; the game does that on enter, and its refusal is shown as an error.
TEST(ThousandScreen, BidAmountKeysAndRefusals) {
    ThousandModel m(Standard());
    Tick(m);
    Tick(m);
    // Two steps of 5 down from the 110 offered.
    Press(m, {"down", "j"});
    EXPECT_EQ(m.bidAmount(), 100);
    ThousandModel& n = m;
    Press(n, {"h", "left"});
    EXPECT_EQ(n.bidAmount(), 100);  // never below 100
    // 100 is too low here, since the high bid is 105 and the next must be at least 110.
    Press(n, "enter");
    EXPECT_TRUE(n.isError());
    EXPECT_TRUE(test::ShowsMessage(n, true));
    EXPECT_TRUE(Has(n, "! ставка должна быть выше текущей минимум на 5"));
    // 25 steps of 5 lift 100 to 225, one step past seat 0's ceiling of 220 (120 plus 100 for the
    // hearts marriage).
    for (int i = 0; i < 25; ++i) Press(n, "k");
    EXPECT_EQ(n.bidAmount(), 225);
    const ThousandGameState before = n.game();
    Press(n, "enter");
    EXPECT_TRUE(n.game() == before);
    EXPECT_TRUE(Has(n, "! ставка превышает разрешённый максимум (120 плюс марьяж на руке)"));
}

TEST(ThousandScreen, OpeningBidderCannotPass) {
    ThousandGameState g = Standard();
    // The seat after the dealer opens, so dealer 2 puts seat 0 first.
    g.DealerIdx = 2;
    g.dealNewHand();  // the human opens
    ThousandModel m(std::move(g));
    EXPECT_TRUE(m.Init().isNone());
    EXPECT_TRUE(Has(m, "[enter] поставить 0"));  // the amount shows as left until a bidding key
    EXPECT_TRUE(Press(m, "p").isNone());
    EXPECT_TRUE(m.isError());
    EXPECT_TRUE(test::ShowsMessage(m, true));
    EXPECT_TRUE(Has(m, "! первый ходящий обязан назвать ставку не менее 100 и не может пасовать"));
    // Even the refused pass has set the amount to the opening minimum, so the enter below bids
    // 100.
    EXPECT_EQ(m.bidAmount(), 100);
    EXPECT_TRUE(PostsTimer(Press(m, "enter"), botMoveMsg));
    EXPECT_EQ(m.game().HighBid, 100);
    EXPECT_EQ(m.message(), "Вы поставили 100.");
    EXPECT_TRUE(test::ShowsMessage(m, false));
}

// Follows the human from winning the auction to the first lead. The kitty brings the hand to 10
// cards; one goes to seat 1 and the next to seat 2, which leaves 8 for each player.
TEST(ThousandScreen, DeclarerGivesTwoCardsThenLeads) {
    ThousandModel m(Standard());
    Tick(m);
    Tick(m);
    EXPECT_TRUE(PostsTimer(Press(m, "enter"), botMoveMsg));  // 110
    EXPECT_EQ(m.message(), "Вы поставили 110.");
    EXPECT_TRUE(PostsTimer(Tick(m), botMoveMsg));  // seat 1 passes
    EXPECT_TRUE(Tick(m).isNone());                 // seat 2 passes: the human declares
    ASSERT_EQ(m.game().Phase, ThousandPhaseDiscard);
    EXPECT_EQ(m.actorForPhase(), 0);
    EXPECT_TRUE(Has(m, "> Вы             карт: 10 очки за раздачу: 0    счёт: 0     [торг]"));
    EXPECT_TRUE(Has(m, "Ставка: 110 (у Вы)    Козырь: ещё не назначен\n\nВаша рука:"));
    // Eleven steps right on ten cards: the cursor stops at the last index, 9, which is the jack of
    // spades from the kitty.
    Press(m, {"l", "l", "l", "l", "l", "l", "l", "l", "l", "l", "l"});
    EXPECT_EQ(m.cursor(), 9);
    EXPECT_TRUE(Press(m, "enter").isNone());  // Js to seat 1
    EXPECT_EQ(m.message(), "Вы отдали J♠.");
    EXPECT_EQ(m.game().Players[0].Hand.size(), 9u);
    // The hand is now one card shorter, so the cursor is pulled back from 9 to the new last index,
    // 8.
    EXPECT_EQ(m.cursor(), 8);
    // Two steps left from 8 reach index 6, the nine of diamonds. Space gives a card just as enter
    // does.
    Press(m, {"h", "h"});
    EXPECT_TRUE(Press(m, " ").isNone());  // 9d to seat 2; the human leads, no bot tick
    EXPECT_EQ(m.game().Players[1].Hand.back(), C("Js"));
    EXPECT_EQ(m.game().Players[2].Hand.back(), C("9d"));
    ASSERT_EQ(m.game().Phase, ThousandPhaseTrick);
    EXPECT_TRUE(Has(m, "Взятка: (взятка ещё не начата)\n"));
    EXPECT_TRUE(Has(m, "[enter] сыграть карту"));
    EXPECT_TRUE(Has(m, "Ваша рука:\nK♥ Q♥ K♠ Q♠ A♥ 9♣ K♦ Q♦\n"));
}

TEST(ThousandScreen, FollowingAnotherSuitIsRefused) {
    // Seat 2 is to lead with six tricks played, hence two cards in each hand.
    ThousandGameState g = test::TrickGame("Ah 9s", "Qs 9c", "Js 9d", 2, 6);
    ASSERT_EQ(g.PlayCard(C("Js")), nullptr);
    ThousandModel m(std::move(g));
    EXPECT_TRUE(Has(m, "Взятка: C:J♠\n"));
    const ThousandGameState before = m.game();
    // The cursor starts on the ace of hearts, but a spade was led and the human holds the nine of
    // spades, so only that card may be played.
    EXPECT_TRUE(Press(m, "enter").isNone());
    EXPECT_TRUE(m.game() == before);
    EXPECT_TRUE(Has(m, "! нужно ходить в масть или козырем, если они есть на руке"));
    Press(m, "l");
    EXPECT_TRUE(PostsTimer(Press(m, "enter"), botMoveMsg));
    EXPECT_EQ(m.message(), "Вы сыграли 9♠.");
    EXPECT_TRUE(Has(m, "B думает...\n"));
}

// The last trick is worth 5 points: 3 for the queen, 2 for the jack, 0 for the nine. The declarer
// loses the full bid of 100 whatever was taken.
TEST(ThousandScreen, LastTrickShowsTheResult) {
    ThousandGameState g = test::TrickGame("9s", "Qs", "Js", 2, 7);
    g.Players[0].Name = "Вы";
    ThousandModel m(std::move(g));
    EXPECT_TRUE(PostsTimer(m.Init(), botMoveMsg));
    EXPECT_TRUE(Tick(m).isNone());  // C leads; the human follows
    EXPECT_TRUE(PostsTimer(Press(m, "enter"), botMoveMsg));
    EXPECT_TRUE(Tick(m).isNone());  // B's queen ends the hand
    ASSERT_EQ(m.game().Phase, ThousandPhaseHandOver);
    // Seat 0 declared 100 and took nothing; B's queen took the trick.
    EXPECT_EQ(Plain(m),
              "=== 1000 ===\n"
              "\n"
              "  Вы             карт: 0  очки за раздачу: 0    счёт: -100  [торг]\n"
              "  B              карт: 0  очки за раздачу: 5    счёт: 5    \n"
              "  C              карт: 0  очки за раздачу: 0    счёт: 0    \n"
              "\n"
              "Вы не выполнил(а) ставку 100.\n"
              "\n"
              "  Вы             -100 очков за раздачу (итого: -100)\n"
              "  B              +5 очков за раздачу (итого: 5)\n"
              "  C              +0 очков за раздачу (итого: 0)\n"
              "\n"
              "[n] новая раздача   [q] в меню\n");
    // Only n deals again; the keys that bid, pass or play do nothing on the result screen.
    EXPECT_TRUE(Press(m, {"enter", "p"}).isNone());
    EXPECT_TRUE(PostsTimer(Press(m, "n"), botMoveMsg));
    // With seat 1 as dealer, seat 2 opens, which is why the key above returned a bot timer. Scores
    // carry over while the message is cleared.
    EXPECT_EQ(m.game().DealerIdx, 1);
    EXPECT_EQ(m.game().Phase, ThousandPhaseBidding);
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(m.game().Players[0].Score, -100);
}

// Seat 0 already has the 100 points its bid of 100 needs, so the match ends at 950 + 100 = 1050,
// past 1000.
TEST(ThousandScreen, MatchOverLeavesOnlyQuit) {
    ThousandGameState g = test::TrickGame("9s", "9c", "9d", 0, 7);
    g.Players[0].Score = 950;
    g.Players[0].HandPoints = 100;
    ThousandModel m(std::move(g));
    Press(m, "enter");
    Tick(m);
    Tick(m);
    ASSERT_TRUE(m.game().Result && m.game().Result->MatchOver);
    EXPECT_TRUE(Has(m, "Партия окончена! Победитель: A\n\n[q] в меню\n"));
    const ThousandGameState before = m.game();
    // A finished match must not be dealt on: n leaves the whole state as it was.
    EXPECT_TRUE(Press(m, "n").isNone());
    EXPECT_TRUE(m.game() == before);
    // Texts are looked up while drawing, so the same model changes language without any update.
    SetLanguage(LangEN);
    EXPECT_TRUE(Has(m, "A made the bid of 100!"));
    EXPECT_TRUE(Has(m, "Match over! Winner: A"));
    SetLanguage(LangRU);
    Press(m, "q");
    EXPECT_TRUE(m.backToMenu());
}

// Ctrl+c ends the program with a farewell screen, while q only raises the flag that asks for the
// menu.
TEST(ThousandScreen, QuitAndLeaveAtAnyTime) {
    ThousandModel m(Standard());
    EXPECT_TRUE(test::IsQuit(Press(m, "ctrl+c")));
    EXPECT_EQ(Plain(m), "До встречи!\n");
    ThousandModel n(Standard());
    Press(n, "q");
    EXPECT_TRUE(n.backToMenu());
    EXPECT_TRUE(n.Update(Msg::Size(80, 24)).isNone());
}

TEST(ThousandScreen, ConstructorNamesTheSeats) {
    Rng rng(5);
    auto m = NewThousandModel(rng, test::Unshuffled);
    EXPECT_EQ(m->game().Players[0].Name, "Вы");
    EXPECT_TRUE(m->game().Players[0].IsHuman);
    for (int i = 1; i < 3; ++i) {
        const auto& pool = thousandNamePool;
        EXPECT_NE(std::find(pool.begin(), pool.end(), m->game().Players[size_t(i)].Name), pool.end());
    }
    // Both names come from one pool, and they must differ for the messages to tell the bots apart.
    EXPECT_NE(m->game().Players[1].Name, m->game().Players[2].Name);
    auto prod = NewThousandModel();
    EXPECT_TRUE(PostsTimer(prod->Init(), botMoveMsg));
    EXPECT_EQ(suitName(Suit::Hearts), "червы");
    // A value outside the four suits gives a placeholder instead of a name.
    EXPECT_EQ(suitName(Suit(9)), "?");
}

// Bots play whole hands through the screen: the human's turns are taken by the bot too.
TEST(ThousandScreen, WholeHandsThroughTheScreen) {
    Rng rng(3);
    auto m = NewThousandModel(rng, test::Unshuffled);
    const ThousandBot bot;
    for (int hand = 0; hand < 3; ++hand) {
        // The cap of 200 steps stops a hand that makes no progress; the phase check after the loop
        // then fails.
        for (int step = 0; step < 200 && m->game().Phase != ThousandPhaseHandOver; ++step) {
            if (m->actorForPhase() == 0) {
                // Drive the human with keys: bid or pass, else play what the bot would.
                const ThousandGameState& g = m->game();
                if (g.Phase == ThousandPhaseBidding) {
                    // The opener may not pass, so the human bids only when nobody has bid yet and
                    // otherwise leaves the auction.
                    Press(*m, g.bidsMade == 0 ? "enter" : "p");
                } else {
                    // In the discard phase just the first of the two chosen cards is given. The
                    // next step asks again with the shorter hand and gives the second.
                    const Card want = g.Phase == ThousandPhaseTrick ? bot.DecidePlay(g)
                                                                    : bot.DecideDiscards(g.Players[0].Hand).first;
                    const Hand& h = g.Players[0].Hand;
                    // Ten steps left reach index 0 from anywhere, as a hand never exceeds 10
                    // cards. The walk right then stops on the wanted card, which is in the hand
                    // because the bot chose from it.
                    Press(*m, {"h", "h", "h", "h", "h", "h", "h", "h", "h", "h"});
                    for (size_t i = 0; h[i] != want; ++i) Press(*m, "l");
                    Press(*m, "enter");
                }
                ASSERT_FALSE(m->isError()) << m->message();
            } else {
                Tick(*m);
                ASSERT_FALSE(m->isError()) << m->message();
            }
        }
        ASSERT_EQ(m->game().Phase, ThousandPhaseHandOver);
        for (const std::string& line : PlainLines(*m)) EXPECT_LE(test::CodePoints(line), 80) << line;
        Press(*m, "n");
    }
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// The trick hint is 81 columns in Russian and 83 in English: at 80×24 it wraps between its
// key groups, whole; at 100 columns it is one line again.
TEST(ThousandScreenFit, TrickHintWholeAtEightyColumns) {
    for (Lang lang : {LangRU, LangEN}) {
        SetLanguage(lang);
        ThousandGameState g = test::TrickGame("Ah 9s", "Qs 9c", "Js 9d", 2, 6);
        ASSERT_EQ(g.PlayCard(C("Js")), nullptr);
        ThousandModel m(std::move(g));
        const std::string hint = T("thousand.hint.trick");
        // If the hint ever fits in 80 columns, nothing would wrap and the checks below would prove
        // nothing.
        ASSERT_GT(Columns(hint), 80);
        // Three spaces separate the key groups. The wrap falls on the first such gap and drops it,
        // so the second line begins at gap + 3.
        const size_t gap = hint.find("   ");
        auto lines = PlainLines(m);
        EXPECT_LE(lines.size(), 24u);
        EXPECT_NE(std::find(lines.begin(), lines.end(), hint.substr(0, gap)), lines.end()) << Plain(m);
        EXPECT_NE(std::find(lines.begin(), lines.end(), hint.substr(gap + 3)), lines.end()) << Plain(m);
        for (const auto& l : lines) EXPECT_LE(Columns(l), 80) << l;
        // The checks above ran at the model's initial size; widening it must rejoin the hint, gap
        // included.
        m.setTerminalSize(100, 40);
        lines = PlainLines(m);
        EXPECT_NE(std::find(lines.begin(), lines.end(), hint), lines.end());
    }
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
