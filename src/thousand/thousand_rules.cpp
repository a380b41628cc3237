/*
 * Supplies the player's rules text for 1000 as one string, in Russian or English. The text
 * describes in prose what the engine in thousand_game enforces, from the auction and the two
 * discards to marriages and scoring, and ends with the key controls. Nothing ties the two together
 * in code, so a change to the engine's limits, card points or follow rules needs a matching edit
 * in both languages.
 */
#include "thousand/thousand_rules.h"

#include "core/rules_doc.h"

namespace kb {

// Several numbers here are typed copies of engine values: 100 is thousandMinOpeningBid, 5 is
// thousandBidStep, 120 is thousandBaseMaxBid and 1000 is ThousandMatchTarget. The card points and
// marriage values repeat thousandCardValue and thousandMarriageValue. Hand sizes follow from the
// deal: 7 cards plus the kitty's 3 make the declarer's 10, and two gifts leave 8 for each seat.
// The bid limit combines two of these values, so a hearts marriage in hand allows 120 + 100 = 220.
std::string thousandRules() {
    // The Russian text is the first argument and the English one the second; swapping them would
    // show the wrong language. Both have the same sections in the same order, which makes it easy
    // to edit them side by side. They are raw literals, so line breaks and leading spaces reach
    // the reader exactly as typed, and indenting a line to suit the code would shift it on screen.
    // A closing parenthesis directly followed by a double quote would end the literal early.
    return pickLang(R"(1000 (ТЫСЯЧА) — правила (строго на троих игроков)

  Взяточная игра с торгами, прикупом и марьяжами. Из множества
  домашних правил здесь выбран один базовый вариант строго на троих
  игроков (вы и два бота); вариантов на двоих и на четверых нет.

КОЛОДА И СТАРШИНСТВО
  24 карты: 9, В, Д, К, 10 и Т каждой масти. В масти они идут по
  старшинству снизу вверх: 9, В, Д, К, 10, Т. Десятка старше короля
  и младше туза.

ОЧКИ КАРТ
  - Туз: 11
  - Десятка: 10
  - Король: 4
  - Дама: 3
  - Валет: 2
  - Девятка: 0

РАЗДАЧА И ТОРГИ
  Каждому сдаётся по 7 карт, последние 3 кладутся в прикуп. Игрок
  слева от сдающего открывает торги и обязан назвать не меньше 100
  (пасовать ему нельзя). По очереди каждый повышает ставку минимум на
  5 или пасует; пас окончателен. Наибольшая ставка — 120, или 120
  плюс стоимость марьяжа на руке (считается только лучший). Когда
  двое спасовали, последний торговавшийся берёт прикуп и становится
  разыгрывающим, играя на сумму своей ставки.

СНОС
  У разыгрывающего теперь 10 карт; он отдаёт по одной карте каждому
  сопернику: первую следующему игроку, вторую тому, кто за ним. У
  всех становится по 8 карт, и первую взятку начинает разыгрывающий.

ВЗЯТКИ
  - Если можете, ходите в масть первой карты взятки.
  - Иначе кладите козырь, если он объявлен и есть на руке.
  - Иначе любую карту. Перебивать сыгранные карты не обязательно.
  Взятку берёт старший козырь, а без козырей — старшая карта масти
  хода. Взявший взятку начинает следующую.

МАРЬЯЖ
  Игрок, начинающий новую взятку (не первую в раздаче), у которого
  есть король и дама одной масти, может пойти одной из них и объявить
  марьяж. Эта масть сразу становится козырем (более поздний марьяж её
  сменяет), а стоимость марьяжа добавляется к очкам игрока:
  пики 40, трефы 60, бубны 80, червы 100.

ПОДСЧЁТ ОЧКОВ
  Если очки взяток и марьяжей разыгрывающего достигли ставки, он
  записывает себе ставку, иначе ставка вычитается. Остальные
  записывают то, что набрали во взятках и марьяжах. Счёт может быть
  отрицательным.

ОКОНЧАНИЕ ПАРТИИ
  Побеждает тот, кто первым наберёт 1000. Если 1000 в одной раздаче
  перешли двое, побеждает тот, у кого больше очков.

УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ
  Торги:
  ↑ → / k l        повысить ставку на 5
  ↓ ← / h j        понизить ставку на 5 (не ниже 100)
  enter            поставить показанную сумму
  p                пас
  Снос и розыгрыш:
  ← → / h l        выбрать карту
  enter / пробел   отдать или сыграть карту (король или дама, с
                   которых начата взятка со второй, объявляют марьяж)
  q                назад в меню
  n                после раздачи: следующая раздача, пока идёт партия
)",
                    R"(1000 (THOUSAND) — rules (strictly 3 players)

  A trick-taking game with bidding, a kitty and marriages. Of its many
  house rules this version plays one basic variant for exactly 3
  players (you and two bots); the 2- and 4-player forms are not here.

DECK AND RANK ORDER
  24 cards: 9, J, Q, K, 10 and A of each suit. Within a suit they rank
  in that order, from the lowest: 9, J, Q, K, 10, A. The ten stands
  above the King and below the Ace.

CARD POINTS
  - Ace: 11
  - Ten: 10
  - King: 4
  - Queen: 3
  - Jack: 2
  - Nine: 0

DEAL AND BIDDING
  Everyone gets 7 cards; the last 3 go face down to the kitty. The
  player left of the dealer opens and must bid at least 100 (no pass).
  In turn each player raises by at least 5 or passes; a pass is for
  good. The highest possible bid is 120, or 120 plus the value of a
  marriage held in hand (only the best one counts). When two players
  have passed, the last bidder takes the kitty and becomes the
  declarer, playing for the amount of the bid.

DISCARD
  The declarer now holds 10 cards and gives one card to each opponent:
  the first to the next player, the second to the one after. Everyone
  holds 8 cards and the declarer leads the first trick.

TRICKS
  - Follow the suit that was led if you can.
  - Otherwise play a trump if one is declared and you hold one.
  - Otherwise play any card. You need not beat the cards played.
  The highest trump wins the trick, or, without trumps in it, the
  highest card of the led suit. The winner leads the next trick.

MARRIAGE
  A player leading a new trick (not the first trick of the hand) who
  holds the King and Queen of one suit may lead one of them to declare
  the marriage. That suit becomes trump at once (a later marriage
  replaces it) and its value is added to the player's points:
  spades 40, clubs 60, diamonds 80, hearts 100.

SCORING
  A declarer whose trick points and marriages reach the bid scores the
  bid; otherwise the bid is subtracted. The others score what they
  took in tricks and marriages. Scores may go negative.

MATCH END
  The first to reach 1000 wins. If two pass 1000 in the same hand, the
  higher score wins.

CONTROLS IN THIS VERSION
  Bidding:
  ↑ → / k l        raise the bid by 5
  ↓ ← / h j        lower the bid by 5 (not below 100)
  enter            bid the amount shown
  p                pass
  Discard and play:
  ← → / h l        choose a card
  enter / space    give the card away or play it (a King or Queen
                   led from the second trick on declares a marriage)
  q                back to the menu
  n                after a hand: the next hand while the match goes on
)");
}

}  // namespace kb
