/*
 * Supplies the rules page of the draughts game as one text in two languages, Russian and English.
 * The text is fixed: its numbers and key names are typed in by hand, and nothing links them to the
 * game code. A change to the rules or to the keys therefore needs the same edit in both versions.
 */
#include "checkers/checkers_rules.h"

#include "core/rules_doc.h"

namespace kb {

// The figures follow the game code: NewCheckersGame fills three rows with four men each, hence 12
// a side, and checkGameOver declares a draw when MovesSinceCapture reaches
// maxCheckersMovesWithoutCapture, 60. That counter grows by one for each simple move of either
// side, so 60 quiet half-moves are 30 per player, and a jump sets it back to 0. The line about two
// adjacent pieces matches captureMoveOptions, which leaves a ray at the second piece it meets.
std::string checkersRules() {
    // Russian goes first and English second; swapped arguments would show readers the wrong
    // language. Both are raw strings, so line breaks, indents and quotation marks are kept as
    // typed, and a closing parenthesis directly followed by a double quote would end the text
    // early. The text starts right after the opening parenthesis, which avoids a blank first line,
    // and it ends with a line break.
    return pickLang(R"(ШАШКИ (RUSSIAN CHECKERS) — против бота

Русские шашки на доске 8 × 8: не международные (10 × 10) и не
английские. Вы играете белыми и ходите первыми; бот играет
чёрными и выбирает ходы минимаксом с альфа-бета отсечением.
Уровни «Простой» и «Сильный» различаются только глубиной
перебора — тем, на сколько шагов вперёд думает бот.

ЦЕЛЬ
  Взять все шашки противника или лишить его возможности сходить.
  Партия может закончиться и вничью (см. ОКОНЧАНИЕ ПАРТИИ).

ХОДЫ
  - Шашки стоят и ходят только по тёмным полям; у каждой стороны
    по 12 простых шашек на трёх ближних рядах.
  - Доска показана белыми вниз; поле a1 — тёмное.
  - Простая шашка ходит на одно поле по диагонали вперёд.
  - Шашка, дошедшая до последнего ряда, становится дамкой.
  - Дамка ходит на любое расстояние по диагонали через пустые поля.

ВЗЯТИЕ
  - Простая шашка бьёт соседнюю шашку противника, перепрыгивая её
    на пустое поле сразу за ней, во всех четырёх направлениях,
    в том числе назад.
  - Дамка бьёт «с лёту»: с любого расстояния по свободной диагонали
    она перепрыгивает одну шашку противника и встаёт на любое
    пустое поле за ней. Две шашки, стоящие вплотную друг к другу,
    перепрыгнуть нельзя.
  - Бить обязательно, но можно выбрать любое взятие: правила
    «бить больше» нет.
  - Начатую серию взятий нужно продолжать той же шашкой, пока она
    может бить; каждый прыжок — отдельный шаг, а побитая шашка
    сразу снимается с доски.
  - Шашка, ставшая дамкой во время серии, продолжает бить как дамка.

ОКОНЧАНИЕ ПАРТИИ
  - Побеждает сторона, у которой остался ход: кто остался без шашек
    или со всеми запертыми шашками, проигрывает.
  - 60 полуходов подряд без взятия (у любой из сторон) заканчивают
    партию вничью.

УПРАВЛЕНИЕ
  стрелки, h/j/k/l  двигать курсор
  enter, пробел     выбрать шашку; на подсвеченном поле — сходить
                    туда; на выбранной шашке — отменить выбор
  esc               отменить выбор
  n                 новая партия после окончания
  q                 выход в меню
)",
                    R"(CHECKERS (RUSSIAN RULES) — against a bot

Russian draughts on an 8 × 8 board: not the international game on
10 × 10 and not the English game. You play White and move first;
the bot plays Black and chooses its moves by minimax search with
alpha-beta pruning. The "Easy" and "Strong" levels differ only in
the search depth: how many steps ahead the bot looks.

GOAL
  Capture all the enemy pieces or leave the opponent without a
  legal move; a game can also end in a draw (see MATCH END).

MOVES
  - Pieces stand and move on the dark squares only; each side starts
    with 12 men on its three nearest rows.
  - The board is shown with White at the bottom; a1 is a dark square.
  - A man moves one square diagonally forward.
  - A man that reaches the far row becomes a king.
  - A king moves any distance along a diagonal over empty squares.

CAPTURING
  - A man captures an adjacent enemy piece by jumping over it to the
    empty square just beyond, in all four diagonal directions,
    backwards too.
  - A king captures flying: from any distance along a clear
    diagonal it jumps one enemy piece and lands on any empty square
    beyond it. Two pieces standing next to each other cannot be
    jumped.
  - Capturing is compulsory, but you may choose any capture: there
    is no rule to take the most pieces.
  - A capture chain must be continued with the same piece while it
    can capture again; each jump is a step of its own, and the
    captured piece leaves the board at once.
  - A man crowned during a chain continues it as a king.

MATCH END
  - The side left with a legal move wins: a player with no pieces,
    or with every piece blocked, loses.
  - 60 half-moves in a row without a capture (by either side) end
    the game in a draw.

CONTROLS
  arrows, h/j/k/l   move the cursor
  enter, space      select a piece; on a highlighted square: move
                    there; on the selected piece: cancel
  esc               cancel the selection
  n                 a new game after the end
  q                 back to the menu
)");
}

}  // namespace kb
