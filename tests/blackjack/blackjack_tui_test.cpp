/*
 * Plays the blackjack screen through key presses and bot ticks and compares its text, messages,
 * timers and balances with hand-worked rounds. Table builds a model over a stacked deck with the
 * human in seat 0 and a bet of 10, Press sends keys, and BotTick delivers the bot message that the
 * timer would post. A step that leaves a bot to act must return a command with that timer;
 * otherwise the command is empty. The language is shared between tests, so the fixture sets
 * Russian before and after each one.
 */
#include "blackjack/blackjack_tui.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/styles.h"
#include "stacked_deck.h"
#include "support/message_line.h"
#include "support/screen.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::H;
using test::Deal;
using test::IsQuit;
using test::Plain;
using test::PlainLines;
using test::PostsTimer;
using test::Press;

class BlackjackScreen : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangRU); }
    // Some tests end in English, so Russian is put back for whatever runs next.
    void TearDown() override { SetLanguage(LangRU); }

    // The bet is taken at the deal: with the default capital of 100 a seat shows a balance of 90
    // until the round is settled, unless the deal itself settles it.
    static BlackjackModel Table(std::vector<std::string> names, BlackjackShuffler deal, int64_t capital = 100) {
        BlackjackModel m(NewBlackjackGame(names, 0, capital, 10, std::move(deal)));
        m.setTerminalSize(160, 50);  // every line whole; the 80×24 fit is tested apart
        return m;
    }
    // Delivers the bot message straight to Update, so no test waits for a real timer. The returned
    // command tells whether another tick is due.
    static Cmd BotTick(BlackjackModel& m) { return m.Update(m.botMove()); }
    static bool Has(const BlackjackModel& m, const std::string& text) {
        return Plain(m).find(text) != std::string::npos;
    }
};

TEST_F(BlackjackScreen, SoloRoundFromHitToResult) {
    // The human's 12 takes 5♠ and becomes 17, level with the dealer's 17. The dealer has no need
    // to draw, so 9♦ stays in the deck.
    auto m = Table({"Вы"}, Deal({H("10c 2h")}, H("10d 7s"), H("5s 9d")));
    EXPECT_TRUE(m.Init().isNone());
    // The dealer's second card stays hidden, and no total is given, while the round runs. The
    // last, empty line is where messages appear.
    EXPECT_EQ(PlainLines(m), (std::vector<std::string>{
                                 "=== БЛЭКДЖЕК ===",
                                 "",
                                 "Дилер: 10♦ ??",
                                 "",
                                 "> Вы                   ставка: 10   карты: 10♣ 2♥ (12) [ходит]",
                                 "",
                                 "[h] взять карту   [s] остановиться   [d] удвоить ставку   [q] в меню",
                                 "",
                             }));

    EXPECT_TRUE(Press(m, "h").isNone());
    EXPECT_EQ(m.message(), "Вы взяли карту.");
    EXPECT_FALSE(m.isError());
    EXPECT_TRUE(test::ShowsMessage(m, false));
    EXPECT_EQ(PlainLines(m)[4], "> Вы                   ставка: 10   карты: 10♣ 2♥ 5♠ (17) [ходит]");
    EXPECT_EQ(PlainLines(m).back(), "Вы взяли карту.");

    EXPECT_TRUE(Press(m, "s").isNone());  // no bots: the dealer plays at once, no timer
    ASSERT_TRUE(m.game().roundOver());
    // Once the round is over the second dealer card is open and the turn marker is gone. The push
    // returns the bet, so 90 goes back to 100 and the change is +0.
    EXPECT_EQ(PlainLines(m), (std::vector<std::string>{
                                 "=== БЛЭКДЖЕК ===",
                                 "",
                                 "Дилер: 10♦ 7♠ (17)",
                                 "",
                                 "  Вы                   ставка: 10   карты: 10♣ 2♥ 5♠ (17) [стоп]",
                                 "",
                                 "Дилер: 10♦ 7♠ (17)",
                                 "",
                                 "  Вы                   ничья, ставка возвращена изменение капитала: +0 (итого: 100)",
                                 "",
                                 "[n] новый раунд   [q] в меню",
                             }));
    EXPECT_FALSE(Has(m, "Вы остановились."));  // the message is not shown after the round
}

