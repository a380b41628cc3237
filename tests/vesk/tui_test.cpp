/*
 * Drives the Vesk screen as a terminal would, with key presses and timer messages, and compares
 * the rendered text and the game state behind it. Most tests first put a fixed table into the
 * model, then press keys and read the message, the last line or the whole frame. A bot moves only
 * when a timer message reaches Update, so the tests deliver those by hand and check whether the
 * returned command asks for another. The last part sends random keys and ticks through many
 * rounds.
 */
#include "vesk/tui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "core/i18n.h"
#include "core/styles.h"
#include "cards/bot_names.h"
#include "cards/card_screen.h"
#include "fixtures.h"
#include "support/message_line.h"
#include "support/screen.h"

namespace kb {
namespace {

using test::C;
using test::H;
using test::Plain;
using test::PlainLines;
using test::PostsTimer;
using test::Press;

// Gives each test a fresh model with known colours, language, seeds and terminal size, since all
// of these affect the rendered frame.
class VeskScreen : public ::testing::Test {
protected:
    void SetUp() override {
        SetColorMode(ColorMode::Full);
        SetLanguage(LangRU);
        // Built after the language is set, because the players get their names when the game is
        // created. Capital 100, ante 5 and multiplier 2 are what the amounts in the tests rest on.
        m = std::make_unique<VeskModel>(100, 5, 2, Rng(4), test::SeededShuffler(4));
        // The full frames are checked on a terminal that takes every line whole; the fit to
        // 80×24 has tests of its own.
        m->setTerminalSize(160, 50);
    }
    // Runs even when a test stops at a failed ASSERT, so English never leaks into the next one.
    void TearDown() override { SetLanguage(LangRU); }

    // Replaces the round with fixed hands; seat names become Вы, Ворон, Гоблин, Ильмо.
    void setTable(const std::vector<std::string>& hands, const std::string& stock, const std::string& discard,
                  Phase phase = Phase::PhaseDraw) {
        // In these strings the stock is drawn from the front and the discard pile from the back:
        // with "3c 4c" and "Jd Ah" the next cards are 3c and Ah.
        GameState g = test::Table(hands, stock, discard);
        const char* names[] = {"Вы", "Ворон", "Гоблин", "Ильмо"};
        for (size_t i = 0; i < g.Players.size(); ++i) g.Players[i].Name = names[i];
        g.Players[0].IsHuman = true;
        // Keeps later deals, such as the one after [n], the same on every run.
        g.shuffler = test::SeededShuffler(9);
        g.Phase = phase;
        // Only the game is replaced. The cursor, the marked cards, the message and the bots stay
        // as the model had them.
        m->mutableGame() = g;
    }
    std::string lastLine() const { return PlainLines(*m).back(); }
    bool shows(const std::string& text) const { return Plain(*m).find(text) != std::string::npos; }

