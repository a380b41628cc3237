/*
 * Supplies the rules of Blackjack for the player as one long string in the chosen language.
 * blackjackRules holds a Russian and an English text side by side and lets pickLang select between
 * them. Nothing derives the text from the game code, so a change to the dealer's limit, the 3:2
 * payout, the conditions for doubling or the move keys has to be repeated here, in both languages.
 */
#include "blackjack/blackjack_rules.h"

#include "core/rules_doc.h"

namespace kb {

// The Russian text goes first and the English second. Both are raw string literals: line breaks
// and indentation belong to the text exactly as typed, the text starts right after the opening
// parenthesis to avoid an empty first line, and a closing parenthesis directly followed by a
// double quote would end the literal early. Some statements restate code: "below 17" is the dealer
// loop in resolveDealerAndPayouts, which draws up to 16, and "1-6 players" is the clamp in
// NewBlackjackModel. The 3:2 payout is rounded down, so a natural on a bet of 5 wins 7.
std::string blackjackRules() {
    return pickLang(R"(БЛЭКДЖЕК — правила для 1-6 игроков

Каждый играет против дилера сам по себе; можно играть в одиночку.

ЦЕЛЬ
  Набрать сумму очков ближе к 21, чем у дилера, не перебрав 21.
  Победа над дилером приносит выигрыш; капитал переходит дальше.

ОЧКИ КАРТ
  - Туз: 11 или 1 (считается за 1, если 11 дало бы перебор).
  - Валет, дама, король: 10.
  - От 2 до 10: по номиналу.

ПОДГОТОВКА И СТАВКА
  - Каждый раунд тасуется новая колода из 52 карт.
  - Каждый игрок ставит одну и ту же фиксированную ставку в начале
    раунда; она списывается с капитала при раздаче.
  - Игроки получают по две открытые карты, дилер тоже две: одна
    открыта, вторая скрыта до конца раунда.
  - Блэкджек — это туз и карта в 10 очков первыми двумя картами.
    Игрок с блэкджеком не ходит.

ХОД ИГРОКА
  Игроки ходят по порядку мест. В свой ход можно:
  - взять карту; брать можно сколько угодно раз, но сумма больше
    21 — это перебор и немедленный проигрыш;
  - остановиться: оставить руку как есть и закончить ход;
  - удвоить ставку: только на первых двух картах и если капитала
    хватает на вторую ставку; ставка удваивается, вы получаете
    ровно одну карту, и ход заканчивается.
  Разделения пар (сплита) и страховки нет.

ХОД ДИЛЕРА
  Когда все игроки закончили, дилер открывает скрытую карту и берёт
  карты, пока сумма меньше 17. На любых 17 дилер останавливается,
  в том числе на мягких 17 (с тузом за 11). Если все игроки
  перебрали, дилер карт не берёт.

ВЫПЛАТЫ
  - Ваш блэкджек без блэкджека у дилера: выплата 3:2.
  - Блэкджек и у вас, и у дилера: ничья.
  - Перебор у вас: проигрыш, что бы ни набрал дилер.
  - Перебор у дилера: выигрыш 1:1.
  - Ваша сумма больше, чем у дилера: выигрыш 1:1.
  - Суммы равны: ничья, ставка возвращается.
  - Ваша сумма меньше: ставка проиграна.

УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ
  h          взять карту
  s          остановиться
  d          удвоить ставку
  n          после раунда: новый раунд с тем же капиталом и ставкой
  q          выход в меню
)",
                    R"(BLACKJACK — rules for 1-6 players

Every player plays the dealer alone: the other seats at the table do
not change your result. You may also play solo against the dealer.

GOAL
  Finish with a total closer to 21 than the dealer's without going
  over 21. Beating the dealer wins your bet; the bankroll carries over
  from round to round.

CARD VALUES
  - Ace: 11 or 1 (it counts 1 whenever 11 would take you over 21).
  - J, Q, K: 10.
  - 2 to 10: their face value.

SETUP AND BETTING
  - A fresh 52-card deck is shuffled for every round.
  - Every seat places the same fixed bet at the start of each round;
    it is taken from the bankroll when the cards are dealt.
  - Everyone gets two cards face up, the dealer two cards: one face
    up, the other hidden until the end of the round.
  - A blackjack (a natural) is an Ace and a ten-value card as the
    first two cards. A player with a blackjack does not act.

PLAYER'S TURN
  Players act in seat order. On your turn you may:
  - hit: take one more card; you may hit again and again, but a
    total over 21 is a bust and loses at once;
  - stand: keep your hand and end your turn;
  - double down: on your first two cards only, if your bankroll
    still covers the bet: the bet doubles, you get exactly one more
    card and your turn ends.
  There is no splitting of pairs and no insurance.

DEALER'S TURN
  When every player has finished, the dealer reveals the hidden card
  and hits while the total is below 17. The dealer stands on every
  17, soft 17 included. If all players busted, the dealer draws
  nothing.

PAYOUTS
  - Your blackjack against no dealer blackjack pays 3:2.
  - Both you and the dealer have blackjack: a push.
  - You bust: you lose, whatever the dealer does.
  - The dealer busts: you win 1:1.
  - Your total is higher than the dealer's: you win 1:1.
  - Equal totals: a push, the bet is returned.
  - Your total is lower: you lose the bet.

CONTROLS IN THIS VERSION
  h          hit: take a card
  s          stand
  d          double down
  n          after a round: a new round with the same bankroll and bet
  q          back to the menu
)");
}

}  // namespace kb
