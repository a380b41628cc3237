/*
 * Supplies the player's rules and help text for Go as two complete versions, Russian and English,
 * handed to pickLang together. The text is fixed prose and takes nothing from the engine's
 * constants or the key handler. A change to scoring, ko, the bot levels or the controls therefore
 * has to be written into both versions by hand.
 */
#include "go/go_rules.h"

#include "core/rules_doc.h"

namespace kb {

// Several statements here mirror code elsewhere: the 7.5 points repeat goKomi, captures before the
// suicide test follow goPlaceStone, the two passes match GoGameState::Pass, and neutral points
// match finishGame. The Russian text is the first argument and the English one the second, so
// their order matters. Both are raw string literals: line breaks and indentation reach the reader
// as typed, a backslash would be literal, and a closing parenthesis directly followed by a double
// quote would end the text early. Each starts right after the opening parenthesis, which avoids a
// blank first line.
std::string goRules() {
    return pickLang(R"(ГО (GO) — против бота

Го по основным правилам: группа камней, потерявшая последнюю
свободу, снимается с доски; самоубийственный ход запрещён, если он
ничего не берёт; действует простое правило ко. Перед партией
выбираются размер доски (9 × 9, 13 × 13 или 19 × 19) и уровень бота.
Вы играете чёрными и ходите первым; бот играет белыми.

О силе бота: сильная игра в го требует глубокого перебора вариантов
или оценки, выученной на огромном числе партий. Все три уровня здесь
— эвристики без просчёта вперёд: «Простой» ставит камень в случайную
допустимую точку, «Средний» оценивает взятия и свободы одного хода,
«Сильный» добавляет тягу к центру и к своим камням. Даже сильнейший
уровень играет намного слабее сильного игрока-человека.

ЦЕЛЬ
  Окружить больше территории и камней, чем соперник: в конце
  побеждает сторона с большим счётом по площади.

ХОДЫ
  - В свой ход поставьте один камень своего цвета на свободное
    пересечение линий или пасуйте.
  - Первыми ходят чёрные, дальше ходы чередуются.
  - Камень никогда не передвигается; он покидает доску, только
    когда его берут.

СВОБОДЫ И ВЗЯТИЕ
  - Свобода — пустая точка рядом с камнем (сверху, снизу, слева или
    справа). Камни одного цвета, соединённые по линиям, образуют
    группу с общими свободами.
  - Группа, оставшаяся без свобод после хода соперника, снимается
    с доски, а её камни засчитываются как взятые.
  - Один камень может отнять последнюю свободу сразу у нескольких
    групп; снимаются все они. На экране видно, сколько камней
    взяла каждая сторона.
  - Ход, после которого своя группа остаётся без свобод, запрещён
    (самоубийство), если он ничего не берёт: взятие выполняется
    первым, и освободившиеся точки становятся свободами.

ПРАВИЛО КО
  - Нельзя сразу же повторить позицию, которая была перед последним
    ходом соперника (обычно — сразу отбить один камень, которым
    соперник только что взял ваш).
  - Сыграйте сначала в другом месте, и отбить камень снова можно.
  - Действует только простое правило ко, без позиционного суперко:
    более длинные циклы позиций разрешены.

ОКОНЧАНИЕ ПАРТИИ И ПОДСЧЁТ ОЧКОВ
  - Два паса подряд, по одному с каждой стороны, завершают партию.
    Камень, поставленный после паса, начинает счёт пасов заново.
  - Подсчёт по площади: каждая сторона получает свои камни на доске
    и пустые точки, граничащие только с её цветом. Пустые точки,
    касающиеся обоих цветов, нейтральны и не идут никому.
  - Белые получают 7,5 очка коми на доске любого размера, поэтому
    ничьей не бывает.
  - Мёртвые камни не снимаются: считается всё, что стоит на доске.
    Безнадёжные камни соперника в своей зоне возьмите до паса.
  - В итоге показываются победитель и оба счёта, с учётом коми.

УПРАВЛЕНИЕ
  стрелки, h j k l   двигать курсор
  enter, пробел      поставить камень в точку под курсором
  p                  пасовать
  q                  назад в меню
  n                  в конце партии: новая, тот же размер и уровень
)",
                    R"(GO — against a bot

Go with the basic rules: a group of stones that loses its last
liberty is captured, suicide is forbidden unless the move captures,
and the simple ko rule applies. Before the game you choose the board
(9 × 9, 13 × 13 or 19 × 19) and the bot's level. You play Black and
move first; the bot plays White.

About the bot's strength: strong Go play needs a deep tree search or
an evaluation learned from a great many games. All three levels here
are heuristics without any look-ahead: Easy plays random legal
points, Medium weighs the captures and liberties of a single move,
Strong adds a pull towards the centre and towards its own stones.
Even the strongest level plays far below a strong human player.

GOAL
  Surround more territory and stones than the opponent: at the end
  the side with the higher area score wins.

MOVES
  - On your turn place one stone of your colour on an empty
    intersection, or pass.
  - Black moves first, then the turns alternate.
  - A stone never moves; it leaves the board only when captured.

LIBERTIES AND CAPTURING
  - A liberty is an empty point next to a stone (up, down, left or
    right). Stones of one colour joined along the lines form a group
    that shares its liberties.
  - A group left without liberties after the opponent's move is
    removed from the board, and its stones count as captured.
  - One stone may take away the last liberty of several groups at
    once; all of them are removed. The screen shows how many stones
    each side has captured so far.
  - A move that leaves its own group without liberties is forbidden
    (suicide) unless it captures: captures are taken first, and the
    points they free become liberties.

THE KO RULE
  - You may not recreate at once the position as it was before the
    opponent's last move (typically by retaking a single stone right
    after it took one of yours).
  - Play elsewhere first, and the retake is allowed again.
  - Only this simple ko rule is used, with no positional superko:
    longer cycles of positions are allowed.

GAME END AND SCORING
  - Two passes in a row, one by each side, end the game. A stone
    played after a pass starts the count again.
  - Area scoring: each side scores its stones on the board plus the
    empty points that border only its own colour. Empty points that
    touch both colours are neutral and count for nobody.
  - White receives 7.5 points of komi on every board size, so the
    game cannot end in a draw.
  - Dead stones are not removed: whatever stands on the board counts.
    Capture hopeless enemy stones inside your area before passing.
  - The result shows the winner and both scores, komi included.

CONTROLS
  arrows, h j k l    move the cursor
  enter, space       place a stone on the point under the cursor
  p                  pass
  q                  back to the menu
  n                  after the end: a new game, same size and level
)");
}

}  // namespace kb
