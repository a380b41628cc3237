/*
 * Holds the Minesweeper help page twice, in Russian and in English, and returns the one pickLang
 * chooses. The text is fixed and takes nothing from the game, so it describes behaviour that lives
 * in MinesweeperGameState and MinesweeperModel: chording, the mine counter, the loss on an opened
 * mine and the keys. A change there needs the same change in both pages here, or players will read
 * about a game that behaves differently.
 */
#include "minesweeper/minesweeper_rules.h"

#include "core/rules_doc.h"

namespace kb {

// The 90 columns quoted for the expert field come from its 30 cells at three columns each, the
// width MinesweeperModel::renderCell draws. In the same way 9 cells take 27 columns and 16 take
// 48. A different cell width or preset size means working these figures out again. The counter can
// go below zero because MinesRemaining subtracts FlagCount from MineCount without a floor: 10
// mines and 12 flags give -2.
std::string minesweeperRules() {
    // The first argument is the Russian page and the second the English one, so their order
    // matters. Both are raw literals: line breaks and leading spaces stay as typed, which is what
    // lines up the key table and the bullet points, and the text begins right after the opening
    // parenthesis so that no blank line precedes the title. Quotes may stand unescaped, as around
    // the n key, but a closing parenthesis directly followed by a quote would end the literal.
    return pickLang(R"(САПЁР (MINESWEEPER)

Классический Сапёр без соперников: только вы и поле со скрытыми
минами. Перед игрой выбирается один из трёх пресетов поля.

ЦЕЛЬ
  Открыть все клетки, в которых нет мин, и ни разу не открыть мину.

ПРЕСЕТЫ ПОЛЯ
  - Новичок: поле 9x9, 10 мин.
  - Любитель: поле 16x16, 40 мин.
  - Эксперт: поле 30x16, 99 мин.
  Каждая клетка занимает три колонки терминала, поэтому поле
  эксперта шириной 90 колонок. В более узком терминале правые
  колонки поля обрезаются: для эксперта нужен терминал пошире.

ХОДЫ
  - Открытая клетка либо взрывается, либо показывает, сколько мин
    среди её восьми соседей.
  - Клетка без мин по соседству (пустая) сразу открывает всех своих
    соседей, а каждая пустая среди них делает то же самое, так что
    открываются целые области каскадом.
  - Первый ход всегда безопасен: мины расставляются только после
    него, вдали от выбранной клетки и от всех её соседей. Это
    щедрее, чем оберегать одну только выбранную клетку, и первая
    клетка всегда открывает область.
  - Флаг — лишь пометка для себя: им отмечают клетку, где, по
    вашему мнению, лежит мина. Игра флаги не проверяет.
  - Клетку с флагом открыть нельзя: сначала снимите флаг.
  - Хорда: нажатие на уже открытое число, вокруг которого стоит
    ровно столько флагов, сколько показывает число, открывает всех
    остальных соседей без флагов. Если флагов меньше или больше,
    ничего не происходит.
  - Неверный флаг делает хорду опасной: пропущенная мина
    открывается, и партия проиграна.
  - Счётчик сверху показывает число мин минус число флагов; он
    уходит ниже нуля, если флагов больше, чем мин.

ПОБЕДА И ПОРАЖЕНИЕ
  - Партия выиграна, как только открыты все клетки без мин. Флаги
    для победы не нужны.
  - Партия проиграна сразу, как только открыта мина; тогда на поле
    показываются все мины.
  - После конца партии клавиша "n" начинает новую игру на поле того
    же размера.

УПРАВЛЕНИЕ
  стрелки, h/j/k/l   двигать курсор
  enter, пробел      открыть клетку под курсором; на открытом
                     числе — хорда
  f                  поставить или снять флаг
  q                  назад в меню
  n                  после конца: новая партия с тем же полем
)",
                    R"(MINESWEEPER

Classic Minesweeper without opponents: just you and a field of hidden
mines. One of three field presets is chosen before the game starts.

GOAL
  Open every cell that holds no mine, and never open a mine.

FIELD PRESETS
  - Beginner: a 9x9 field with 10 mines.
  - Intermediate: a 16x16 field with 40 mines.
  - Expert: a 30x16 field with 99 mines.
  Every cell takes three terminal columns, so the expert field is 90
  columns wide. On a narrower terminal the right-hand columns of the
  field are cut off: give the expert field a wider window.

MOVES
  - Opening a cell either sets off its mine or shows how many of its
    eight neighbours hold mines.
  - A cell with no mined neighbours (an empty cell) opens all its
    neighbours at once, and every empty cell among them does the
    same, so whole areas open in a cascade.
  - The first move is always safe: the mines are placed only after
    it, away from the chosen cell and from all its neighbours. This
    is more generous than keeping only the cell itself free, and the
    first cell always opens an area.
  - A flag is only a note for yourself: it marks a cell you believe
    holds a mine. The game does not check flags.
  - A flagged cell cannot be opened; remove the flag first.
  - Chording: opening an already open number whose neighbours carry
    exactly that many flags opens all its remaining unflagged
    neighbours at once. With fewer or more flags around it, nothing
    happens.
  - A wrong flag makes a chord dangerous: the mine it missed is
    opened, and the game is lost.
  - The counter at the top shows the mines minus the flags placed;
    it goes below zero when there are more flags than mines.

WINNING AND LOSING
  - The game is won as soon as every cell without a mine is open.
    Flags are not needed for the win.
  - The game is lost at once when a mine is opened; then every mine
    of the field is shown.
  - After the end "n" starts a new game on a field of the same
    size.

CONTROLS
  arrows, h/j/k/l   move the cursor
  enter, space      open the cell under the cursor; on an open
                    number, chord
  f                 put or remove a flag
  q                 back to the menu
  n                 after the end: a new game with the same field
)");
}

}  // namespace kb
