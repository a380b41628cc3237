/*
 * Supplies the player's rules for this game in Russian or English, as one preformatted text. The
 * numbers in it are typed by hand and nothing ties them to the constants in the game header. A
 * change to an unlock threshold, price factor, blessing length or autosave interval therefore has
 * to be repeated here, in both languages. The save file's name and the ".bad" ending are likewise
 * copies of what the saving code uses.
 */
#include "corpsestarch/corpsestarch_rules.h"

#include "core/rules_doc.h"

namespace kb {

// Both texts are literals, and pickLang copies the chosen one into a new string on each call, so a
// language change shows at the next call.
std::string corpseStarchRules() {
    // The Russian text is the first argument and the English the second; swapping them would
    // compile and show the wrong language. Inside a raw literal quotes need no escaping and line
    // breaks and indentation reach the reader exactly as typed. The text starts right after the
    // opening parenthesis, so there is no blank first line, and it ends with a line break. A
    // closing parenthesis directly followed by a double quote would end the literal early, so the
    // wording must avoid that pair.
    return pickLang(R"(ТРУПНЫЕ БАТОНЧИКИ (CORPSE-STARCH BOX) — для одного игрока

Инкрементальная игра (кликер, idle) в мрачном далёком будущем.
Соперников нет: вы добываете трупный крахмал для Муниторума, а по
мере роста запасов открываются новые механики.

СОХРАНЕНИЕ
  В отличие от остальных игр, эта сохраняется на диск: каждые
  15 секунд и при выходе клавишей "q". При следующем запуске игра
  продолжается, а сервиторы добирают то, что намолотили бы за время
  вашего отсутствия. Чтобы начать заново, удалите файл сохранения,
  обычно "~/.config/kestrelbox/corpsestarch_save.json". Повреждённый
  файл никогда не затирается: он остаётся под именем с окончанием
  ".bad", и начинается новая игра.

ЦЕЛЬ
  Цели и условия победы нет: добывайте сколько душе угодно.

ОСНОВНОЙ РЕСУРС
  Трупный крахмал добывается вручную (реквизиция), а после открытия
  сервиторов и пассивно, в реальном времени, пока открыт экран игры.
  Для открытия разделов считается всё, что добыто за игру: траты и
  потери этого не отнимают.

РАЗДЕЛЫ, ОТКРЫВАЮЩИЕСЯ ПО МЕРЕ НАКОПЛЕНИЯ
  - Сервиторы (от 20 добытого): сервочерп, сервитор-подёнщик
    (от 200) и когитаторный комплекс (от 2000) приносят крахмал
    каждую секунду; каждая покупка уровня на 15% дороже прошлой.
  - Муниторум (от 80): заточка цепного меча повышает ручную добычу
    на 1; каждая заточка в 1,6 раза дороже предыдущей.
  - Отстойник (от 300): окунание цепного меча даёт случайный исход:
    горсть крахмала, благословение духа машины (реквизиция вдвое
    выгоднее 30 секунд), тишину или скверну, отнимающую десятую
    часть запаса. Скверна считается на экране.
  - Зачистки (от 800): задания от 20 секунд до нескольких минут, по
    одному за раз; по окончании заберите случайную награду.

УПРАВЛЕНИЕ
  "1"-"9"   выбрать пронумерованное действие (список растёт по мере
            открытия разделов, и номера могут сдвигаться)
  "q"       сохранить игру и вернуться в меню
  ctrl+c    выйти из программы (останется последнее автосохранение)
)",
                    R"(CORPSE-STARCH BOX — for one player, no opponents

An incremental (clicker, idle) game in a grim far-future setting.
There are no opponents: you gather corpse starch for the Munitorum,
and new mechanics unlock as your stock grows.

SAVING
  Unlike the other games, this one saves to disk: every 15 seconds
  and when you leave with "q". The next start resumes the game, and
  your servitors catch up on what they would have gathered in the
  meantime. To start afresh, delete the save file, usually
  "~/.config/kestrelbox/corpsestarch_save.json". A damaged save file
  is never overwritten: it is kept under a name ending in ".bad" and
  a new game begins.

GOAL
  There is no goal and no win condition: gather as much as you like.

MAIN RESOURCE
  Corpse starch is gathered by hand (requisition) and, once
  servitors are unlocked, passively in real time while the game
  screen is open. Everything ever gathered counts towards the
  unlocks; spending and losses never take it back.

SECTIONS THAT UNLOCK AS YOU GATHER MORE
  - Servitors (from 20 gathered): the servo-skull, the menial
    servitor (from 200) and the cogitator array (from 2000) produce
    starch every second; each purchase of a tier costs 15% more.
  - The Munitorum (from 80): sharpening the chainsword raises the
    manual yield by 1; each sharpening costs 1.6 times the last.
  - The Sump (from 300): dipping the chainsword gives a random
    outcome: a handful of starch, a machine-spirit blessing that
    doubles requisitions for 30 seconds, nothing, or taint that
    costs a tenth of the stock. Taint is counted on the screen.
  - Purges (from 800): missions of 20 seconds to a few minutes, one
    at a time; when one ends, collect its random reward.

CONTROLS
  "1"-"9"   choose a numbered action (the list grows as sections
            open, so the numbers may shift)
  "q"       save and return to the menu
  ctrl+c    quit the program (the last autosave is kept)
)");
}

}  // namespace kb
