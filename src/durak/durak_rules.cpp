/*
 * Returns the Durak rules as one string, picked by language from two complete documents held as
 * literals. Nothing in it is computed from the game: the deck size, hand size, attack limit, take
 * limit and key names are typed into the prose by hand, once in Russian and once in English. The
 * engine keeps its own values in durak_game.h and the key handling sits in DurakModel, so a change
 * in either place has to be carried into both texts, or players will read rules that the game does
 * not follow.
 */
#include "durak/durak_rules.h"

#include "core/rules_doc.h"

namespace kb {

// Several numbers mirror engine constants: 6 cards a hand is durakHandSize, the 6-card attack
// limit is durakMaxAttack, and 200 takes in a row is maxTakesWithoutBito. By the text, the attack
// limit is the smaller of 6 and the defender's hand when the round began, so a defender who
// started with 4 cards faces at most 4 attacks and one with 9 faces at most 6. The short hand at 6
// seats follows from the trump staying under the deck: 36 - 1 leaves 35 cards, which is five hands
// of 6 and one of 5.
std::string durakRules() {
    // The Russian text is the first argument and the English one the second; only this order ties
    // each to its language. Both are raw literals, so line breaks and indents count exactly as
    // typed, the text starts right after the opening parenthesis to avoid a blank first line, and
    // a closing parenthesis followed at once by a double quote would end the literal early. The
    // control lists must match DurakModel::handlePhaseKey: t acts only while defending and p only
    // while throwing in, which is why the opening card is called compulsory.
    return pickLang(R"(ДУРАК — правила для 2-6 игроков

Полный подкидной вариант: подкидывать карты может каждый игрок,
кроме защищающегося. Отбивается только защищающийся, и только он
может забрать стол.

ПОДГОТОВКА
  - Колода из 36 карт: от шестёрки до туза в каждой масти.
  - Каждому сдаётся по 6 карт, по одной по кругу. При 6 игроках
    последнему достаётся на одну карту меньше.
  - Последняя карта колоды открывается и становится козырем. Она
    остаётся под колодой и берётся последней.
  - Первым ходит тот, у кого самый младший козырь; если козырей
    ни у кого нет, ходит первый игрок.
  - Старшинство карт по возрастанию: 6, 7, 8, 9, 10, J, Q, K, A.

ХОД
  - Атакующий начинает кон любой одной картой против следующего
    игрока — защищающегося.
  - Защищающийся бьёт её старшей картой той же масти или любым
    козырем. Козырь бьётся только старшим козырем.
  - После каждой отбитой карты право подкинуть идёт по кругу
    среди остальных игроков, начиная с атакующего. Подкинуть
    можно карту ранга, который уже есть на столе (атака или защита).
  - Каждый по очереди подкидывает одну карту или пасует.
    Подкинутую карту нужно отбить, прежде чем придёт следующая.
  - Когда все подряд спасовали, стол отбит: его карты уходят
    из игры (бито).
  - Стол отбит сразу и тогда, когда достигнут лимит: за кон можно
    атаковать не больше 6 картами и не больше, чем было карт
    у защищающегося в начале кона.
  - Защищающийся, который не может или не хочет отбиться, забирает
    весь стол себе в руку. Забрать стол — ещё не проигрыш.

СМЕНА РОЛЕЙ
  - После отбитого стола атакует игрок, следующий за
    защищавшимся, а защищается следующий за ним.
  - После забранного стола атакует игрок, следующий за тем, кто
    забрал: забравший пропускает свою атаку.
  - Выбывшие игроки при смене ролей пропускаются.

ДОБОР КАРТ
  - После каждого кона все добирают до 6 карт, пока есть колода:
    сначала атакующий, затем по кругу, защищавшийся последним.
  - Игрок, забравший стол, в этом коне не добирает.
  - Когда колода кончилась, никто больше не добирает.

ОКОНЧАНИЕ ПАРТИИ
  - Игрок, у которого нет карт, когда колода пуста, отбился
    и выходит из игры.
  - Последний, у кого остались карты, — дурак.
  - Если несколько игроков избавились от карт одновременно и
    никого не осталось, это ничья без дурака.
  - Если стол забирают 200 раз подряд и ни разу не отбивают,
    партия останавливается и объявляется ничьей.

УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ
  Начало кона (вы атакуете):
  ←/→, h/l          выбрать карту
  enter, пробел     подкинуть выбранную карту (обязательно)
  Защита:
  ←/→, h/l          выбрать карту
  enter, пробел     отбить последнюю неотбитую карту
  t                 забрать стол
  Подкидывание:
  ←/→, h/l          выбрать карту
  enter, пробел     подкинуть выбранную карту
  p                 пасовать
  Всегда:
  q                 назад в меню
  После партии:
  n                 новая партия с тем же числом игроков
)",
                    R"(DURAK (RUSSIAN FOOL) — rules for 2-6 players

The full throw-in variant: every player except the defender may
throw in cards. Only the defender defends, and only the defender
can take the table.

SETUP
  - A deck of 36 cards, from six up to Ace in every suit.
  - Each player gets 6 cards, dealt one at a time round the table.
    With 6 players the last player gets one card fewer.
  - The last card of the deck is turned up as the trump. It stays
    at the bottom of the deck and is the last card drawn.
  - The player holding the lowest trump attacks first; when nobody
    holds a trump, the first player does.
  - Rank order, low to high: 6, 7, 8, 9, 10, J, Q, K, A.

TURN
  - The attacker opens the round with any one card against the
    next player, the defender.
  - The defender beats it with a higher card of the same suit or
    with any trump. A trump is beaten only by a higher trump.
  - After each beaten card the right to throw in goes round the
    other players, starting with the attacker. A card thrown in
    must have a rank already on the table (attack or defence).
  - Each player in turn throws in one card or passes. A card thrown
    in must be beaten before the next one comes.
  - When everyone passes in a row, the table is beaten: its cards
    leave the game.
  - The table is also beaten at once when the limit is reached:
    at most 6 cards are attacked in one round, and never more than
    the defender held when the round began.
  - A defender who cannot or will not beat the last card takes the
    whole table into the hand. Taking is not a loss.

ROLE ROTATION
  - After a beaten table the player after the defender attacks,
    and the player after that one defends.
  - After a taken table the player after the taker attacks: the
    taker loses the turn to attack.
  - Players who are out are skipped in every rotation.

DRAWING CARDS
  - After each round everyone draws up to 6 cards while the deck
    lasts: the attacker first, round the table, the defender last.
  - A player who took the table does not draw in that round.
  - Once the deck is empty, nobody draws any more.

MATCH END
  - A player with no cards when the deck is empty is safe and leaves.
  - The last player still holding cards is the fool.
  - When several players empty their hands at the same moment and
    nobody is left, the match is a draw with no fool.
  - A match in which the table is taken 200 times in a row without
    a beaten table is stopped and declared a draw.

CONTROLS IN THIS VERSION
  Opening the round (you attack):
  left/right, h/l   choose a card
  enter, space      throw in the chosen card (compulsory)
  Defending:
  left/right, h/l   choose a card
  enter, space      beat the last unbeaten card
  t                 take the table
  Throwing in:
  left/right, h/l   choose a card
  enter, space      throw in the chosen card
  p                 pass
  Always:
  q                 back to the menu
  After the match:
  n                 a new match with the same number of players
)");
}

}  // namespace kb
