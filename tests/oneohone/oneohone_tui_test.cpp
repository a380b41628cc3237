/*
 * Drives the 101 game through its terminal screen and checks three things after each input: the
 * text drawn, the command returned and the state of the game. Some tests start from a fixed
 * position built by Screen, others from a full deal by NewOneOhOneModel, and several then rewrite
 * hands, scores or the turn through mutableGame. Keys go in through Press and bot moves through
 * Tick, so no test waits for a real timer; PostsTimer on the returned command tells whether the
 * screen asked for the next bot move. Expected text is Russian unless a test switches the
 * language, so a test that does must leave Russian behind it.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "oneohone/oneohone_tui.h"

#include <gtest/gtest.h>

#include "oneohone_fixture.h"
#include "cards/card_screen.h"
#include "core/styles.h"
#include "support/message_line.h"
#include "support/screen.h"
#include "tui/fit.h"
#include "tui/style.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

using test::C;
using test::H;
using test::LangGuard;
using test::Plain;
using test::PlainLines;
using test::PostsTimer;
using test::Press;

// The human at seat 0 on a position of hands, discard pile and stock, with seat `current` to act.
OneOhOneModel Screen(const std::vector<std::string>& hands, const std::string& discard, const std::string& stock,
                     int current = 0) {
    // Discards are listed bottom to top and the stock in drawing order: "6c 9c" shows 9♣ on top,
    // and "Kd Jh" gives K♦ first.
    OneOhOneGameState g = test::Position(hands, discard, stock, current);
    // One name per seat, so a position can have at most six hands. The human's name is looked up
    // on each call and stored in the game, so the language must be set before the model is built.
    const std::vector<std::string> names = {T("common.you"), "Мария", "Анна", "Ольга", "Елена", "Ирина"};
    for (size_t i = 0; i < g.Players.size(); ++i) g.Players[i].Name = names[i];
    g.Players[0].IsHuman = true;
    OneOhOneModel m(std::move(g));
    m.setTerminalSize(160, 50);  // every line whole; the 80×24 fit is tested apart
    return m;
}

// Delivers the bot's move at once, as if its timer had just fired; the result is the command for
// whatever comes next, a new timer if a bot is still to act.
Cmd Tick(OneOhOneModel& m) { return m.Update(m.botMove()); }

// Seat 1 opens a new game, not the human at seat 0, so Init itself has to post the first bot timer
// or nothing would ever move.
TEST(OneOhOneScreen, NewModelClampsSeatsAndABotOpens) {
    Rng rng(3);
    // Each pair is the seats asked for and the seats expected: 1 is raised to 2, 3 stays, 9 is cut
    // to 6.
    for (auto [asked, seats] : {std::pair{1, 2}, {3, 3}, {9, 6}}) {
        auto m = NewOneOhOneModel(asked, rng, test::keepOrder);
        ASSERT_EQ(m->game().Players.size(), size_t(seats));
        EXPECT_EQ(m->game().Players[0].Name, "Вы");
        EXPECT_TRUE(m->game().Players[0].IsHuman);
        EXPECT_EQ(m->game().Players[0].Hand.size(), 4u);
        EXPECT_EQ(m->game().CurrentPlayerIdx, 1);
        EXPECT_TRUE(PostsTimer(m->Init(), botMoveMsg));
    }
}

TEST(OneOhOneScreen, HumanTurnFrame) {
    OneOhOneModel m = Screen({"9h Qc 7s", "8h 8d", "10d"}, "6c 9c", "Kd Ad");
    // A two-digit score next to one-digit ones shows that the score column keeps its width.
    m.mutableGame().Players[1].Score = 17;
    // The human is to act, so no timer may be posted.
    EXPECT_TRUE(m.Init().isNone());
    EXPECT_EQ(Plain(m),
              "=== 101 ===\n"
              "\n"
              "> Вы               карт: 3  счёт: 0   \n"
              "  Мария            карт: 2  счёт: 17  \n"
              "  Анна             карт: 1  счёт: 0   \n"
              "\n"
              "Сброс сверху: 9♣    В колоде: 2 карт\n"
              "\n"
              "Ваша рука:\n"
              "9♥ Q♣ 7♠\n"
              "\n" +
                  T("oneohone.hint.turn") +
                  "\n"
                  "\n");
}

TEST(OneOhOneScreen, RefusedMovesShowTheErrorAndChangeNothing) {
    struct Case {
        std::vector<const char*> keys;
        const char* error;
    };
    // On 9♣ the hand holds a match by rank (9♥) and one by suit (Q♣), so drawing is refused. Two
    // steps right reach 7♠, which matches neither, so playing it is refused too.
    for (const Case& tc : {Case{{"d"}, ErrOOOMustPlay}, Case{{"right", "right", "enter"}, ErrOOOInvalidPlay}}) {
        OneOhOneModel m = Screen({"9h Qc 7s", "8h 8d", "10d"}, "6c 9c", "Kd Ad");
        // The snapshot covers the game alone; the cursor belongs to the model, so the "right" keys
        // may move it without breaking the comparison.
        const std::string before = test::Snapshot(m.game());
        Cmd c = Cmd::None();
        for (const char* k : tc.keys) c = Press(m, k);
        EXPECT_TRUE(c.isNone());
        EXPECT_EQ(test::Snapshot(m.game()), before);
        EXPECT_TRUE(m.isError());
        EXPECT_TRUE(test::ShowsMessage(m, true));
        EXPECT_EQ(PlainLines(m).back(), "! " + T(tc.error));
    }
    LangGuard en(LangEN);
    OneOhOneModel m = Screen({"9h Qc 7s", "8h 8d", "10d"}, "6c 9c", "Kd Ad");
    Press(m, "d");
    EXPECT_EQ(PlainLines(m).back(), "! you must play a matching card — drawing from the stock isn't allowed");
}

TEST(OneOhOneScreen, CursorStaysInsideTheHand) {
    OneOhOneModel m = Screen({"9h Qc 7s", "8h"}, "6c 9c", "Kd");
    Press(m, {"left", "h"});
    EXPECT_EQ(m.cursor(), 0);
    // Four steps right from 0 would reach 4, but three cards end at index 2.
    Press(m, {"l", "right", "right", "right"});
    EXPECT_EQ(m.cursor(), 2);
    Press(m, {"x", "up", "n", "enter"});  // unknown keys do nothing; 7s does not match
    EXPECT_EQ(m.game().Players[0].Hand.size(), 3u);
}

TEST(OneOhOneScreen, PlayingAndDrawingHandTheTurnToTheBots) {
    OneOhOneModel m = Screen({"9d Qc 7s", "8h", "10d"}, "6c 9c", "Kd Ad");
    // One step right selects Q♣, which follows 9♣ by suit; a queen skips nobody, so seat 1 is
    // next.
    Cmd c = Press(m, {"l", "enter"});
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    EXPECT_EQ(m.message(), "Вы сыграли Q♣.");
    EXPECT_FALSE(m.isError());
    EXPECT_TRUE(test::ShowsMessage(m, false));
    EXPECT_EQ(m.game().CurrentPlayerIdx, 1);
    EXPECT_NE(Plain(m).find("Мария думает...\n"), std::string::npos);
    // The hand is drawn only on the human's own turn.
    EXPECT_EQ(Plain(m).find("Ваша рука:"), std::string::npos);
    EXPECT_TRUE(Press(m, "enter").isNone());  // not the human's turn

    // Neither 8♥ nor 10♠ follows J♣, so drawing is allowed here.
    OneOhOneModel d = Screen({"8h 10s", "9s", "9d"}, "Jc", "Kd Jh");
    EXPECT_TRUE(Press(d, "d").isNone());  // Kd does not match: still our turn
    EXPECT_EQ(d.message(), "Вы взяли карту.");
    EXPECT_NE(Plain(d).find("8♥ 10♠ K♦\n"), std::string::npos);
    EXPECT_TRUE(PostsTimer(Press(d, "d"), botMoveMsg));  // Jh matches and is played at once
    // The message still speaks of the draw, although J♥ matched by rank and went straight to the
    // discard pile.
    EXPECT_EQ(d.message(), "Вы взяли карту.");
    EXPECT_EQ(d.game().topDiscard(), C("Jh"));
    EXPECT_EQ(d.game().CurrentPlayerIdx, 1);
}

TEST(OneOhOneScreen, BotTicksUntilTheHumansTurn) {
    // Two seats: the bot's ace comes straight back to it, and the next tick plays again.
    OneOhOneModel m = Screen({"9h 10s", "Ac 8c Kc"}, "Jc", "Qd Jd", 1);
    EXPECT_TRUE(PostsTimer(m.Init(), botMoveMsg));
    // The ace skips the human, and with two seats the turn lands on the bot again, so this tick
    // has to post another timer.
    EXPECT_TRUE(PostsTimer(Tick(m), botMoveMsg));
    EXPECT_EQ(m.game().topDiscard(), C("Ac"));
    EXPECT_EQ(m.message(), "Мария сходил(а).");
    EXPECT_EQ(m.game().CurrentPlayerIdx, 1);
    EXPECT_TRUE(Tick(m).isNone());  // 8c: now the human
    EXPECT_EQ(m.game().CurrentPlayerIdx, 0);
    // The human holds the turn, so the tick must leave 8♣ on top and post nothing.
    EXPECT_TRUE(Tick(m).isNone());  // a stray tick on the human's turn does nothing
    EXPECT_EQ(m.game().topDiscard(), C("8c"));
}

TEST(OneOhOneScreen, RoundResultThenTheNextRound) {
    Rng rng(5);
    auto m = NewOneOhOneModel(3, rng, test::keepOrder);
    // A reference into the live model, so it shows the state after each later key without being
    // fetched again.
    OneOhOneGameState& g = m->mutableGame();
    g.CurrentPlayerIdx = 0;
    // Q♥ follows 6♥ by suit and empties the hand, and going out with a queen scores -40.
    g.Players[0].Hand = H("Qh");
    g.Discard = H("6h");
    // Ace and ten left in hand cost 21 together, while the 9 in the next hand costs nothing.
    g.Players[1].Hand = H("Ac 10c");
    g.Players[2].Hand = H("9c");
    // Exactly 101 is reset to 0 at the end of the round, even though this seat adds 0 points in
    // it.
    g.Players[2].Score = 101;
    g.Stock.clear();
    Press(*m, "enter");
    ASSERT_EQ(g.Phase, OneOhOnePhaseRoundOver);
    const std::string view = Plain(*m);
    const std::string n1 = g.Players[1].Name, n2 = g.Players[2].Name;
    // Pads to the 16-column name field by code points, because a Cyrillic letter takes two bytes
    // and size() would pad too little. A name must not be longer than 16, as the difference is
    // turned into an unsigned size.
    auto pad = [](const std::string& s) { return s + std::string(size_t(16 - test::CodePoints(s)), ' '); };
    EXPECT_NE(view.find("Вы избавился(лась) от всех карт и выиграл(а) раунд! (бонус за даму!)\n"
                        "\n"
                        "  Вы               -40 очков за раунд (итого: -40)\n"
                        "  " + pad(n1) + " +21 очков за раунд (итого: 21)\n"
                        "  " + pad(n2) + " +0 очков за раунд (итого: 0) — ровно 101, счёт обнулён!\n"
                        "\n"
                        "[n] новый раунд   [q] в меню\n"),
              std::string::npos)
        << view;
    EXPECT_EQ(view.find("Ваша рука:"), std::string::npos);
    EXPECT_EQ(view.find("> "), std::string::npos);

    // The new round deals four cards again, gives seat 1 the opening move and clears the old
    // message.
    EXPECT_TRUE(PostsTimer(Press(*m, "n"), botMoveMsg));
    EXPECT_EQ(g.Phase, OneOhOnePhasePlay);
    EXPECT_EQ(g.Players[0].Hand.size(), 4u);
    EXPECT_EQ(g.CurrentPlayerIdx, 1);
    EXPECT_EQ(m->message(), "");
}

TEST(OneOhOneScreen, EliminationAndTheEndOfTheMatch) {
    for (Lang lang : {LangRU, LangEN}) {
        // Must come before Screen, which stores the human's name in the current language; the
        // winner line below expects "You" in English.
        LangGuard guard(lang);
        OneOhOneModel m = Screen({"9h", "Ac 10c", "Ad"}, "9s", "");
        // Ace and ten add 21, so 95 becomes 116, past 101, and the seat is out. With the third
        // seat out already, only the human is left and the match ends with the round.
        m.mutableGame().Players[1].Score = 95;
        m.mutableGame().Players[2].Out = true;
        m.mutableGame().Players[2].Score = 130;
        Press(m, "enter");
        const std::string view = Plain(m);
        const bool ru = lang == LangRU;
        EXPECT_NE(view.find(ru ? "счёт: 130  [выбыл]" : "score: 130  [out]"), std::string::npos) << view;
        EXPECT_NE(view.find(ru ? "(итого: 116) — выбыл(а) из партии!" : "(total: 116) — eliminated from the match!"),
                  std::string::npos)
            << view;
        EXPECT_NE(view.find(ru ? "\n\nПартия окончена! Победитель: Вы\n\n[q] в меню\n"
                               : "\n\nMatch over! Winner: You\n\n[q] menu\n"),
                  std::string::npos)
            << view;
        // After the match "n" must not deal another round; only leaving is left.
        const std::string before = test::Snapshot(m.game());
        EXPECT_TRUE(Press(m, "n").isNone());
        EXPECT_EQ(test::Snapshot(m.game()), before);
        Press(m, "q");
        EXPECT_TRUE(m.backToMenu());
    }
}

// A seat eliminated with a three-digit total: in English the line is 82 columns, so at 80
// it goes on over two rows, whole; the Russian one fits and must stay so.
TEST(OneOhOneScreen, EliminationLineIsWholeAtEightyColumns) {
    struct Case {
        Lang lang;
        const char* line;
    };
    for (const Case& c : {Case{LangRU, "  Мария            +21 очков за раунд (итого: 116) — выбыл(а) из партии!"},
                          Case{LangEN, "  Мария            +21 points this round (total: 116) — eliminated from the match!"}}) {
        LangGuard guard(c.lang);
        OneOhOneModel m = Screen({"9h", "Ac 10c", "Ad"}, "9s", "");
        // Again 95 + 21 = 116, but here the third seat is still in, so the round ends and the
        // match does not.
        m.mutableGame().Players[1].Score = 95;
        m.setTerminalSize(80, 24);
        Press(m, "enter");
        ASSERT_EQ(m.game().Phase, OneOhOnePhaseRoundOver);
        EXPECT_TRUE(test::ShowsWholeLine(m, c.line, 80));
    }
}

TEST(OneOhOneScreen, StalemateAndLeaving) {
    // 8♦ does not follow 9♥, the stock is empty and no discards lie under the top card, so a draw
    // can bring nothing.
    OneOhOneModel m = Screen({"8d", "Jc"}, "9h", "", 0);
    // The turn is handed back to seat 0 before each key, so every "d" is the human's and no bot
    // plays its card. The loop stops as soon as the round is closed, at the latest after
    // maxOneOhOneTurns keys.
    for (int i = 0; i < maxOneOhOneTurns && m.game().Phase == OneOhOnePhasePlay; ++i) {
        m.mutableGame().CurrentPlayerIdx = 0;
        Press(m, "d");
    }
    EXPECT_NE(Plain(m).find("Раунд зашёл в тупик и принудительно завершён без изменения счёта.\n\n[n] новый раунд"),
              std::string::npos);
    EXPECT_TRUE(test::IsQuit(Press(m, "ctrl+c")));
    EXPECT_EQ(Plain(m), "До встречи!\n");
    // A resize that arrives after quitting must not start anything.
    EXPECT_TRUE(m.Update(Msg::Size(80, 24)).isNone());
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// Whole rounds through the screen: whenever a bot is to move, the last command posted its tick.
TEST(OneOhOneScreen, EveryBotTurnGetsItsTick) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        // Seeds 1 to 4 give tables of 3, 4, 2 and 3 seats.
        Rng rng(seed);
        auto m = NewOneOhOneModel(2 + int(seed % 3), rng, test::seededShuffler(seed));
        Cmd c = m->Init();
        for (int step = 0; step < 1500 && !m->game().matchOver(); ++step) {
            const OneOhOneGameState& g = m->game();
            if (g.Phase == OneOhOnePhaseRoundOver) {
                c = Press(*m, "n");
            } else if (g.CurrentPlayerIdx != 0) {
                // c is the command from the previous step, or from Init on the first one, so every
                // branch has to store the result of its last key or tick for this check to mean
                // anything.
                ASSERT_TRUE(PostsTimer(c, botMoveMsg)) << "seed " << seed << " step " << step << "\n" << Plain(*m);
                c = Tick(*m);
            } else {
                // The bot's own choice is used only to learn whether the human has a playable
                // card: drawing is refused when there is one, and playing when there is none.
                const auto card = OneOhOneBot{}.DecideAction(g);
                c = card ? Press(*m, "enter") : Press(*m, "d");
                if (card && m->isError()) {  // the cursor was elsewhere: walk to a match
                    for (int i = 0; i < 40 && m->isError(); ++i) c = Press(*m, {"left"});
                    for (int i = 0; i < 40 && m->isError(); ++i) {
                        Press(*m, "right");
                        c = Press(*m, "enter");
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// A hand of 27 cards is 88 columns: at 80×24 the row scrolls to keep the cursor card in view,
// and the two rows of the turn hint, "[q] menu" included, stay on screen.
TEST(OneOhOneScreenFit, TwentySevenCardsAtEightyByTwentyFour) {
    std::string hand;
    int n = 0;
    // Nine ranks in each of three suits make 27, so the spades add nothing: 6♣ comes first and A♥
    // last, at index 26. The other hands, the discards and the stock below are all spades, so no
    // card appears twice.
    for (const char* suit : {"c", "d", "h", "s"})
        for (const char* rank : {"6", "7", "8", "9", "10", "J", "Q", "K", "A"})
            if (n++ < 27) hand += std::string(hand.empty() ? "" : " ") + rank + suit;
    for (Lang lang : {LangRU, LangEN}) {
        SetLanguage(lang);
        OneOhOneModel m = Screen({hand, "7s 8s", "9s"}, "10s Js", "Qs Ks");
        m.setTerminalSize(80, 24);
        ASSERT_EQ(m.game().Players[0].Hand.size(), 27u);
        for (int i = 0; i < 26; ++i) Press(m, "l");
        ASSERT_EQ(m.cursor(), 26);
        const auto lines = PlainLines(m);
        EXPECT_LE(lines.size(), 24u);
        // The expected row comes from the same helpers the screen uses, which finds the line but
        // proves little about its look; the checks after it test the arrows, the width and the
        // last card on their own.
        const std::string handRow = StripAnsi(FitRow(handCells(m.game().Players[0].Hand, 26), 26, 80));
        auto row = std::find(lines.begin(), lines.end(), handRow);
        ASSERT_NE(row, lines.end()) << Plain(m);
        EXPECT_EQ(row->rfind("◀ ", 0), 0u) << *row;
        EXPECT_LE(Columns(*row), 80);
        EXPECT_TRUE(row->ends_with(" A♥")) << "the last card, the cursor's, is in view: " << *row;
        // Searches the raw view, since Plain would have removed the cursor's styling.
        EXPECT_NE(m.View().find(cursorStyle.Render("A♥")), std::string::npos);
        // The last card is in view, so nothing is hidden to the right and no right arrow may show.
        EXPECT_EQ(row->find("▶"), std::string::npos);
        const std::string v = Plain(m);
        EXPECT_NE(v.find(lang == LangRU ? "[q] в меню" : "[q] menu"), std::string::npos) << v;
        EXPECT_NE(v.find(lang == LangRU ? "[←→/hl] выбор карты" : "[←→/hl] choose card"), std::string::npos);
        // Back to the first card: the window follows to the other end.
        for (int i = 0; i < 26; ++i) Press(m, "h");
        const auto first = PlainLines(m);
        EXPECT_NE(std::find_if(first.begin(), first.end(),
                               [](const std::string& l) { return l.rfind("6♣ 7♣", 0) == 0 && l.find("▶") != std::string::npos; }),
                  first.end())
            << Plain(m);
    }
    // Other tests expect Russian text without choosing a language, so it has to be Russian again
    // here.
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
