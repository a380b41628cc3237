/*
 * Holds the rules text of 101 in Russian and in English and returns the one that pickLang selects.
 * The text only describes the game and sets nothing, so the deal, the card effects, the points and
 * the limit of 101 stated here have to follow oneohone_game.cpp. The keys for playing and drawing
 * follow OneOhOneModel::handleKey in the same way, and the range of 2 to 6 players is the one
 * NewOneOhOneModel clamps to. A change to any of these needs the same change in both languages.
 */
#include "oneohone/oneohone_rules.h"

#include "core/rules_doc.h"

namespace kb {

// The Russian text is the first argument and the English one the second. Both are raw strings, so
// line breaks, indentation and blank lines are kept as typed here, and a closing parenthesis
// followed directly by a double quote would end the text early. The points can be checked against
// oneOhOneCardValue: an ace, a ten and a nine left in hand cost 11 + 10 + 0 = 21. The bonus lines
// match resolveRoundEnd, where the queen of hearts gives -40 in place of the -20, not on top of
// it.
std::string oneOhOneRules() {
    return pickLang(R"(101 — правила для 2-6 игроков

Это один из распространённых вариантов игры 101; вариантов много,
и в других компаниях бывают другие особые карты и другие пределы.

ЦЕЛЬ
  Первым избавиться от всех карт. Остальные игроки получают
  штрафные очки за карты, оставшиеся у них на руках. Игрок, чей
  общий счёт превысил 101, выбывает. Партия идёт раунд за раундом,
  пока в игре не останется один игрок.

ПОДГОТОВКА
  - Колода из 36 карт, как в Дураке: от шестёрки до туза.
  - Сдающий раздаёт каждому другому игроку по 5 карт, себе берёт 4
    и открывает следующую карту — начало сброса; остальное — колода.
  - Первым ходит игрок слева от сдающего.

ХОД
  - Сыграйте карту той же масти или того же ранга, что и верхняя
    карта сброса. Джокеров и карт «на всё» нет.
  - Если подходящей карты нет, берите из колоды по одной карте.
    Подходящая взятая карта сразу же играется; иначе берите снова.
  - Когда колода кончилась, сброс, кроме верхней карты, тасуется и
    становится новой колодой. Если взять больше нечего, ход
    переходит к следующему игроку.

СПЕЦИАЛЬНЫЕ КАРТЫ
  - Туз: следующий игрок пропускает ход.
  - Шестёрка: следующий берёт 1 карту и пропускает ход.
  - Семёрка: следующий берёт 2 карты и пропускает ход.
  - Король пик: следующий берёт 4 карты и пропускает ход.
  - Остальные карты, в том числе другие короли и дамы, ничего не
    делают. При двух игроках особая карта возвращает ход сыгравшему.

ОЧКИ КАРТ
  Туз 11, десятка 10, девятка 0, восьмёрка 8, семёрка 7, шестёрка 6,
  король 4, дама 3, валет 2.

ОКОНЧАНИЕ РАУНДА
  - Раунд кончается, когда игрок сыграл последнюю карту. Он получает
    0 очков или бонус -20, если последней картой была дама (-40 за
    даму червей).
  - Каждый другой игрок прибавляет очки карт со своей руки.

ВЫБЫВАНИЕ И ОКОНЧАНИЕ ПАРТИИ
  - Счёт больше 101 выводит игрока из партии.
  - Ровно 101 очко обнуляет счёт.
  - Победитель раунда сдаёт карты в следующем.
  - Последний оставшийся игрок выигрывает партию.

УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ
  ←/→, h/l       выбор карты
  enter, пробел  сыграть выбранную карту
  d              взять из колоды (только если нечем ходить)
  q              выход в меню
  n              после раунда: следующий раунд (если партия идёт)
)",
                    R"(101 — rules for 2-6 players

This is one common variant of 101; many others exist.

GOAL
  Be the first to get rid of all your cards. The other players take
  penalty points for the cards left in their hands. A player whose
  running score goes past 101 is eliminated. The match goes on round
  after round until only one player is left.

SETUP
  - A 36-card deck, as in Durak: six to Ace in each suit.
  - The dealer gives 5 cards to every other player and keeps 4, then
    turns the next card face up: it starts the discard pile.
  - The rest of the deck is the stock.
  - The player to the dealer's left starts.

TURN
  - Play one card that matches the top discard by suit or by rank.
  - With no such card, draw from the stock one card at a time. A
    drawn card that matches is played at once; otherwise draw again.
  - When the stock is empty, the discard pile except its top card is
    shuffled into a new stock. When nothing is left to draw at all,
    the turn passes to the next player.

SPECIAL CARDS
  - Ace: the next player misses the turn.
  - Six: the next player draws 1 card and misses the turn.
  - Seven: the next player draws 2 cards and misses the turn.
  - King of spades: the next player draws 4 cards and misses the turn.
  - All other cards, other Kings and the Queens included, have no
    effect. With two players a special card gives the turn back.

CARD POINTS
  Ace 11, ten 10, nine 0, eight 8, seven 7, six 6, King 4, Queen 3,
  Jack 2.

END OF A ROUND
  - The round ends when a player plays their last card. That player
    scores 0, or gets a bonus of -20 when the last card was a Queen
    (-40 for the Queen of hearts).
  - Every other player adds the points of the cards in their hand.

ELIMINATION AND MATCH END
  - A running score above 101 eliminates the player from the match.
  - A score of exactly 101 is reset to 0.
  - The winner of a round deals the next one.
  - The last player left wins the match.

CONTROLS IN THIS VERSION
  left/right, h/l   choose a card
  enter, space      play the chosen card
  d                 draw from the stock (only with no card to play)
  q                 back to the menu
  n                 after a round: the next round (match not over)
)");
}

}  // namespace kb
