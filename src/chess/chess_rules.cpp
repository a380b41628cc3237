/*
 * Supplies the full chess rules for the player as one long text per language. The text describes
 * behaviour implemented elsewhere: move legality, promotion and draws belong to ChessGameState,
 * the keys to ChessModel::handleKey and GameScreen::commonKey. Nothing ties the wording to that
 * code, so a change to a rule or a key has to be carried by hand into both the Russian and the
 * English version.
 */
#include "chess/chess_rules.h"

#include "core/rules_doc.h"

namespace kb {

// Builds the result by handing both complete texts to pickLang, Russian first and English second.
// The draw section mirrors the engine: its 150 half-moves, which are 75 moves by each side, equal
// maxChessHalfmovesWithoutProgress, and the three draws it names match the DrawReason values
// "stalemate", "insufficient_material" and "no_progress". If that constant changes, the number
// must be edited in both texts.
std::string chessRules() {
    // Both arguments are raw literals, so line breaks, blank lines and indentation come out
    // exactly as typed and long lines must be wrapped by hand. Parentheses are fine inside the
    // text, but a closing one directly followed by a double quote would end the literal early. The
    // castling tip under the controls holds because the screen has no castling key: with the king
    // picked on e1 (row 7, column 4), pointing at g1 (row 7, column 6) hands Move a two-square
    // king step.
    return pickLang(R"(ШАХМАТЫ (CHESS) — против бота

Полные правила шахмат: рокировка в обе стороны и взятие на проходе.
Вы играете белыми и ходите первым; бот играет чёрными и выбирает ход
поиском минимакс с альфа-бета отсечением. Два уровня, «Простой» и
«Сильный», различаются только глубиной поиска (на сколько полуходов
вперёд смотрит бот); в одной и той же позиции он всегда ходит
одинаково.

ЦЕЛЬ
  Поставить мат королю соперника. Партия кончается вничью при пате,
  при недостатке материала для мата или если слишком долго не было
  ни взятий, ни ходов пешками.

ХОДЫ ФИГУР
  - Пешка: на одно поле вперёд или на два с начальной позиции, если
    оба поля свободны; бьёт на одно поле по диагонали вперёд.
  - Конь: на два поля в одну сторону и на одно вбок; перепрыгивает
    через другие фигуры.
  - Слон: на любое расстояние по диагонали.
  - Ладья: на любое расстояние по горизонтали или вертикали.
  - Ферзь: на любое расстояние по горизонтали, вертикали или
    диагонали.
  - Король: на одно поле в любую сторону.
  Слон, ладья и ферзь останавливаются перед первой фигурой на пути
  и могут взять её, если она чужая.

РОКИРОВКА
  Разрешена, если король и эта ладья ещё ни разу не ходили, поля
  между ними свободны, король не под шахом и не проходит через
  атакованное поле и не встаёт на него. Король идёт на два поля в
  сторону ладьи, а ладья перепрыгивает на соседнее с королём поле
  по другую его сторону. Возможны обе рокировки: короткая и длинная.

ВЗЯТИЕ НА ПРОХОДЕ
  Пешку, которая только что прошла два поля и встала рядом с
  пешкой соперника, эта пешка может взять так, будто та прошла одно
  поле. Такое взятие возможно только следующим же ходом.

ПРЕВРАЩЕНИЕ ПЕШКИ
  Пешка, дошедшая до последней горизонтали, всегда становится
  ферзём; выбора фигуры нет.

ШАХ, МАТ И НИЧЬЯ
  Нельзя сделать ход, после которого свой король остаётся под
  шахом, поэтому связанная фигура ходит только вдоль линии связки.
  Если у стороны под шахом нет допустимого хода, это мат и
  поражение; если хода нет, но и шаха нет, это пат — ничья. Ничья
  также при недостатке материала (одни короли или короли и один
  конь или слон) и после 150 полуходов без взятий и ходов пешками
  (упрощённый вариант правила 75 ходов). Ничьей по троекратному
  повторению позиции нет.

УПРАВЛЕНИЕ
  стрелки, h/j/k/l  передвинуть курсор
  enter, пробел     выбрать фигуру, затем поле назначения
  esc               отменить выбор
  q                 выйти в меню
  n                 новая партия после окончания
  Чтобы рокироваться, выберите короля и укажите поле через одно
  в сторону ладьи.
)",
                    R"(CHESS — against a bot

Full rules of chess, with castling both ways and en passant. You play
White and move first; the bot plays Black, choosing its moves by a
minimax search with alpha-beta pruning. The two levels, Easy and
Strong, differ only in how many half-moves the bot looks ahead; in
the same position it always makes the same move.

GOAL
  Checkmate the opponent's king. The game is drawn by stalemate, by
  insufficient material, or when it goes on too long without a
  capture or a pawn move.

PIECE MOVES
  - Pawn: one square straight ahead, or two from its starting
    square when both are empty; it captures one square diagonally
    forward.
  - Knight: two squares in one direction and one square aside; it
    jumps over other pieces.
  - Bishop: any distance along a diagonal.
  - Rook: any distance along a row or a column.
  - Queen: any distance along a row, a column or a diagonal.
  - King: one square in any direction.
  Bishops, rooks and queens stop at the first piece in their way and
  may capture it if it is an enemy piece.

CASTLING
  Allowed when the king and that rook have never moved, the squares
  between them are empty, and the king is not in check and neither
  passes over nor lands on an attacked square. The king moves two
  squares towards the rook, and the rook jumps to the square next to
  the king on its other side. Both ways, kingside and queenside, are
  available.

EN PASSANT
  A pawn that has just advanced two squares and now stands next to
  an enemy pawn may be taken by that pawn as if it had advanced only
  one square. This capture is possible on the very next move only.

PAWN PROMOTION
  A pawn that reaches the last row always becomes a queen; there is
  no choice of piece.

CHECK, CHECKMATE AND DRAWS
  No move may leave your own king in check, so a pinned piece may
  only move along the line of the pin. A side in check without a
  legal move is checkmated and loses; a side without a legal move
  and not in check is stalemated, which is a draw. The game is also
  drawn with insufficient material (bare kings, or kings and one
  knight or bishop) and after 150 half-moves without a capture or a
  pawn move (a simplified form of the 75-move rule). There is no
  draw by threefold repetition.

CONTROLS
  arrows, h/j/k/l   move the cursor
  enter, space      select a piece, then its destination
  esc               cancel the selection
  q                 back to the menu
  n                 a new game after the end
  To castle, select the king and point two squares to the side of
  the rook.
)");
}

}  // namespace kb