    std::unique_ptr<VeskModel> m;
};

TEST_F(VeskScreen, StartsOnTheHumansTurnWithoutATimer) {
    // No command is returned, as a timer is needed only when a bot is to move.
    EXPECT_TRUE(m->Init().isNone());
    EXPECT_EQ(m->game().CurrentPlayer, 0);
    EXPECT_EQ(m->game().Players[0].Name, "Вы");
    EXPECT_TRUE(m->game().Players[0].IsHuman);
    for (int seat = 1; seat <= 3; ++seat) EXPECT_TRUE(m->hasBot(seat));
    EXPECT_FALSE(m->hasBot(0));
    EXPECT_EQ(m->game().Pot, 20);
    EXPECT_TRUE(m->message().empty());
}

TEST_F(VeskScreen, MenuConstructorPassesTheStakes) {
    for (Lang lang : {LangRU, LangEN}) {
        SetLanguage(lang);
        std::unique_ptr<VeskModel> v = NewModelWithStakes(500, 20, 3);
        const GameState& g = v->game();
        ASSERT_EQ(g.Players.size(), 4u);
        EXPECT_EQ(g.Players[0].Name, lang == LangEN ? "You" : "Вы");
        // The bots' names come from the pool of the language in force when the game is created.
        const auto& pool = lang == LangEN ? botNamePoolEN : botNamePool;
        std::set<std::string> names;
        for (size_t i = 1; i < 4; ++i) {
            EXPECT_TRUE(std::count(pool.begin(), pool.end(), g.Players[i].Name)) << g.Players[i].Name;
            names.insert(g.Players[i].Name);
        }
        // A set drops duplicates, so a size of 3 proves that the three names differ.
        EXPECT_EQ(names.size(), 3u);
        EXPECT_EQ(g.StartingCapital, 500);
        EXPECT_EQ(g.AnteAmount, 20);
        EXPECT_EQ(g.VeskMultiplier, 3);
        // Four antes of 20 make 80, and each player is left with 500 - 20 = 480.
        EXPECT_EQ(g.Pot, 80);
        EXPECT_EQ(g.Players[2].Balance, 480);
        EXPECT_TRUE(test::HoldsFullDeck(g));
    }
}

TEST_F(VeskScreen, DrawPhaseFrame) {
    setTable({"Kc 7d 7h 2s 9c", "Kd", "Kh", "Ks"}, "3c 4c 5c", "Jd Ah");
    // The weight is 10 + 7 + 7 + 2 + 9 = 35, with the king counting ten. Everyone shows 95 because
    // the ante of 5 is already in the pot.
    const std::vector<std::string> want = {
        "=== ВЕСК ===",
        "",
        "» Вы                       карт: 5  капитал: 95",
        "  Ворон                    карт: 1  капитал: 95",
        "  Гоблин                   карт: 1  капитал: 95",
        "  Ильмо                    карт: 1  капитал: 95",
        "",
        "Колода: 3 карт    Сброс сверху: A♥    Банк раунда: 20 (ставка: 5, Веск ×2)",
        "",
        "Комбинации на столе:",
        "(стол пуст)",
        "",
        "Ваша рука:",
        "K♣ 7♦ 7♥ 2♠ 9♣",
        "Вес руки: 35",
        "",
        "Ваш ход. [d] взять из колоды   [p] взять из сброса (A♥)   [k] рискнуть дропом   [q] в меню",
        "",
    };
    EXPECT_EQ(PlainLines(*m), want);
    // Styles: the current seat in the turn style, the card under the cursor in the cursor style.
    const std::string view = m->View();
    // Spelled out, so a shared style that loses its look shows: bold, colour 228.
    EXPECT_NE(view.find("\x1b[1;38;5;228m» Вы                       карт: 5  капитал: 95\x1b[0m"), std::string::npos);
    // The cursor starts on the first card, so K♣ has the cursor style and its neighbour the plain
    // card style.
    EXPECT_NE(view.find(cursorStyle.Render("K♣") + " " + renderCard(C("7d"))), std::string::npos);
    EXPECT_NE(view.find(titleStyle.Render("=== ВЕСК ===")), std::string::npos);
}

// The draw hint with the top discard is wider than 80 columns in both languages.
TEST_F(VeskScreen, DrawHintIsWholeAtEightyColumns) {
    struct Case {
        Lang lang;
        const char* hint;
    };
    for (const Case& c :
         {Case{LangRU, "Ваш ход. [d] взять из колоды   [p] взять из сброса (A♥)   [k] рискнуть дропом   [q] в меню"},
          Case{LangEN, "Your turn. [d] draw from stock   [p] draw discard (A♥)   [k] risk a drop   [q] menu"}}) {
        SetLanguage(c.lang);
        setTable({"Kc 7d 7h 2s 9c", "Kd", "Kh", "Ks"}, "3c 4c 5c", "Jd Ah");
        // Set after the table, to take the place of the wide terminal from SetUp.
        m->setTerminalSize(80, 24);
        EXPECT_TRUE(test::ShowsWholeLine(*m, c.hint, 80));
    }
}

TEST_F(VeskScreen, EnglishFrame) {
    SetLanguage(LangEN);
    setTable({"Kc 7d", "Kd", "Kh", "Ks"}, "", "", Phase::PhaseAction);
    // setTable gives Russian names whatever the language, so the human is renamed here; the bot
    // Гоблин keeps its name in the meld line below.
    m->mutableGame().Players[0].Name = "You";
    // The first field is the owner's seat: 2 is Гоблин. The screen numbers melds from 1, so this
    // one appears as [1].
    m->mutableGame().Table.push_back(TableMeld{2, MeldKind::KindSequence, H("5s 6s 7s")});
    const auto lines = PlainLines(*m);
    EXPECT_EQ(lines[0], "=== VESK ===");
    EXPECT_EQ(lines[2], "» You                      cards: 2  balance: 95");
    EXPECT_EQ(lines[7], "Deck: 0 cards    Top discard: —    Round pot: 20 (ante: 5, Vesk ×2)");
    EXPECT_EQ(lines[9], "Combinations on the table:");
    EXPECT_EQ(lines[10], "  [1] Sequence (Гоблин): 5♠ 6♠ 7♠");
    EXPECT_EQ(lines[12], "Your hand:");
    EXPECT_EQ(lines[14], "Hand weight: 17");
    EXPECT_EQ(lines[16], "[←→/hl] choose card   [space] mark for combination   [m] lay combination");
    EXPECT_EQ(lines[17], "[1-9] add current card to combination #N   [enter] discard current card");
}

TEST_F(VeskScreen, DrawKeys) {
    setTable({"Kc 7d 7h 2s 9c", "Kd", "Kh", "Ks"}, "3c 4c", "Jd Ah");
    Cmd c = Press(*m, "d");
    EXPECT_TRUE(c.isNone());  // the human goes on
    EXPECT_EQ(m->message(), "Вы взяли карту из колоды.");
    EXPECT_EQ(m->game().Phase, Phase::PhaseAction);
    // A drawn card goes to the end of the hand, which leaves the positions of the others
    // unchanged.
    EXPECT_EQ(m->game().Players[0].Hand.back(), C("3c"));
    EXPECT_EQ(lastLine(), "Вы взяли карту из колоды.");
    EXPECT_TRUE(shows("[1-9] подложить текущую карту к комбинации №N   [enter] сбросить текущую карту\n"));

    // A new table brings back the draw phase, which the first draw had ended.
    setTable({"Kc 7d 7h 2s 9c", "Kd", "Kh", "Ks"}, "3c 4c", "Jd Ah");
    Press(*m, "p");
    EXPECT_EQ(m->message(), "Вы взяли из сброса: A♥");
    EXPECT_FALSE(m->isError());
    EXPECT_TRUE(test::ShowsMessage(*m, false));
    EXPECT_EQ(m->game().DiscardPile, H("Jd"));
}

TEST_F(VeskScreen, DrawFromAnEmptyStockEndsTheRound) {
    // With the stock empty, the one card in the discard pile is not reshuffled, so the draw fails
    // and the round is dead.
    setTable({"Kc 7d 7h 2s 9c", "Kd", "Kh", "Ks"}, "", "Ah");
    Press(*m, "d");
    EXPECT_TRUE(m->isError());
    EXPECT_EQ(m->message(), "колода и сброс исчерпаны — раунд закончен вничью");
    EXPECT_TRUE(shows("Раунд закончился вничью: колода и сброс исчерпаны. Банк (20) возвращён игрокам.\n"));
    // The model still holds the error, but the outcome text takes its place on the screen.
    EXPECT_FALSE(shows("! "));  // no message line once the round is over
    EXPECT_EQ(lastLine(), "[n] новый раунд   [q] в меню");
}

TEST_F(VeskScreen, CursorAndStaging) {
    setTable({"Kc 7d 7h 2s", "Kd", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    // The cursor stops at the ends instead of going round: two steps left stay at 0, and five
    // steps right over four cards stop at 3.
    Press(*m, {"h", "left"});
    EXPECT_EQ(m->cursor(), 0);
    Press(*m, {"l", "right", "l", "l", "l"});
    EXPECT_EQ(m->cursor(), 3);
    // The space bar toggles. 2♠ is marked, then 7♥ is marked and unmarked again, so only 2♠ is
    // left.
    Press(*m, {" ", "h", " ", " "});
    EXPECT_EQ(m->staged(), H("2s"));
    const std::string view = m->View();
    // A copy of the black card style with the mark added. The cursor has moved off 2♠, so the mark
    // is visible there.
    Style marked = blackCardStyle;
    marked.Bold().Underline();
    EXPECT_NE(view.find(marked.Render("2♠")), std::string::npos);
    EXPECT_NE(view.find(cursorStyle.Render("7♥")), std::string::npos);
}

TEST_F(VeskScreen, LayingAMeld) {
    setTable({"7c Kd 7d 7h 2s", "Kd", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    // Marks 7c and 7d, skipping the king between them. Two cards are too few, and the marks
    // survive the refusal so that the player can add a third.
    Press(*m, {" ", "l", "l", " ", "m"});
    EXPECT_TRUE(m->isError());
    EXPECT_TRUE(test::ShowsMessage(*m, true));
    EXPECT_EQ(lastLine(), "! выберите (пробел) минимум 3 карты для комбинации");
    EXPECT_EQ(m->staged().size(), 2u);  // kept

    // The third seven completes the set. Five cards become two, so the cursor at position 3 has to
    // move back to the last card, position 1.
    Press(*m, {"l", " ", "m"});
    EXPECT_FALSE(m->isError());
    EXPECT_EQ(m->message(), "Комбинация выложена на стол.");
    ASSERT_EQ(m->game().Table.size(), 1u);
    EXPECT_EQ(m->game().Table[0].Cards, H("7c 7d 7h"));
    EXPECT_TRUE(m->staged().empty());
    EXPECT_EQ(m->cursor(), 1);  // clamped to the two cards left
    EXPECT_TRUE(shows("  [1] Сет (Вы): 7♣ 7♦ 7♥\n"));
    EXPECT_EQ(m->game().Phase, Phase::PhaseAction);
}

TEST_F(VeskScreen, LayingCardsThatMakeNoMeld) {
    setTable({"Kd 2s 9h", "Kd", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    // Three cards pass the check on the number, so this refusal is about the cards themselves.
    Press(*m, {" ", "l", " ", "l", " ", "m"});
    EXPECT_EQ(lastLine(), "! карты не образуют валидную комбинацию");
    EXPECT_EQ(m->staged().size(), 3u);  // the marks stay for another try
    EXPECT_TRUE(m->game().Table.empty());
}

TEST_F(VeskScreen, AddingToTableMelds) {
    setTable({"8s Kd 2c", "Kd", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    // A reference into the model's own game, so melds pushed here are on the table the screen
    // shows.
    auto& table = m->mutableGame().Table;
    table.push_back(TableMeld{1, MeldKind::KindSet, H("7c 7d 7h")});
    table.push_back(TableMeld{2, MeldKind::KindSequence, H("5s 6s 7s")});
    table.push_back(TableMeld{3, MeldKind::KindSet, H("Qc Qd Qh")});
    // Digit keys count from 1: with three melds, 4 and 5 name none, and 2 means Table[1].
    Press(*m, "5");
    EXPECT_EQ(lastLine(), "! на столе нет комбинации №5");
    SetLanguage(LangEN);
    Press(*m, "4");
    EXPECT_EQ(lastLine(), "! there's no combination #4 on the table");
    SetLanguage(LangRU);

    // The cursor is on 8♠, which continues 5♠ 6♠ 7♠. Once it is gone the same position holds K♦,
    // the card that the next key tries on the sevens.
    Press(*m, "2");
    EXPECT_EQ(m->message(), "Карта 8♠ подложена к комбинации №2.");
    EXPECT_EQ(m->game().Table[1].Cards, H("5s 6s 7s 8s"));
    EXPECT_TRUE(shows("  [2] Сиквенс (Гоблин): 5♠ 6♠ 7♠ 8♠\n"));
    Press(*m, "1");  // K♦ on the sevens
    EXPECT_EQ(lastLine(), "! карту нельзя подложить к этой комбинации");
    EXPECT_EQ(m->game().Players[0].Hand, H("Kd 2c"));
}

TEST_F(VeskScreen, DeclaringVesk) {
    // An ace counts 1, so this hand weighs 1 + 2 + 3 = 6 and is refused; the next one weighs 1 + 2
    // + 2 = 5 and is accepted.
    setTable({"Ac 2c 3d", "Kd", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    EXPECT_FALSE(shows("Веск доступен"));  // weight 6
    Press(*m, "t");
    EXPECT_EQ(lastLine(), "! вес руки превышает порог объявления Веска");

    setTable({"Ac 2c 2d", "Kd", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    EXPECT_TRUE(shows("[enter] сбросить текущую карту  [t] Веск доступен!\n"));
    EXPECT_NE(m->View().find(winStyle.Render("  [t] Веск доступен!")), std::string::npos);
    Cmd c = Press(*m, "t");
    EXPECT_TRUE(c.isNone());
    EXPECT_EQ(m->message(), "Вы объявили Веск!");
    const auto lines = PlainLines(*m);
    const std::vector<std::string> tail(lines.end() - 9, lines.end());
    // The prize is the pot of 20 doubled. The extra 20 comes from the three losers as 7, 7 and 6,
    // on top of their ante of 5: -12, -12 and -11. The winner goes from 95 to 135, which is +35,
    // and the four changes add up to 0.
    const std::vector<std::string> want = {
        "(стол пуст)",
        "",
        "Вы объявил(а) Веск и забрал(а) банк ×2 (40)!",
        "  Вы                       изменение капитала: +35 (итого: 135)",
        "  Ворон                    изменение капитала: -12 (итого: 88)",
        "  Гоблин                   изменение капитала: -12 (итого: 88)",
        "  Ильмо                    изменение капитала: -11 (итого: 89)",
        "",
        "[n] новый раунд   [q] в меню",
    };
    EXPECT_EQ(tail, want);
    EXPECT_NE(m->View().find(winStyle.Render(want[2])), std::string::npos);
}

TEST_F(VeskScreen, Dropping) {
    // The dropper holds 3 points and Ворон only 2, so the drop is caught.
    setTable({"Ac Ad Ah", "2c", "Kh", "Ks"}, "3c", "Ah");
    Press(*m, "k");
    EXPECT_EQ(m->message(), "Дроп не удался — вас поймали! Банк и штраф достались Ворон.");
    EXPECT_TRUE(shows("Дроп не удался! Ворон оказался(лась) реально ниже всех и забрал(а) банк с штрафом!\n"));
    // The message is set, but a finished round shows the outcome line instead.
    EXPECT_FALSE(shows("вас поймали"));

    // Now it is 2 points against 7 for the next lowest hand, so the drop wins.
    setTable({"Ac Ad", "2c 5d", "Kh", "Ks"}, "3c", "Ah");
    Press(*m, "k");
    EXPECT_EQ(m->message(), "Дроп удался! Вы забрали банк.");
    EXPECT_TRUE(shows("Вы рискнул(а) дропом и выиграл(а) — забрал(а) банк (20)!\n"));

    setTable({"Ac Ad", "2c 5d", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    Press(*m, "k");  // not a key of the action phase
    EXPECT_FALSE(m->game().over());
}

TEST_F(VeskScreen, DiscardingHandsOverToTheBots) {
    setTable({"Kc 7d 7h 2s 9c", "Jd Jc 4s 8c 10h", "Qc Qd 3s 6c 9h", "Kd Kh 5s 4d 10s"}, "2d 3h 6s 8h 9d Qs", "Ah",
             Phase::PhaseAction);
    // Three steps right put the cursor on 2♠, the fourth card.
    Press(*m, {"l", "l", "l"});
    Cmd c = Press(*m, "enter");
    // The turn passes to a bot, so the screen asks for a timer; its message is what makes the bot
    // move.
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    EXPECT_EQ(c.delay, botMoveDelay);
    EXPECT_EQ(m->message(), "Вы сбросили 2♠.");
    EXPECT_TRUE(shows("Ворон думает...\n"));
    EXPECT_FALSE(shows("Ваша рука:"));

    // The human's keys do nothing while a bot is to move.
    const std::string before = Plain(*m);
    // Includes keys of both phases and of the finished round, to show that none of them acts out
    // of turn.
    Press(*m, {"d", "p", "k", "enter", " ", "1", "t", "n"});
    EXPECT_EQ(Plain(*m), before);

    for (int bot = 1; bot <= 3; ++bot) {
        ASSERT_FALSE(m->game().over());
        ASSERT_EQ(m->game().CurrentPlayer, bot);
        const std::string name = m->game().Players[size_t(bot)].Name;
        // Delivers the timer's message by hand, one bot for each call. After the third bot the
        // human is next and no further timer is requested.
        c = m->Update(m->botMove());
        EXPECT_EQ(m->message(), name + " сходил(а).");
        EXPECT_EQ(PostsTimer(c, botMoveMsg), bot < 3) << bot;
    }
    EXPECT_EQ(m->game().CurrentPlayer, 0);
    EXPECT_TRUE(shows("Ваша рука:"));
    EXPECT_EQ(lastLine(), "Ильмо сходил(а).");

    // A late tick on the human's turn changes nothing.
    const std::string mine = Plain(*m);
    // The message is ignored on the human's turn; otherwise a leftover timer could play for the
    // player.
    EXPECT_TRUE(m->Update(m->botMove()).isNone());
    EXPECT_EQ(Plain(*m), mine);
}

TEST_F(VeskScreen, DiscardingTheLastCardWins) {
    setTable({"9c", "Kd", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    // The win comes before the turn can pass on, so no bot timer is started.
    Cmd c = Press(*m, "enter");
    EXPECT_TRUE(c.isNone());
    EXPECT_TRUE(shows("Вы избавился(лась) от всех карт и забрал(а) банк (20)!\n"));
    EXPECT_FALSE(shows("Вы сбросили"));
    EXPECT_FALSE(shows("Ваша рука:"));
    EXPECT_EQ(lastLine(), "[n] новый раунд   [q] в меню");
}

TEST_F(VeskScreen, NewRoundAndLeaving) {
    setTable({"9c", "Kd", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    Press(*m, "enter");
    Press(*m, {"d", "x", "enter"});  // ignored after the round
    ASSERT_TRUE(m->game().over());
    Cmd c = Press(*m, "n");
    EXPECT_TRUE(c.isNone());
    EXPECT_FALSE(m->game().over());
    EXPECT_EQ(m->game().CurrentPlayer, 0);
    // The win brought 95 + 20 = 115, and the new round takes its ante of 5 at once.
    EXPECT_EQ(m->game().Players[0].Balance, 115 - 5);
    EXPECT_TRUE(test::HoldsFullDeck(m->game()));
    EXPECT_TRUE(m->message().empty());
    EXPECT_EQ(m->cursor(), 0);
    EXPECT_FALSE(m->backToMenu());
    Press(*m, "q");
    EXPECT_TRUE(m->backToMenu());
}

TEST_F(VeskScreen, LeavingDuringABotsTurnAndQuitting) {
    setTable({"Kc 7d", "Kd 2c", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    Press(*m, "enter");
    ASSERT_EQ(m->game().CurrentPlayer, 1);
    // Leaving works at any time, unlike the playing keys, which wait for the human's turn.
    Press(*m, "q");
    EXPECT_TRUE(m->backToMenu());

    auto other = std::make_unique<VeskModel>(100, 5, 2, Rng(1));
    // ctrl+c ends the program and leaves a farewell as the last view, while q only goes back to
    // the menu.
    Cmd c = Press(*other, "ctrl+c");
    EXPECT_TRUE(test::IsQuit(c));
    EXPECT_EQ(other->View(), "До встречи!\n");
}

TEST_F(VeskScreen, UnknownKeysDoNothing) {
    const std::string before = Plain(*m);
    // The game is in the draw phase, where none of these applies. Capital D is there because keys
    // are case-sensitive: d would draw a card.
    Press(*m, {"x", "enter", "1", " ", "m", "t", "up", "esc", "D", "n"});
    EXPECT_EQ(Plain(*m), before);
    m->Update(Msg::Size(100, 40));
    m->Update(Msg::Timer("other"));
    EXPECT_EQ(Plain(*m), before);
}

TEST_F(VeskScreen, BotErrorsAreWrapped) {
    setTable({"Kc 7d", "Kd 2c", "Kh", "Ks"}, "3c", "Ah", Phase::PhaseAction);
    // A bot's turn starts with a draw, which the action phase refuses, so the bot returns an error
    // for the screen to report.
    m->mutableGame().CurrentPlayer = 1;  // a bot asked to move in the action phase
    Cmd c = m->Update(m->botMove());
    EXPECT_TRUE(c.isNone());
    EXPECT_TRUE(m->isError());
    EXPECT_EQ(lastLine(), "! бот Ворон: недопустимое действие для текущей фазы хода");
    SetLanguage(LangEN);
    m->Update(m->botMove());
    // Only the word in front of the name follows the language here; the engine's own error text is
    // shown as it is.
    EXPECT_EQ(lastLine(), "! bot Ворон: недопустимое действие для текущей фазы хода");
}

TEST_F(VeskScreen, BankruptHumanIsReplacedAndTheBotsPlayOn) {
    setTable({"Ac Ad Ah", "2c", "Kh", "Ks"}, "3c", "Ah");
    Press(*m, "k");  // caught: 95 - 5 = 90
    // Set by hand, as one lost round is not enough to ruin a player. The replacement happens when
    // the next round starts.
    m->mutableGame().Players[0].Balance = 0;
    Cmd c = Press(*m, "n");
    // -1 means that nobody at the table is human. Seat 0 now has a bot and moves first, so a timer
    // is requested at once.
    EXPECT_EQ(m->humanIdx(), -1);
    EXPECT_TRUE(m->hasBot(0));
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    const std::string newName = m->game().Players[0].Name;
    EXPECT_NE(newName, "Вы");
    for (size_t i = 1; i < 4; ++i) EXPECT_NE(m->game().Players[i].Name, newName);
    EXPECT_FALSE(m->game().Players[0].IsHuman);
    // The newcomer starts with the full capital of 100, less the ante, not with what the bankrupt
    // player had.
    EXPECT_EQ(m->game().Players[0].Balance, 100 - 5);
    EXPECT_EQ(m->message(), "Вы обанкротились и выбыли! Ваше место занял новый игрок: " + newName +
                                ". Дальше играют боты — можно наблюдать или [q] выйти в меню.");
    EXPECT_TRUE(shows(newName + " думает...\n"));

    // From now on every turn is a bot's.
    for (int tick = 0; tick < 400 && !m->game().over(); ++tick) {
        ASSERT_TRUE(shows("думает...\n"));
        c = m->Update(m->botMove());
        // A timer must follow each move while the round goes on and must stop with its end, or the
        // table would stall or tick for nothing.
        ASSERT_EQ(PostsTimer(c, botMoveMsg), !m->game().over());
        ASSERT_TRUE(test::HoldsFullDeck(m->game()));
    }
    ASSERT_TRUE(m->game().over());
    // The spectator can still start rounds, and the first move is again a bot's.
    EXPECT_TRUE(PostsTimer(Press(*m, "n"), botMoveMsg));
}

TEST_F(VeskScreen, TwoBankruptBotsGetTwoNewNames) {
    setTable({"Ac Ad Ah", "2c", "Kh", "Ks"}, "3c", "Ah");
    Press(*m, "k");
    // Zero and a negative balance both count as bankrupt.
    m->mutableGame().Players[1].Balance = -3;
    m->mutableGame().Players[3].Balance = 0;
    Cmd c = Press(*m, "n");
    EXPECT_TRUE(c.isNone());  // the human still starts
    const auto& p = m->game().Players;
    // Names are checked against the table as it is at each pick, so a freed name may return.
    EXPECT_NE(p[1].Name, p[3].Name);
    EXPECT_NE(p[1].Name, "Ворон");
    EXPECT_NE(p[3].Name, "Ильмо");
    EXPECT_NE(p[3].Name, "Гоблин");
    EXPECT_EQ(p[1].Balance, 95);
    // Both replacements are told in one message, in seat order and joined by a space, so that the
    // second does not overwrite the first.
    EXPECT_EQ(m->message(), "Ворон обанкротился(лась) и выбыл(а). За стол сел новый игрок: " + p[1].Name +
                                " (капитал 100). Ильмо обанкротился(лась) и выбыл(а). За стол сел новый игрок: " +
                                p[3].Name + " (капитал 100).");
    EXPECT_EQ(lastLine(), "(капитал 100).") << "wider than 160 columns: the message wraps, nothing is cut";
    m->setTerminalSize(400, 50);
    EXPECT_EQ(lastLine(), m->message());
    EXPECT_FALSE(m->isError());
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// Random keys and bot ticks: no crash, the cards stay whole, the view always renders.
TEST(VeskScreenSoak, RandomKeys) {
    SetLanguage(LangRU);
    // The keys that leave, q and ctrl+c, are left out, which is why backToMenu must stay false
    // below.
    const char* keys[] = {"d", "p", "k", "h", "l", "left", "right", " ", "m", "1", "2", "3", "9", "t",
                          "enter", "n", "x", "up", "esc", "0"};
    Rng rng(2024);
    for (int game = 0; game < 12; ++game) {
        // An ante of 20 from a capital of 100 wears players down quickly, so replacements can come
        // up in the run. The multiplier runs through 2, 3 and 4.
        VeskModel m(100, 20, 2 + game % 3, Rng(uint64_t(game)), test::SeededShuffler(uint64_t(game)));
        for (int step = 0; step < 1200; ++step) {
            // About one step in three is a bot tick. It may arrive on the human's turn or after
            // the round, where it has to be harmless.
            const bool tick = rng.Intn(3) == 0;
            m.Update(tick ? m.botMove() : Msg::Key(keys[rng.Intn(int64_t(std::size(keys)))]));
            ASSERT_TRUE(test::HoldsFullDeck(m.game()));
            ASSERT_GE(m.cursor(), 0);
            // Rendered on every tenth step only, which still gives 120 views for each game.
            if (step % 10 == 0) {
                ASSERT_FALSE(m.View().empty());
            }
            ASSERT_FALSE(m.backToMenu());
        }
    }
}

}  // namespace
}  // namespace kb
