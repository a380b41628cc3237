/*
 * Supplies the in-game manual as one long text, written in full in Russian and in English, with
 * pickLang choosing between the two. The text is fixed: no figure in it is computed from the
 * game's constants, so a change to the rules elsewhere leaves it untouched until both versions are
 * edited by hand.
 */
#include "wayfarer/wayfarer_rules.h"

#include "core/rules_doc.h"

namespace kb {

// The rules document of the space-trading game.
std::string wayfarerRules() {
    // Both texts are raw literals, so line breaks, indentation and column spacing reach the reader
    // exactly as typed, and a closing parenthesis followed by a double quote would end the literal
    // early. Several figures mirror code: 4 galaxies of 128 systems make 512 (WayfarerGalaxyCount
    // times WayfarerSystemsPerGalaxy), the 90 % tank is the 0.9 in GalacticJump, and the 8 stories
    // are the entries of WayfarerQuestDefs. The tank of 7 units for 210 light years describes a
    // ship without the fuel scoop, which adds 3 units; at the same rate, 10 units reach 300.
    return pickLang(R"(СТРАННИК (WAYFARER) — космическая карьера для одного игрока

Текстовая игра о космической торговле со своей процедурной
галактикой, названиями систем, текстами и квестами. Полётов
в реальном времени нет: перелёты, встречи и квесты разрешаются
текстом и выбором.

СОХРАНЕНИЕ
  Карьера не имеет конца. Она сохраняется на диск, когда вы
  выходите со станции в меню клавишей "q", и продолжается при
  следующем входе; если выйти иначе, игра продолжится с последнего
  выхода в меню. Гибель корабля без спасательной капсулы удаляет
  сохранение, и карьера начинается заново. Повреждённый файл не
  затирается: он остаётся с окончанием ".bad", и начинается новая.

ГАЛАКТИКА
  4 галактики по 128 звёздных систем, всего 512; они каждый раз
  строятся одинаково. У каждой системы есть:
  - форма правления, от анархии до корпоративного государства:
    от неё зависят опасность перелёта и строгость досмотра;
  - технический уровень от 0 до 15;
  - соотношение сельского хозяйства и промышленности и
    благосостояние; они определяют цены на рынке.
  Другую галактику можно получить: положите рядом с программой
  или в рабочий каталог файл ".env" со строкой
  WAYFARER_GALAXY_SEED= и любым целым числом после знака "=".
  Без этого файла используется стандартная галактика.

ТОРГОВЛЯ
  На рынке 10 товаров. Два из них, контрабанда и оружие,
  запрещены: патрули ищут их при строгих режимах. Цены следуют
  экономике: аграрные системы дёшево продают продовольствие,
  промышленные — технику; роскошь дешева там, где люди бедны.
  Цены слегка меняются при каждом взгляде. Рынок показывает
  среднюю цену, по которой куплен товар в трюме, чтобы было видно,
  прибыльна ли сделка. Продажа приносит 90 % текущей цены.

ПЕРЕЛЁТЫ И ОПАСНЫЕ ВСТРЕЧИ
  Прыжок расходует топливо пропорционально расстоянию; полного
  бака в 7 единиц хватает на 210 световых лет. Чем опаснее режим
  в системе назначения, тем вероятнее встреча по прибытии:
  - пираты — начинается пошаговый бой;
  - досмотр патруля — запрещённый груз конфискуют;
  - сигнал бедствия — обычно награда, иногда ловушка;
  - обломки корабля — случайная находка кредитов.
  Прыжок в следующую галактику требует почти полного бака (90 %),
  тратит его целиком и приводит в случайную систему; за четвёртой
  галактикой снова идёт первая.

ПОШАГОВЫЙ БОЙ
  Каждый раунд — один выбор: атаковать, бежать или договориться,
  если противник готов говорить. После вашего действия враг
  стреляет в ответ, если вы не победили, не ушли и не
  договорились. Щиты принимают урон раньше корпуса и не
  восстанавливаются. Победа приносит награду и повышает рейтинг
  пилота. Если корпус падает до нуля, спасательная капсула спасает
  корабль дорогой ценой (половина кредитов и весь груз); без неё
  карьера окончена.

КВЕСТЫ
  8 ветвящихся сюжетов: от эвакуации колонистов перед вспышкой
  сверхновой до находки артефакта предтеч. Квест предлагается
  случайно при спокойном прибытии, если активного квеста нет и
  остались незавершённые. Отказ ничего не стоит, предложение может
  повториться. Активен только один квест; его можно прервать без
  последствий. Решения влияют на награду, корпус и иногда на груз.

СНАРЯЖЕНИЕ И РЕМОНТ
  На верфи бак заправляется и корпус чинится полностью. Каждое
  улучшение покупается один раз: топливный скиммер (больший бак),
  расширение трюма, усилитель щитов, спасательная капсула
  (расходуется, когда спасает вас, и её можно купить снова),
  улучшенный лазер.

УПРАВЛЕНИЕ
  На станции:
  1               рынок
  2               верфь
  3               перелёт
  4               задания
  q               сохранить и выйти в меню
  В списках:
  вверх/вниз, k/j выбор строки
  b / s           купить / продать одну единицу
  B / S           купить максимум / продать всё
  enter           подтвердить
  q, esc          назад к станции
  В бою:
  1 / 2 / 3       атака / бегство / переговоры (если возможны)
)",
                    R"(WAYFARER — a space-trading career for one player

A text-based space-trading game with its own procedural galaxy,
system names, texts and quests. There is no real-time flight:
travel, encounters and quests are resolved by text and choices.

SAVING
  The career has no end of its own. It is saved to disk when you
  leave the station to the menu with "q" and continues on the next
  visit. Nothing is saved in between: a career quit another way
  resumes from the last visit to the menu. Losing the ship without
  an escape pod deletes the save, and the career starts over.
  A damaged save file is never overwritten: it is kept under a name
  ending in ".bad", and a new career starts.

THE GALAXY
  There are 4 galaxies of 128 star systems each, 512 in all,
  generated the same way every time. Each system has:
  - a government, from anarchy to corporate state, which sets how
    dangerous travel there is and how strictly cargo is checked;
  - a tech level from 0 to 15;
  - a balance between agriculture and industry, and a wealth;
    these two set the market prices.
  A different galaxy can be had: put a file named ".env" next to
  the program or in the working directory, holding the line
  WAYFARER_GALAXY_SEED= followed by any integer. Without the file
  the standard galaxy is used.

TRADING
  The market trades 10 goods. Two of them, contraband and firearms,
  are illegal, and patrols search for them under strict
  governments. Prices follow the economy: agricultural systems sell
  food cheaply, industrial ones machinery; luxuries are cheap where
  people are poor. Prices change a little every time you look.
  The market shows the average price you paid for the goods in
  your hold, so you can tell a profit from a loss. Selling brings
  90 % of the current price.

TRAVEL AND DANGEROUS ENCOUNTERS
  A jump costs fuel in proportion to distance; a full tank of 7
  units reaches 210 light years. The more dangerous the government
  of the destination, the likelier an encounter on arrival:
  - pirates, which start a turn-based fight;
  - a patrol inspection, which confiscates illegal cargo;
  - a distress signal: usually a reward, sometimes a trap;
  - a derelict with a random find of credits.
  The jump to the next galaxy needs a nearly full tank (90 %), uses
  it all and lands in a random system; after the fourth galaxy
  comes the first again.

TURN-BASED COMBAT
  Each round you make one choice: attack, flee, or negotiate when
  the opponent will talk. After your action the enemy fires back,
  unless you won, escaped or came to terms. Shields absorb damage
  before the hull and do not recharge. A victory pays a reward and
  counts towards your pilot rating. If the hull reaches zero, an
  escape pod saves the ship at a steep price (half the credits and
  all the cargo); without one the career is over.

QUESTS
  There are 8 branching story arcs, from evacuating colonists
  before a supernova to uncovering a precursor artifact. A quest
  is offered at random on a safe arrival when no quest is active
  and some remain unfinished. Declining costs nothing, and the
  offer may come again. Only one quest is active at a time; you
  may abandon it without consequence. Choices affect the reward,
  the hull and sometimes the cargo.

EQUIPMENT AND REPAIRS
  The shipyard refuels the tank and repairs the hull to full.
  Each upgrade can be bought once: fuel scoop (a bigger tank),
  cargo bay expansion, shield booster, escape pod (used up when
  it saves you, then it can be bought again), improved laser.

CONTROLS
  At the station:
  1               market
  2               shipyard
  3               travel
  4               quests
  q               save and return to the menu
  In the lists:
  up/down, k/j    choose a row
  b / s           buy / sell one unit
  B / S           buy the most / sell all
  enter           confirm
  q, esc          back to the station
  In combat:
  1 / 2 / 3       attack / flee / negotiate (when offered)
)");
}

}  // namespace kb
