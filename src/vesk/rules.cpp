/*
 * Holds the player-facing rules of Vesk as two complete texts, Russian and English, and returns
 * the one pickLang selects. The texts are plain literals: nothing is filled in from the engine, so
 * their figures and key names repeat what game.h, game.cpp and tui.cpp define in code. A change to
 * a default stake, the hand size, the discard limit, a settlement or a key therefore has to be
 * carried over here by hand, in both languages.
 */
#include "vesk/rules.h"

#include "core/rules_doc.h"

namespace kb {

// Figures that mirror game.h are the 5 cards dealt (veskHandSize), the threshold of 5
// (DefaultVeskThreshold), the multiplier of 2 (DefaultVeskMultiplier) and the 400 discards
// (maxNoProgressTurns). The money example follows endByVesk: four antes of 5 make 20, doubling
// adds 20, and share splits that over three losers as 7, 7 and 6. Replacing a player at 0 or below
// is done by VeskModel::checkBankruptcies, not by the engine. The key list follows handleDrawKey
// and handleActionKey. A game started with other stakes still gets this same text.
std::string veskRules() {
    // Russian goes first and English second, with the same sections in the same order, so a change
    // in one is easy to match in the other. In a raw literal each line break and indent is part of
    // the returned string, which is why the lines are wrapped by hand and the title starts right
    // after the opening bracket, with no blank line before it. Quotes and brackets need no
    // escapes: only a closing bracket followed by the word rules and a quote ends the literal, so
    // that sequence must not occur in the text.
    return pickLang(R"rules(ВЕСК (VESK) — правила для 3-4 игроков

Веск — карточная игра в духе рамми: набор и сброс карт, игра на
деньги. Каждый раунд все игроки вносят ставку (анте) в банк, и
победитель раунда забирает его.

ПОДГОТОВКА
  - Одна колода из 52 карт, без джокеров.
  - Каждому игроку раздаётся по 5 карт.
  - Остаток колоды — прикуп (колода для добора). Его верхняя карта
    открывается и начинает стопку сброса.
  - Каждый раунд начинает первый игрок; ход идёт по кругу.

ХОД ИГРОКА
  1. Возьмите одну карту: из колоды или из стопки сброса.
  2. По желанию выложите с руки комбинации:
     - сет: 3 и более карты одного достоинства разных мастей;
     - сиквенс: 3 и более карты одной масти подряд. Туз бывает
       младшим (A-2-3) или старшим (Q-K-A), но сиквенс никогда не
       замыкается в кольцо: K-A-2 — не сиквенс.
  3. По желанию подложите карты с руки к любой комбинации на столе,
     своей или чужой.
  4. Сбросьте одну карту, чтобы закончить ход. Если последняя карта
     ушла в комбинацию, вы сразу выигрываете раунд без сброса.

ОЧКИ КАРТ
  - Туз: 1 очко.
  - Валет, дама, король: по 10 очков.
  - От 2 до 10: по номиналу.
  Сумма очков карт на руке — это вес руки.
  Пример: A, 3 и K весят 1 + 3 + 10 = 14 очков.

ОБЪЯВЛЕНИЕ "ВЕСК"
  Сразу после взятия карты, до выкладывания комбинаций, игрок, у
  которого вес руки не больше порога (по умолчанию 5 очков), может
  объявить Веск. Раунд сразу заканчивается в пользу объявившего;
  выплата описана в разделе ДЕНЬГИ.

ДРОП — РИСКОВАННАЯ АЛЬТЕРНАТИВА ВЕСКУ
  В начале своего хода, до взятия карты, можно сделать дроп: вы
  заявляете, что у вас меньше всех очков за столом. Дроп можно
  сделать с любой рукой.
  - Если ваш вес строго меньше всех, вы забираете банк (без
    множителя).
  - Если у кого-то столько же или меньше, банк достаётся игроку,
    у которого на самом деле меньше всех (при равенстве делится
    поровну), и вы платите ему ещё одну ставку как штраф.
  Боты делают дроп только при очень малом весе своей руки; в чужие
  карты они никогда не заглядывают.

ЗАВЕРШЕНИЕ РАУНДА
  - Кто избавился от всех карт, забирает банк.
  - Объявивший Веск забирает банк, умноженный на множитель;
    разницу платят остальные игроки.
  - Если исчерпаны и колода, и сброс, и никто не может закончить,
    раунд мёртв: все ставки возвращаются. Раунд также мёртв после
    400 сбросов подряд, за которые никто не выложил и не дополнил
    комбинацию.

ДЕНЬГИ: СТАВКА И БАНК
  - Каждый раунд каждый игрок вносит в банк фиксированную ставку.
  - Обычная победа забирает банк.
  - Веск забирает банк в двойном размере (при множителе по
    умолчанию 2); проигравшие делят доплату между собой.
  - Пример на 4 игроков со ставкой 5: банк равен 20; за Веск
    объявивший получает 40, а трое других доплачивают 7, 7 и 6.
  - Мёртвый раунд деньги не перемещает.
  - Капитал переходит из раунда в раунд и может уйти в минус;
    правила не знают банкротства. За этим столом игрок с капиталом
    0 или меньше перед следующим раундом заменяется новым ботом.

УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ
  Фаза добора:
    d                взять карту из колоды
    p                взять верхнюю карту из сброса
    k                сделать дроп
  Фаза действий:
    стрелки, h/l     выбрать карту
    пробел           отметить карту для комбинации (ещё раз: снять)
    m                выложить отмеченные карты новой комбинацией
    1-9              подложить выбранную карту к комбинации №N
    t                объявить Веск
    enter            сбросить выбранную карту и закончить ход
  В любой момент:
    q                выйти в меню
  После раунда:
    n                новый раунд, капитал сохраняется
)rules",
                    R"rules(VESK — rules for 3-4 players

Vesk is a draw-and-discard rummy game played for money. Every round
each player puts an ante into the pot, and the winner of the round
takes it.

SETUP
  - One deck of 52 cards, no jokers.
  - Every player is dealt 5 cards.
  - The rest of the deck is the draw pile (the stock). Its top card
    is turned face up to start the discard pile.
  - The first player starts every round; turns go round the table.

PLAYER'S TURN
  1. Draw one card: from the draw pile or from the discard pile.
  2. Optionally lay down melds from your hand:
     - a set: 3 or more cards of one rank in different suits;
     - a sequence: 3 or more consecutive cards of one suit. The Ace
       is low (A-2-3) or high (Q-K-A), but a sequence never wraps
       around: K-A-2 is not a sequence.
  3. Optionally add cards from your hand to any meld on the table,
     your own or another player's.
  4. Discard one card to end your turn. If your last card went into
     a meld, you win the round at once, without discarding.

CARD POINTS
  - Ace: 1 point.
  - Jack, Queen, King: 10 points each.
  - 2 to 10: their face value.
  The sum of the points in your hand is its weight.
  Example: A, 3 and K weigh 1 + 3 + 10 = 14 points.

DECLARING "VESK"
  Right after drawing, before laying any melds, a player whose hand
  totals at most the threshold (5 points by default) may declare
  Vesk. The round ends at once in the declarer's favour; the payout
  is described under MONEY.

DROP — A RISKIER ALTERNATIVE TO VESK
  At the start of your turn, before drawing, you may drop: you claim
  that your total is the lowest at the table. Any hand may drop.
  - If your total is strictly the lowest, you take the pot (without
    the multiplier).
  - If anyone ties with you or is lower, the pot goes to the player
    who really is the lowest (split evenly on a tie), and you also
    pay them one more ante as a penalty.
  Bots drop only when their own total is very low; they never look
  at the other players' hands.

END OF A ROUND
  - Emptying your hand takes the pot.
  - A Vesk declaration takes the pot times the multiplier; the other
    players pay the difference.
  - When the draw pile and the discard pile are both exhausted and
    nobody can finish, the round is dead and every ante is returned.
    A round is also dead after 400 discards in a row without a meld
    being laid or extended.

MONEY: THE ANTE AND THE POT
  - Every round each player pays a fixed ante into the pot.
  - A normal win takes the pot.
  - A Vesk declaration takes the pot doubled (with the default
    multiplier of 2); the losers share the extra between them.
  - Example with 4 players and an ante of 5: the pot is 20; Vesk pays
    the declarer 40, and the three others pay 7, 7 and 6 more.
  - A dead round moves no money.
  - Balances carry over from round to round and may go negative;
    the rules know no bankruptcy. At this table a player at 0 or
    below is replaced by a new bot before the next round.

CONTROLS IN THIS VERSION
  Draw phase:
    d                draw from the draw pile
    p                take the top card of the discard pile
    k                drop
  Action phase:
    left/right, h/l  choose a card
    space            mark the card for a meld (again: unmark)
    m                lay the marked cards as a new meld
    1-9              add the chosen card to table meld number N
    t                declare Vesk
    enter            discard the chosen card and end the turn
  At any time:
    q                quit to the menu
  After a round:
    n                new round, balances kept
)rules");
}

}  // namespace kb
