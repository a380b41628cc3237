/*
 * Drives the Durak screen through messages and compares the drawn lines, styles, status message
 * and game state. Screen sets up a known position with the human at seat 0, Press sends keys, and
 * Tick delivers a bot move at once instead of waiting for the timer. A returned command that posts
 * botMoveMsg means a bot acts next; an empty one means nothing more happens by itself. Frames are
 * read by line index, which depends on the seat count: with three seats the table starts at 10 and
 * the bot's status is at 12, with four seats they move down by one.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "durak/durak_tui.h"

#include <gtest/gtest.h>

#include "cards/card_screen.h"
#include "core/styles.h"
#include "durak_fixture.h"
#include "support/message_line.h"
#include "support/screen.h"

namespace kb {
namespace {

using test::C;
using test::LangGuard;
using test::Cs;
using test::Plain;
using test::PlainLines;
using test::Position;
using test::PostsTimer;
using test::Press;

// The human at seat 0, named like the real screen names its seats.
DurakModel Screen(const std::vector<std::string>& hands, const std::string& talon, int attacker) {
    // Spades are trumps in these positions, so a hand written without a spade has no trump to beat
    // with.
    DurakGameState g = Position(hands, talon, Suit::Spades, attacker, 0);
    const std::vector<std::string> names = {T("common.you"), "Иван", "Пётр", "Сергей", "Андрей", "Михаил"};
    // The human's name is looked up when the position is built, so a test in another language must
    // switch before calling Screen.
    for (size_t i = 0; i < g.Players.size(); ++i) g.Players[i].Name = names[i];
    DurakModel m(std::move(g), Rng(1));
    // The full frames on a terminal that takes every line whole; the 80×24 fit is tested apart.
    m.setTerminalSize(160, 50);
    return m;
}

// The result tells whether the move leaves another bot to act: a timer command if so, an empty one
// if the human is next.
Cmd Tick(DurakModel& m) { return m.Update(m.botMove()); }

TEST(DurakScreen, HumanAttackFrame) {
    DurakModel m = Screen({"6c 9d Kh", "7c 8d", "Jh"}, "8s 9s As", 0);
    EXPECT_TRUE(m.Init().isNone());
    // The comparison is exact, including the space after the card counts and the blank lines.
    // Plain drops the styling, which is why the styles are looked up in View() below.
    EXPECT_EQ(Plain(m),
              "=== ДУРАК ===\n"
              "\n"
              "A Вы                   карт: 3 \n"
              "D Иван                 карт: 2 \n"
              "  Пётр                 карт: 1 \n"
              "(A — атакующий, D — защищающийся, T — сейчас подкидывает)\n"
              "\n"
              "Козырь: A♠    В колоде: 3 карт\n"
              "\n"
              "Стол (атака/защита):\n" +
                  T("vesk.table_empty") +
                  "\n"
                  "\n"
                  "Ваша рука:\n"
                  "6♣ 9♦ K♥\n"
                  "\n"
                  "[←→/hl] выбор карты   [enter] подкинуть карту (обязательный первый ход)   [q] в меню\n"
                  "\n");
    // Styles: attacker and defender lines in the turn style, the card under the cursor reversed.
    const std::string view = m.View();
    EXPECT_NE(view.find(turnStyle.Render("A Вы                   карт: 3 ")), std::string::npos);
    EXPECT_NE(view.find(turnStyle.Render("D Иван                 карт: 2 ")), std::string::npos);
    EXPECT_NE(view.find(cursorStyle.Render("6♣") + " " + renderCard(C("9d"))), std::string::npos);
    EXPECT_NE(view.find(titleStyle.Render("=== ДУРАК ===")), std::string::npos);
}

TEST(DurakScreen, AttackThenBotsDefendAndThrowIn) {
    DurakModel m = Screen({"9d 6c Kh", "7c 8d", "6h"}, "8s 9s As", 0);
    // The cursor stops at the end of the hand: with three cards it goes 0, 1, 2, 2 and then back
    // to 1. If it wrapped round, it would not end on 1, the 6♣ that enter plays next.
    Press(m, {"right", "right", "right", "left"});
    EXPECT_EQ(m.cursor(), 1);
    Cmd c = Press(m, "enter");
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    EXPECT_EQ(m.message(), "Вы подкинули 6♣.");
    EXPECT_FALSE(m.isError());
    EXPECT_TRUE(test::ShowsMessage(m, false));
    auto lines = PlainLines(m);
    EXPECT_EQ(lines[10], "6♣/__");
    EXPECT_EQ(lines[12], "Иван думает...");
    EXPECT_EQ(lines.back(), "Вы подкинули 6♣.");

    // Keys do nothing while a bot is to act.
    const DurakGameState before = m.game();
    Press(m, {"enter", "t", "p", "left"});
    EXPECT_EQ(m.game(), before);

    c = Tick(m);  // Иван beats with 7♣; the human is first to throw in
    EXPECT_EQ(m.message(), Tf("vesk.msg.bot_moved", "Иван"));
    // No timer here, because seat 0 is first in the throwing order and the screen must wait for a
    // key.
    EXPECT_TRUE(c.isNone());
    lines = PlainLines(m);
    EXPECT_EQ(lines[2], "T Вы                   карт: 2 ");
    EXPECT_EQ(lines[3], "D Иван                 карт: 1 ");
    EXPECT_EQ(lines[10], "6♣/7♣");
    EXPECT_EQ(lines[15], "[←→/hl] выбор карты   [enter] подкинуть ещё карту   [p] пасовать   [q] в меню");

    // Passing hands the throwing turn to Пётр at seat 2, whose 6♥ fits because a six is already on
    // the table.
    c = Press(m, "p");
    EXPECT_EQ(m.message(), "Вы пасовали.");
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    EXPECT_EQ(PlainLines(m)[4], "T Пётр                 карт: 1 ");
    c = Tick(m);  // Пётр throws in 6♥
    EXPECT_EQ(m.game().Table.size(), 2u);
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
}

TEST(DurakScreen, InvalidThrowInShowsTheErrorAndKeepsTheTurn) {
    // The guard has to be set before Screen, which already looks up a text in the current
    // language.
    for (Lang lang : {LangRU, LangEN}) {
        LangGuard guard(lang);
        DurakModel m = Screen({"6c 9d Kh", "7c 8d", "Jh"}, "", 0);
        Press(m, "enter");
        Tick(m);
        ASSERT_EQ(m.game().Phase, DurakPhaseThrowIn);
        Press(m, "enter");  // 9♦: no nine on the table
        EXPECT_TRUE(m.isError());
        EXPECT_TRUE(test::ShowsMessage(m, true));
        EXPECT_EQ(PlainLines(m).back(), lang == LangRU
                                            ? "! эту карту нельзя подкинуть: не тот ранг или лимит атаки исчерпан"
                                            : "! this card can't be thrown in: wrong rank or the attack limit is reached");
        // A refused card costs nothing: the human is still the one to throw in and 9♦ is still in
        // the hand.
        EXPECT_EQ(m.game().CurrentThrower(), 0);
        EXPECT_EQ(m.game().Players[0].Hand, Cs("9d Kh"));
    }
}

TEST(DurakScreen, BotLeadsFirstAndHumanTakes) {
    // Seat 2 attacks the human at seat 0 (the seat after seat 2 wraps round).
    DurakModel m = Screen({"Kh 10c", "9c", "6c 7d"}, "8s 9s Js Qs As", 2);
    EXPECT_TRUE(PostsTimer(m.Init(), botMoveMsg));
    EXPECT_EQ(PlainLines(m)[12], "Пётр думает...");
    EXPECT_TRUE(Tick(m).isNone());
    ASSERT_EQ(m.game().Phase, DurakPhaseDefend);
    EXPECT_EQ(PlainLines(m)[15], "[←→/hl] выбор карты   [enter] отбить карту   [t] забрать стол   [q] в меню");

    // "p" is no key of the defence.
    const DurakGameState before = m.game();
    Press(m, "p");
    EXPECT_EQ(m.game(), before);
    // An ignored key must not clear or replace the message left by the bot's move.
    EXPECT_EQ(m.message(), Tf("vesk.msg.bot_moved", "Пётр"));

    Cmd c = Press(m, "t");
    EXPECT_EQ(m.message(), "Вы забрали стол себе в руку.");
    // The taken 6♣ goes after the cards already held, and no talon card joins the hand.
    EXPECT_EQ(m.game().Players[0].Hand, Cs("Kh 10c 6c"));
    // The seat after the taker attacks.
    EXPECT_EQ(m.game().AttackerIdx, 1);
    EXPECT_EQ(m.game().DefenderIdx, 2);
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
}

TEST(DurakScreen, DefendingWithTheCursor) {
    DurakModel m = Screen({"Kh 7c 10c", "9c 8d", "6c 7d"}, "8s 9s Js Qs As", 2);
    Tick(m);  // Пётр leads 6♣
    Press(m, "enter");  // K♥ does not beat it
    EXPECT_EQ(m.message(), "эта карта не бьёт атакующую карту");
    EXPECT_TRUE(m.isError());
    // The refusal leaves the cursor on K♥, so one step right, here with "l", reaches 7♣.
    Press(m, {"l", "enter"});
    EXPECT_EQ(m.message(), "Вы отбились картой 7♣.");
    EXPECT_EQ(PlainLines(m)[10], "6♣/7♣");
    // "p" during the attack phase does nothing either.
    DurakModel a = Screen({"6c", "7c"}, "", 0);
    const DurakGameState before = a.game();
    Press(a, {"p", "t", "x", "down"});
    EXPECT_EQ(a.game(), before);
    // An empty message shows that these keys are ignored, not passed to the engine and refused
    // with an error.
    EXPECT_TRUE(a.message().empty());
}

TEST(DurakScreen, StaleTicksDoNothing) {
    DurakModel m = Screen({"6c 9d", "7c 8d"}, "", 0);
    const DurakGameState before = m.game();
    // A bot move that arrives while the human is to act must change nothing and must not start
    // another timer.
    EXPECT_TRUE(Tick(m).isNone());
    EXPECT_EQ(m.game(), before);
    EXPECT_TRUE(m.message().empty());
    EXPECT_TRUE(m.Update(Msg::Size(100, 40)).isNone());
}

TEST(DurakScreen, MatchEndShowsTheResultAndNStartsAnew) {
    DurakModel m = Screen({"6c", "7c 8d", "", ""}, "", 0);
    // Seats 2 and 3 have left already.
    DurakGameState g = m.game();
    // The flags are set before startNewBout so that the bout is set up with seats 2 and 3 already
    // gone. Both work on the copy g, so the screen sees them only through the new model built from
    // it.
    g.Players[2].Out = g.Players[3].Out = true;
    g.startNewBout();
    m = DurakModel(g, Rng(3));
    Press(m, "enter");
    Tick(m);  // Иван beats
    // The human's only card is on the table and the talon is empty, so the pass leaves the human
    // with no cards. Иван beat 6♣ with 7♣ and still holds 8♦, which makes him the loser.
    Press(m, "p");  // beaten off: the human is out, Иван is the fool
    ASSERT_TRUE(m.game().isOver());
    auto lines = PlainLines(m);
    EXPECT_EQ(lines[2], "  Вы                   карт: 0  [отбился]");
    EXPECT_EQ(lines[3], "  Иван                 карт: 1 ");
    EXPECT_EQ(lines[13], "Иван остался(лась) с картами на руках — дурак!");
    EXPECT_EQ(lines[15], "[n] новая партия   [q] в меню");
    EXPECT_EQ(Plain(m).find("Вы пасовали."), std::string::npos) << "no message after the end";
    EXPECT_NE(m.View().find(winStyle.Render("Иван остался(лась) с картами на руках — дурак!")), std::string::npos);

    Press(m, {"enter", "t", "p"});
    EXPECT_TRUE(m.game().isOver());
    Press(m, "n");
    EXPECT_FALSE(m.game().isOver());
    // A new match keeps the four seats, including the two that were out before.
    ASSERT_EQ(m.game().Players.size(), 4u);
    EXPECT_EQ(m.game().Players[0].Name, "Вы");
    EXPECT_TRUE(m.game().Players[0].IsHuman);
    std::set<std::string> names;
    for (size_t i = 1; i < 4; ++i) {
        names.insert(m.game().Players[i].Name);
        EXPECT_NE(std::find(durakNamePool.begin(), durakNamePool.end(), m.game().Players[i].Name),
                  durakNamePool.end());
    }
    // A set drops repeats, so a size of three proves that the three bots have different names.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(test::VisibleCards(m.game()).size() == 36u);
    EXPECT_TRUE(m.message().empty());
}

TEST(DurakScreen, ResultLines) {
    // The result's fields are the loser's seat, the no-loser flag and the stalemate flag. The
    // style takes the human's side: a loss by seat 0 is drawn as an error, while a bot's loss in
    // the test above uses the win style. A stalemate is drawn as an error too.
    struct Case {
        DurakResult result;
        std::string text;
        const Style* style;
    };
    for (const Case& tc : {Case{{0, false, false}, "Вы остался(лась) с картами на руках — дурак!", &errorStyle},
                           Case{{-1, true, false}, "Ничья! Все избавились от карт одновременно — дурака нет.", &winStyle},
                           Case{{-1, false, true},
                                "Партия зашла в тупик (карты слишком долго не выходили из игры) и объявлена ничьей.",
                                &errorStyle}}) {
        DurakModel m = Screen({"6c", "7c"}, "", 0);
        DurakGameState g = m.game();
        // The end is written straight into a copy of the state, with no play. The model rebuilt
        // from it needs its terminal size set again.
        g.Phase = DurakPhaseGameOver;
        g.Result = tc.result;
        m = DurakModel(g, Rng(1));
        m.setTerminalSize(160, 50);
        EXPECT_NE(m.View().find(tc.style->Render(tc.text)), std::string::npos) << tc.text;
        EXPECT_TRUE(Tick(m).isNone());
    }
}

TEST(DurakScreen, BotErrorIsWrappedWithItsName) {
    DurakModel base = Screen({"6c", "7c"}, "", 1);
    DurakGameState g = base.game();
    // Seat 1 is made the defender with nothing on the table, a state that makes the engine refuse
    // the bot's move.
    g.Phase = DurakPhaseDefend;  // a bot "defends" an empty table
    g.DefenderIdx = 1;
    DurakModel m(g, Rng(1));
    // A failed bot move must not start the timer again, or the same failure could repeat without
    // end.
    EXPECT_TRUE(Tick(m).isNone());
    EXPECT_TRUE(m.isError());
    EXPECT_EQ(PlainLines(m).back(), "! бот Иван: на столе нет карт");
}

TEST(DurakScreen, LeaveAndQuit) {
    DurakModel m = Screen({"6c", "7c"}, "", 1);  // a bot is to act: "q" still leaves
    Press(m, "q");
    // Leaving only raises a flag on the model, while ctrl+c returns a quit command and replaces
    // the whole frame with the farewell.
    EXPECT_TRUE(m.backToMenu());
    DurakModel q = Screen({"6c", "7c"}, "", 0);
    EXPECT_TRUE(test::IsQuit(Press(q, "ctrl+c")));
    EXPECT_EQ(q.View(), "До встречи!\n");
}

TEST(DurakScreen, NewModelClampsThePlayerCount) {
    struct Case {
        int asked, seats;
    };
    // Requests outside 2 to 6 move to the nearest limit: 1 gives 2 seats and 9 gives 6.
    for (Case tc : {Case{1, 2}, Case{2, 2}, Case{4, 4}, Case{6, 6}, Case{9, 6}}) {
        auto m = NewDurakModel(tc.asked, Rng(5));
        ASSERT_EQ(int(m->game().Players.size()), tc.seats);
        EXPECT_EQ(m->game().Players[0].Name, "Вы");
        EXPECT_TRUE(m->game().Players[0].IsHuman);
        // A bot holding the lowest trump moves first, after the timer.
        const bool botFirst = m->game().AttackerIdx != 0;
        // Comparing with botFirst covers both deals: the timer must start when a bot leads and
        // must not when the human does.
        EXPECT_EQ(PostsTimer(m->Init(), botMoveMsg), botFirst);
    }
    // Set before the model is made, because the names, "You" and the bots' from the English pool,
    // are chosen at creation.
    LangGuard en(LangEN);
    auto m = NewDurakModel(3);
    EXPECT_EQ(m->game().Players[0].Name, "You");
    EXPECT_NE(std::find(durakNamePoolEN.begin(), durakNamePoolEN.end(), m->game().Players[1].Name),
              durakNamePoolEN.end());
}

TEST(DurakScreen, EnglishFrame) {
    LangGuard en(LangEN);
    // Seat 1 attacks seat 2, so the human has no role and the line for "You" starts with blanks.
    // The bots keep the Russian names that Screen gives them in either language.
    DurakModel m = Screen({"6c 9d", "7c 8d", "Jh"}, "As", 1);
    Tick(m);  // Иван leads 7♣ against Пётр
    auto lines = PlainLines(m);
    EXPECT_EQ(lines[0], "=== DURAK ===");
    EXPECT_EQ(lines[2], "  You                  cards: 2 ");
    // Иван had two cards, and the 7♣ just led leaves him one.
    EXPECT_EQ(lines[3], "A Иван                 cards: 1 ");
    EXPECT_EQ(lines[4], "D Пётр                 cards: 1 ");
    EXPECT_EQ(lines[5], "(A — attacker, D — defender, T — currently throwing in)");
    EXPECT_EQ(lines[7], "Trump: A♠    Cards left: 1");
    EXPECT_EQ(lines[9], "Table (attack/defense):");
    EXPECT_EQ(lines[10], "7♣/__");
    EXPECT_EQ(lines[12], "Пётр is thinking...");
}

}  // namespace
}  // namespace kb
