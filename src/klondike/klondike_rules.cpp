/*
 * Supplies the Klondike help text as one string, a whole page in Russian or in English, with
 * pickLang choosing between them. Nothing is computed or read from the game, so the limits and
 * keys quoted here are plain words that must be kept in step by hand: the undo depth with
 * klondikeHistoryLimit, the key list with KlondikeModel::handleKey, the moves with
 * KlondikeGameState. Both pages need the same edit when a rule changes.
 */
#include "klondike/klondike_rules.h"

#include "core/rules_doc.h"

namespace kb {

// The card numbers in the text follow from the deal: columns of 1 to 7 cards take 1 + 2 + ... + 7
// = 28 cards, so 52 - 28 = 24 remain for the stock. If klondikeColumns changed, both the layout
// section and the range 1-7 in the key table would be out of date.
std::string klondikeRules() {
    // The Russian page comes first and the English one second; swapping the arguments would swap
    // the languages. In a raw literal, line breaks and indents are kept as typed, so the key table
    // is aligned by the spaces here. A closing parenthesis directly followed by a double quote
    // would end the literal early, so the text must not contain that pair.
    return pickLang(R"(КОСЫНКА (KLONDIKE) — классический пасьянс на одного игрока

Карты берутся из колоды по одной; отбой можно переворачивать
обратно в колоду сколько угодно раз. Отменить можно до 200
последних ходов.

ЦЕЛЬ
  Переложить все 52 карты на четыре фундамента, по одному на
  каждую масть, от туза до короля. Когда все четыре фундамента
  собраны до королей, пасьянс сошёлся.

ПОЛЕ
  - Семь колонн по 1-7 карт; открыта только последняя карта,
    сданная в каждую колонну, остальные лежат рубашкой вверх.
  - Остальные 24 карты лежат рубашкой вверх в колоде, рядом
    с ней отбой, куда карты из колоды открываются по одной.
  - Четыре фундамента, по одному на масть; в начале они пусты.

ХОДЫ
  - Открытая карта кладётся на карту колонны на один ранг выше
    и другого цвета (красная на чёрную, чёрная на красную).
  - В пустую колонну можно положить только короля.
  - Фундамент принимает следующую по старшинству карту своей
    масти, начиная с туза: туз, двойка, тройка и так до короля.
  - Правильно собранная последовательность переносится между
    колоннами только целиком, её нельзя разрывать.
  - Открывшаяся закрытая карта переворачивается лицом вверх.
  - Колода сдаёт в отбой по одной карте. Когда колода пуста,
    весь отбой переворачивается обратно в колоду, без ограничения
    числа раз; карты идут в том же порядке, что и в первый раз.
  - Карты с фундамента назад в колонны не возвращаются.

УПРАВЛЕНИЕ В ЭТОЙ ВЕРСИИ
  Ход делается двумя клавишами: сначала откуда, потом куда.
  1-7      колонна (откуда или куда)
  0        отбой (только откуда)
  f        на фундамент масти выбранной карты
  esc      отменить выбор
  d        взять карту из колоды (пустая — перевернуть отбой)
  u        отменить последний ход
  n        новая партия
  q        назад в меню
)",
                    R"(KLONDIKE SOLITAIRE — classic single-player game

One card at a time is drawn from the stock, the waste turns back into
the stock without limit, and up to the last 200 moves can be undone.

GOAL
  Move all 52 cards onto the four foundations, one per suit, each
  built up from the Ace to the King.

LAYOUT
  - Seven tableau columns of 1 to 7 cards; only the last card dealt
    to each column lies face up, the others face down.
  - The other 24 cards form the face-down stock; beside it is the
    waste, onto which the stock is turned one card at a time.
  - Four foundations, one per suit, empty at the start.

MOVES
  - A face-up card goes onto a column card one rank higher and of
    the other colour (red on black, black on red).
  - Only a King, alone or heading its run, may go on an empty column.
  - A foundation takes the next rank of its suit, starting with the
    Ace: Ace, two, three and so on up to the King.
  - A properly built run moves between columns only as a whole; it
    is never cut.
  - When a face-down card is uncovered, it turns face up.
  - The stock deals one card at a time onto the waste. When the
    stock is empty, the whole waste turns back into the stock,
    without limit, and the cards come out in the same order again.
  - Cards never come back from a foundation to the tableau.

CONTROLS IN THIS VERSION
  A move takes two keys: first the source, then the destination.
  1-7      a column (source or destination)
  0        the waste (source only)
  f        to the foundation of the selected card's suit
  esc      cancel the selection
  d        draw a card from the stock (redeals when it is empty)
  u        undo the last move
  n        new game
  q        back to the menu
)");
}

}  // namespace kb