TEST_F(BlackjackScreen, RefusedDoubleShowsTheTranslatedError) {
    auto m = Table({"Вы"}, Deal({H("2c 3h")}, H("10d 7s"), H("4s")));
    // The hit brings a third card, and that is what makes the double illegal.
    Press(m, {"h", "d"});
    EXPECT_TRUE(m.isError());
    EXPECT_TRUE(test::ShowsMessage(m, true));
    EXPECT_EQ(PlainLines(m).back(), "! удвоить ставку можно только на первых двух картах");
    // The refused double must not draw: the hand still holds 2♣ 3♥ 4♠.
    EXPECT_EQ(m.game().Players[0].Hand.size(), 3u);

    SetLanguage(LangEN);
    // The refusal is provoked again after the switch, so that the English text can be checked.
    Press(m, "d");
    EXPECT_EQ(PlainLines(m).back(), "! you can only double down on your first two cards");
    // Bold, colour 196, spelled out.
    EXPECT_NE(m.View().find("\x1b[1;38;5;196m! you can only double down on your first two cards\x1b[0m"),
              std::string::npos);
}

TEST_F(BlackjackScreen, DoubleThenBotsPlayOneTickAtATime) {
    // The double turns 11 into 20 with 9♥, then Гоблин's hit takes 2♣. The dealer stands on 17, so
    // all three seats win.
    auto m = Table({"Вы", "Гоблин", "Ворон"},
                   Deal({H("6c 5d"), H("10c 6h"), H("10s 8s")}, H("10d 7s"),
                        H("9h 2c")));
    EXPECT_TRUE(m.Init().isNone());  // the human acts first
    EXPECT_TRUE(BotTick(m).isNone());  // a tick on the human's turn does nothing
    EXPECT_EQ(m.game().CurrentPlayerIdx, 0);

    // A double draws one card and ends the turn, so the same key press must start the timer for
    // the first bot.
    Cmd c = Press(m, "d");
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    EXPECT_EQ(m.message(), "Вы удвоили ставку.");
    EXPECT_EQ(m.game().Players[0].Bet, 20);
    EXPECT_TRUE(Has(m, "  Вы                   ставка: 20   карты: 6♣ 5♦ 9♥ (20) [стоп]"));
    EXPECT_TRUE(Has(m, "> Гоблин               ставка: 10   карты: 10♣ 6♥ (16) [ходит]"));
    EXPECT_TRUE(Has(m, "Гоблин думает..."));
    EXPECT_FALSE(Has(m, "[h] взять карту"));

    // Keys do nothing while a bot is to act.
    Press(m, {"h", "s", "d"});
    // Had one of the keys acted, the turn would have moved on or Гоблин would hold a third card.
    EXPECT_EQ(m.game().CurrentPlayerIdx, 1);
    EXPECT_EQ(m.game().Players[1].Hand.size(), 2u);

    c = BotTick(m);  // Гоблин hits 16 -> 18, still his turn
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    EXPECT_EQ(m.message(), Tf("vesk.msg.bot_moved", "Гоблин"));
    EXPECT_EQ(m.game().Players[1].Hand.size(), 3u);
    EXPECT_TRUE(PostsTimer(BotTick(m), botMoveMsg));  // Гоблин stands
    EXPECT_TRUE(Has(m, "Ворон думает..."));
    EXPECT_TRUE(BotTick(m).isNone());  // Ворон stands: round over, no more ticks
    ASSERT_TRUE(m.game().roundOver());
    EXPECT_TRUE(BotTick(m).isNone());  // a late tick changes nothing
    // The doubled bet left 80 of the 100; the win returns the 20 staked and adds 20, which gives
    // 120.
    EXPECT_TRUE(Has(m, "  Вы                   выигрыш                  изменение капитала: +20 (итого: 120)"));
}

TEST_F(BlackjackScreen, HumanNaturalHandsTheTurnToTheBots) {
    auto m = Table({"Вы", "Гоблин"}, Deal({H("As Kd"), H("10c 8h")}, H("10d 7s")));
    // A natural needs no decision, so the deal itself passes over seat 0.
    EXPECT_EQ(m.game().CurrentPlayerIdx, 1);
    // No key press comes before the first bot here, so Init has to start the timer.
    EXPECT_TRUE(PostsTimer(m.Init(), botMoveMsg));
    EXPECT_FALSE(Has(m, "[h] взять карту"));
    EXPECT_TRUE(Has(m, "[блэкджек!]"));

    auto solo = Table({"Вы"}, Deal({H("As Kd")}, H("10d 7s")));
    EXPECT_TRUE(solo.game().roundOver());  // settled by the deal
    EXPECT_TRUE(solo.Init().isNone());
    // 3:2 on a bet of 10 is 15, so 100 becomes 115.
    EXPECT_TRUE(Has(solo, "блэкджек! выигрыш 3:2    изменение капитала: +15 (итого: 115)"));
}

TEST_F(BlackjackScreen, ResultLinesAreStyledByDelta) {
    SetLanguage(LangEN);
    // You push on 17, Гоблин busts, Ворон wins on 18; the dealer stands on 17.
    auto m = Table({"You", "Goblin", "Raven"},
                   Deal({H("10c 7h"), H("10s 6h"), H("10h 8s")}, H("10d 7s"),
                        H("Kc")));
    Press(m, "s");
    BotTick(m);  // Goblin hits and busts
    BotTick(m);  // Raven stands
    ASSERT_TRUE(m.game().roundOver());
    // The raw view is used, not the plain text, because the styles are what is being checked.
    const std::string view = m.View();
    // Builds the line with the column widths of the screen: 20 for the name and 24 for the
    // outcome.
    const auto line = [](const char* name, const char* outcome, const char* rest) {
        return Sprintf("  %-20s %-24s balance change: %s", name, outcome, rest);
    };
    // The whole line is rendered in one style, chosen by the sign of the delta: zero is info,
    // negative is error, positive is win.
    EXPECT_NE(view.find(infoStyle.Render(line("You", "push, bet returned", "+0 (total: 100)"))), std::string::npos);
    EXPECT_NE(view.find(errorStyle.Render(line("Goblin", "bust, loss", "-10 (total: 90)"))), std::string::npos);
    EXPECT_NE(view.find(winStyle.Render(line("Raven", "win", "+10 (total: 110)"))), std::string::npos);
    EXPECT_EQ(PlainLines(m).back(), "[n] new round   [q] menu");
}

// The result lines run past 80 columns (Russian always, English from a four-digit balance):
// at 80×24 each is wrapped onto the next row, whole, and no row is wider than the terminal.
TEST_F(BlackjackScreen, ResultLinesAreWholeAtEightyColumns) {
    struct Case {
        Lang lang;
        std::vector<std::string> names;
        int64_t capital;
        const char* format;  // the result line with the delta and balance left as text
        std::vector<std::vector<std::string>> seats;  // name, outcome, delta and balance
    };
    // The English table starts with 1000 because the last line then takes 81 columns: 64 up to the
    // delta and 17 for "+10 (total: 1010)". From 100 it would take exactly 80 and need no
    // wrapping.
    const std::vector<Case> cases = {
        {LangRU, {"Вы", "Гоблин", "Ворон"}, 100, "  %-20s %-24s изменение капитала: %s",
         {{"Вы", "ничья, ставка возвращена", "+0 (итого: 100)"},
          {"Гоблин", "перебор, проигрыш", "-10 (итого: 90)"},
          {"Ворон", "выигрыш", "+10 (итого: 110)"}}},
        {LangEN, {"You", "Goblin", "Raven"}, 1000, "  %-20s %-24s balance change: %s",
         {{"You", "push, bet returned", "+0 (total: 1000)"},
          {"Goblin", "bust, loss", "-10 (total: 990)"},
          {"Raven", "win", "+10 (total: 1010)"}}},
    };
    for (const Case& c : cases) {
        SetLanguage(c.lang);
        // The first seat pushes on 17, the second busts, the third wins on 18; the dealer stands on 17.
        auto m = Table(c.names, Deal({H("10c 7h"), H("10s 6h"), H("10h 8s")}, H("10d 7s"), H("Kc")), c.capital);
        // This must come after Table, which sets 160×50 itself.
        m.setTerminalSize(80, 24);
        Press(m, "s");
        BotTick(m);
        BotTick(m);
        ASSERT_TRUE(m.game().roundOver());
        for (const auto& seat : c.seats)
            EXPECT_TRUE(test::ShowsWholeLine(m, Sprintf(c.format, seat[0], seat[1], seat[2]), 80)) << seat[0];
    }
}

TEST_F(BlackjackScreen, DealerBustIsAnnouncedInTheResultBlockOnly) {
    // The human stands on 18, and the dealer has to draw on 16 and reaches 26 with K♣.
    auto m = Table({"Вы"}, Deal({H("10c 8h")}, H("10d 6s"), H("Kc")));
    Press(m, "s");
    const auto lines = PlainLines(m);
    EXPECT_EQ(lines[2], "Дилер: 10♦ 6♠ K♣ (26)");
    EXPECT_EQ(lines[6], "Дилер: 10♦ 6♠ K♣ (26) — перебор!");
}

TEST_F(BlackjackScreen, NewRoundKeepsBalancesAndClearsTheMessage) {
    // 17 loses to 18, so the round costs the bet and leaves 90.
    auto m = Table({"Вы"}, Deal({H("10c 7h")}, H("10d 8s")));
    Press(m, "x");  // unknown keys do nothing
    Press(m, "s");
    ASSERT_TRUE(m.game().roundOver());
    Press(m, {"h", "s", "d"});  // refused silently after the round
    // Either no message or an ordinary one is accepted, but the ignored keys must not leave an
    // error behind.
    EXPECT_TRUE(m.message().empty() || !m.isError());
    EXPECT_EQ(m.game().Players[0].Balance, 90);

    EXPECT_TRUE(Press(m, "n").isNone());
    EXPECT_FALSE(m.game().roundOver());
    // The snapshot is taken before the new bet, the balance after it: 90 against 80.
    EXPECT_EQ(m.game().preRoundBalance[0], 90);
    EXPECT_EQ(m.game().Players[0].Balance, 80);
    EXPECT_TRUE(m.message().empty());
    // A restart here would take another bet and leave 70.
    EXPECT_TRUE(Press(m, "n").isNone());  // "n" means nothing while the round runs
    EXPECT_EQ(m.game().Players[0].Balance, 80);
}

TEST_F(BlackjackScreen, QuitAndLeave) {
    auto m = Table({"Вы"}, Deal({H("10c 7h")}, H("10d 8s")));
    Press(m, "q");
    EXPECT_TRUE(m.backToMenu());

    // A second model is needed because the first has already gone back to the menu. Ctrl+C ends
    // the program instead, and the farewell replaces the table.
    auto q = Table({"Вы"}, Deal({H("10c 7h")}, H("10d 8s")));
    EXPECT_TRUE(IsQuit(Press(q, "ctrl+c")));
    EXPECT_TRUE(q.quitting());
    EXPECT_EQ(q.View(), "До встречи!\n");
}

TEST_F(BlackjackScreen, ConstructorClampsSeatsAndNamesThem) {
    // Pairs of the seat count asked for and the count expected, which is held between 1 and 6.
    for (const auto& [asked, seats] : std::vector<std::pair<int, size_t>>{{0, 1}, {-3, 1}, {1, 1}, {6, 6}, {9, 6}}) {
        auto m = NewBlackjackModel(asked, 200, 25);
        const auto& g = m->game();
        ASSERT_EQ(g.Players.size(), seats) << asked;
        EXPECT_EQ(g.Players[0].Name, "Вы");
        EXPECT_TRUE(g.Players[0].IsHuman);
        // The set drops repeated names, so its size equals the seat count only if all names
        // differ.
        std::set<std::string> names;
        for (const auto& p : g.Players) names.insert(p.Name);
        EXPECT_EQ(names.size(), seats);  // five bots fit the pool of five names
        // The cards are not stacked here and the deal may already settle a natural, so the balance
        // before the bet is the one sure to be 200.
        EXPECT_EQ(g.preRoundBalance[0], 200);
        EXPECT_EQ(g.Bet, 25);
        EXPECT_TRUE(m->message().empty());
    }
    SetLanguage(LangEN);
    EXPECT_EQ(NewBlackjackModel(2, 100, 10)->game().Players[0].Name, "You");
}

TEST_F(BlackjackScreen, SixSeatsFitA24RowTerminal) {
    std::vector<std::string> names{"Вы", "Костоправ", "Гоблин", "Одноглазый", "Ворон", "Ильмо"};
    // No seat is dealt a natural and each bot holds 17 or 18 and stands, so one key press and five
    // ticks finish the round.
    auto m = Table(names, Deal({H("10c 7h"), H("10s 7s"), H("10h 7d"),
                                H("Jc 7c"), H("Js 8s"), H("Jh 8h")},
                               H("10d 8d")));
    // Four lines above the seats, six seats, then a blank line, the keys and the empty message
    // line.
    EXPECT_EQ(PlainLines(m).size(), 13u);
    Press(m, "s");
    for (int i = 0; i < 5; ++i) BotTick(m);
    ASSERT_TRUE(m.game().roundOver());
    // The result block adds a row for each seat: laid out like the solo result, six seats take 21
    // lines.
    EXPECT_LE(PlainLines(m).size(), 24u);
}

}  // namespace
}  // namespace kb
