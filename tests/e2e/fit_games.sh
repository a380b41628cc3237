#!/usr/bin/env bash
# Every game at 80x24 in both languages: the turn or status line, the whole key hint and the
# "! ..." line of a refused move are on screen together. Lines wider than the terminal wrap at
# word boundaries, so texts are matched with the rows joined ("*" stands for a variable part).
source "$KB_E2E_LIB" "$1"
HOME_DIR=$(mktemp -d)
trap 'cleanup wait; rm -rf "$HOME_DIR"' EXIT
RUN="env HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/cfg $BIN"

# open LANG LABEL [SETUP_TITLE SETUP_KEYS...]: a fresh program with a fresh save directory,
# into the game LABEL, through its setup screen with the given keys.
open() {
  local lang=$1 label=$2
  cleanup wait                             # the last game may save as it ends
  rm -rf "$HOME_DIR/cfg"
  start 80 24 "$RUN"
  open_game "$lang" "$label"
  if [ $# -gt 2 ]; then
    wait_for "$3"
    shift 3
    if [ $# -gt 0 ]; then keys "$@"; fi
    keys Enter
  fi
}

# all_on_screen TEXT...: every text is on the screen at once.
all_on_screen() {
  local t
  for t in "$@"; do expect_flow "$t"; done
}

# first_flow TEXT...: polls for about 30 s until one of the texts is on screen (wrapped or
# not) and prints the first that is; prints nothing when none came, for the caller to report.
first_flow() {
  local t
  for _ in $(seq 600); do
    for t in "$@"; do
      if flow_has "$t"; then echo "$t"; return 0; fi
    done
    sleep 0.05
  done
}

# hand_size YOU CARDS: the human's card count from the seat line ("Вы   карт: 6").
hand_size() { flat | grep -oE -- "$1 $2 [0-9]+" | head -1 | grep -oE '[0-9]+$'; }

# try_cards N ERROR... : plays the cards from the left one by one until one is refused with
# one of the errors (prints it) or one is taken (prints nothing).
try_cards() {
  local n=$1 i t before moves; shift
  for ((i = 0; i < n; i++)); do
    moves=()
    for _ in $(seq 40); do moves+=(Left); done
    for ((t = 0; t < i; t++)); do moves+=(Right); done
    before=$(screen)
    keys "${moves[@]}" Enter
    for _ in $(seq 100); do [ "$(screen)" != "$before" ] && break; sleep 0.05; done
    for t in "$@"; do
      if flow_has "$t"; then echo "$t"; return 0; fi
    done
    flow_has "! " || return 0             # taken: no error line
  done
}

fit_vesk() {
  local row setup title status turn act1 act2 err
  if [ "$1" = ru ]; then
    row="Веск (Vesk)" setup="НАСТРОЙКА СТАВКИ" title="=== ВЕСК ==="
    status="Колода: * карт Сброс сверху: * Банк раунда: * (ставка: 5, Веск ×2)"
    turn="Ваш ход. [d] взять из колоды   [p] взять из сброса (*)   [k] рискнуть дропом   [q] в меню"
    act1="[←→/hl] выбор карты   [space] отметить для комбинации   [m] выложить комбинацию"
    act2="[1-9] подложить текущую карту к комбинации №N   [enter] сбросить текущую карту"
    err="! выберите (пробел) минимум 3 карты для комбинации"
  else
    row="Vesk" setup="STAKE SETUP" title="=== VESK ==="
    status="Deck: * cards Top discard: * Round pot: * (ante: 5, Vesk ×2)"
    turn="Your turn. [d] draw from stock   [p] draw discard (*)   [k] risk a drop   [q] menu"
    act1="[←→/hl] choose card   [space] mark for combination   [m] lay combination"
    act2="[1-9] add current card to combination #N   [enter] discard current card"
    err="! select (space) at least 3 cards for a combination"
  fi
  open "$1" "$row" "$setup"
  wait_flow "$turn"                    # the human opens every round
  all_on_screen "$title" "$status" "$turn"
  keys d
  wait_flow "$act1"
  keys m                               # nothing marked: refused
  wait_flow "$err"
  all_on_screen "$title" "$status" "$act1" "$act2" "$err"
}

# seat_keys SEATS: the setup keys from the default 4 players to SEATS (2 or 6).
seat_keys() { if [ "$1" = 2 ]; then echo Left Left; else echo Right Right; fi; }

# fit_durak LANG SEATS
fit_durak() {
  local row setup title status you cards attack defend throw over beat_err throw_err k got n
  if [ "$1" = ru ]; then
    row="Дурак (Durak)" setup="ЧИСЛО ИГРОКОВ" title="=== ДУРАК ===" status="Козырь: * В колоде: * карт"
    you="Вы" cards="карт:" over="[n] новая партия   [q] в меню"
    attack="[←→/hl] выбор карты   [enter] подкинуть карту (обязательный первый ход)   [q] в меню"
    defend="[←→/hl] выбор карты   [enter] отбить карту   [t] забрать стол   [q] в меню"
    throw="[←→/hl] выбор карты   [enter] подкинуть ещё карту   [p] пасовать   [q] в меню"
    beat_err="! эта карта не бьёт атакующую карту"
    throw_err="! эту карту нельзя подкинуть: не тот ранг или лимит атаки исчерпан"
  else
    row="Durak (Russian Fool)" setup="NUMBER OF PLAYERS" title="=== DURAK ===" status="Trump: * Cards left: *"
    you="You" cards="cards:" over="[n] new game   [q] menu"
    attack="[←→/hl] choose card   [enter] play card (mandatory first move)   [q] menu"
    defend="[←→/hl] choose card   [enter] beat the card   [t] take the table   [q] menu"
    throw="[←→/hl] choose card   [enter] throw in another card   [p] pass   [q] menu"
    beat_err="! this card doesn't beat the attacking card"
    throw_err="! this card can't be thrown in: wrong rank or the attack limit is reached"
  fi
  # shellcheck disable=SC2046 # two keys
  open "$1" "$row" "$setup" $(seat_keys "$2")
  # Plays on until a defence or a throw-in is refused; attacks are made with the first card.
  for ((k = 0; k < 40; k++)); do
    got=$(first_flow "$attack" "$defend" "$throw" "$over")
    case $got in
      "$over") keys n; wait_gone "${over%%   *}" ;;
      "$attack")
        all_on_screen "$title" "$status" "$attack"
        try_cards 1 >/dev/null ;;
      "$defend" | "$throw")
        n=$(hand_size "$you" "$cards")
        if [ -n "$(try_cards "$n" "$beat_err" "$throw_err")" ]; then
          all_on_screen "$title" "$status" "$got" "! "
          flow_has "$beat_err" || flow_has "$throw_err" || { echo "FAIL: no refusal line" >&2; screen >&2; exit 1; }
          return 0
        fi ;;
      *) echo "FAIL: no turn of the human's came" >&2; screen >&2; exit 1 ;;
    esac
  done
  echo "FAIL: no card of the human's was refused" >&2; exit 1
}

# fit_blackjack LANG SEATS(1|6)
fit_blackjack() {
  local row setup title dealer seat turn over err tries
  if [ "$1" = ru ]; then
    row="Блэкджек (Blackjack)" setup="НАСТРОЙКА: Блэкджек" title="=== БЛЭКДЖЕК ===" dealer="Дилер: " seat="> Вы * ставка: 10 * [ходит]"
    turn="[h] взять карту   [s] остановиться   [d] удвоить ставку   [q] в меню" over="[n] новый раунд   [q] в меню"
    err="! удвоить ставку можно только на первых двух картах"
  else
    row="Blackjack" setup="SETUP: Blackjack" title="=== BLACKJACK ===" dealer="Dealer: " seat="> You * bet: 10 * [playing]"
    turn="[h] hit   [s] stand   [d] double down   [q] menu" over="[n] new round   [q] menu"
    err="! you can only double down on your first two cards"
  fi
  if [ "$2" = 6 ]; then open "$1" "$row" "$setup" Right Right Right Right Right
  else open "$1" "$row" "$setup"; fi
  # A hit, then a double down: refused after the first two cards. A round that ends first
  # (a natural, a bust, 21) is followed by a new one.
  for ((tries = 0; tries < 20; tries++)); do
    # A new round may end at once again (another natural): the loop just deals once more.
    [ "$(wait_any 10 "$turn" "$over")" = "$turn" ] || { press n; continue; }
    all_on_screen "$title" "$seat" "$turn"
    press h
    if flow_has "$turn"; then
      keys d
      wait_flow "$err"
      all_on_screen "$title" "$dealer" "$seat" "$turn" "$err"
      return 0
    fi
    wait_flow "$over"; press n
  done
  echo "FAIL: no hand to double down on" >&2; exit 1
}

# fit_101 LANG SEATS
fit_101() {
  local setup title status turn over err drew k got
  if [ "$1" = ru ]; then
    setup="ЧИСЛО ИГРОКОВ: 101" status="Сброс сверху: * В колоде: * карт"
    turn="[←→/hl] выбор карты   [enter] сыграть карту   [d] взять из колоды (если нечем ходить)   [q] в меню"
    over="[n] новый раунд   [q] в меню" drew="Вы взяли карту."
    err="! нужно сыграть карту, которая подходит — брать из колоды нельзя"
  else
    setup="NUMBER OF PLAYERS: 101" status="Top discard: * Cards left: *"
    turn="[←→/hl] choose card   [enter] play card   [d] draw from stock (if you can't play)   [q] menu"
    over="[n] new round   [q] menu" drew="You drew a card."
    err="! you must play a matching card — drawing from the stock isn't allowed"
  fi
  title="=== 101 ==="
  # shellcheck disable=SC2046 # two keys
  open "$1" "101" "$setup" $(seat_keys "$2")
  # Drawing is refused while a card fits; with none that fits the draw is made, and we wait on.
  for ((k = 0; k < 30; k++)); do
    got=$(first_flow "$turn" "$over")
    case $got in
      "$over") keys n; wait_gone "$over" ;;
      "$turn")
        # A draw ("$drew") hands the turn on, and the bots may replace that message at once.
        press d
        flow_has "$err" || continue
        all_on_screen "$title" "$status" "$turn" "$err"
        return 0 ;;
      *) echo "FAIL: no turn of the human's came" >&2; screen >&2; exit 1 ;;
    esac
  done
  echo "FAIL: the draw was never refused" >&2; exit 1
}

fit_1000() {
  local row status hint menu err
  if [ "$1" = ru ]; then
    row="1000 (Тысяча)" status="Текущая максимальная ставка: * (у *)"
    hint="[↑→/kl] +5   [↓←/hj] -5   [enter] поставить 100   [p] пас" menu="[q] в меню"
    err="! ставка должна быть выше текущей минимум на 5"
  else
    row="1000 (Thousand)" status="Current high bid: * (by *)"
    hint="[↑→/kl] +5   [↓←/hj] -5   [enter] bid 100   [p] pass" menu="[q] menu"
    err="! the bid must be at least 5 higher than the current one"
  fi
  open "$1" "$row"
  wait_flow "${hint%%   \[enter\]*}" 15   # a bot opens; then the human bids
  for _ in $(seq 8); do keys Down; done   # down to 100, which a bot has bid already
  wait_flow "$hint"
  keys Enter
  wait_flow "$err"
  all_on_screen "=== 1000 ===" "$status" "$hint" "$menu" "$err"
}

fit_klondike() {
  local row title status hint footer err
  if [ "$1" = ru ]; then
    row="Косынка (Klondike)" title="=== КОСЫНКА ===" status="Колода: (24)   Отбой: (пусто)"
    hint="[1-7] выбрать колонну   [0] выбрать отбой   [d] взять из колоды"
    footer="[u] отменить ход   [n] новая партия   [q] в меню" err="! в исходной стопке нет карт"
  else
    row="Klondike Solitaire" title="=== KLONDIKE ===" status="Stock: (24)   Waste: (empty)"
    hint="[1-7] select column   [0] select waste   [d] draw from stock"
    footer="[u] undo move   [n] new game   [q] menu" err="! no cards in the source pile"
  fi
  open "$1" "$row"
  wait_flow "$footer"
  keys 0                                  # the waste is empty at the start
  wait_flow "$err"
  all_on_screen "$title" "$status" "$hint" "$footer" "$err"
}

# Checkers and chess: the cursor starts on a3 (checkers) or e1 (chess); SQUARE is refused.
fit_board() {
  local game=$1 lang=$2 row setup title turn hint err legend
  case $game/$lang in
    checkers/ru) row="Шашки (Checkers)" title="=== ШАШКИ ===" turn="Ваш ход (белые)"
      hint="[↑↓←→/hjkl] курсор   [enter] выбрать шашку   [q] в меню" err="! на этой клетке нет вашей шашки"
      legend="(o — простая шашка, O — дамка; светлые буквы — ваши белые, тёмные — чёрные бота)" ;;
    checkers/en) row="Checkers" title="=== CHECKERS ===" turn="Your turn (white)"
      hint="[↑↓←→/hjkl] cursor   [enter] select a piece   [q] menu" err="! you don't have a piece on that square"
      legend="(o — man, O — king; light letters are your white pieces, dark are the bot's black pieces)" ;;
    chess/ru) row="Шахматы (Chess)" title="=== ШАХМАТЫ ===" turn="Ваш ход (белые)"
      hint="[↑↓←→/hjkl] курсор   [enter] выбрать фигуру   [q] в меню" err="! такой ход недопустим"
      legend="(K/Q/R/B/N/P — король/ферзь/ладья/слон/конь/пешка; заглавные — ваши белые, строчные — чёрные бота)" ;;
    chess/en) row="Chess" title="=== CHESS ===" turn="Your turn (white)"
      hint="[↑↓←→/hjkl] cursor   [enter] select a piece   [q] menu" err="! that move isn't allowed"
      legend="(K/Q/R/B/N/P — king/queen/rook/bishop/knight/pawn; uppercase are your white pieces, lowercase are the bot's black pieces)" ;;
  esac
  if [ "$lang" = ru ]; then setup="УРОВЕНЬ СЛОЖНОСТИ"; else setup="DIFFICULTY LEVEL"; fi
  open "$lang" "$row" "$setup"
  wait_flow "$hint"
  # shellcheck disable=SC2034 # the cursor that go() moves
  if [ "$game" = checkers ]; then ROW=5 COL=0; go b4; fi   # an empty square
  keys Enter                                              # chess: the king on e1 cannot move
  wait_flow "$err"
  all_on_screen "$title" "   a  b  c  d  e  f  g  h" "$legend" "$turn" "$hint" "$err"
}

# fit_go LANG SIZE(9|19): a stone in the centre, the bot's reply, the centre again: occupied.
fit_go() {
  local lang=$1 size=$2 row setup turn caps hint placed moved err top bottom sizekeys=()
  if [ "$lang" = ru ]; then
    row="Го (Go)" setup="НАСТРОЙКА ПАРТИИ" turn="Ваш ход (чёрные)" caps="Взято чёрными: 0    Взято белыми: 0"
    hint="[↑↓←→/hjkl] курсор   [enter] поставить камень   [p] пасовать   [q] в меню"
    placed="Камень поставлен." moved="Бот сходил." err="! точка уже занята"
  else
    row="Go" setup="GAME SETUP" turn="Your turn (black)" caps="Captured by black: 0    Captured by white: 0"
    hint="[↑↓←→/hjkl] cursor   [enter] place a stone   [p] pass   [q] menu"
    placed="Stone placed." moved="The bot made a move." err="! that point is already occupied"
  fi
  if [ "$size" = 19 ]; then
    sizekeys=(Right Right)
    top="19 · · · · · · · · · · · · · · · · · · ·"; bottom=" 1 · · · · · · · · · · · · · · · · · · ·"
  else
    top=" 9 · · · · · · · · ·"; bottom=" 1 · · · · · · · · ·"
  fi
  open "$lang" "$row" "$setup" "${sizekeys[@]}"
  wait_for "$turn"
  all_on_screen "$top" "$bottom" "$caps" "$turn" "$hint"
  keys Enter                           # "$placed", replaced by the bot's reply
  wait_for "$moved" 20
  wait_for "$turn"
  keys Enter
  wait_flow "$err"
  # The bot may have answered anywhere, so the board's edges are matched by their labels.
  all_on_screen "$caps" "$turn" "$hint" "$err"
  if [ "$size" = 19 ]; then
    if ! screen | grep -qE '^19 [·●○ ]+$' || ! screen | grep -qE '^ 1 [·●○ ]+$'; then
      echo "FAIL: the 19x19 board is not whole" >&2; screen >&2; exit 1
    fi
  else
    expect_screen "   A B C D E F G H J"
  fi
}

# fit_mines LANG LEVEL(beginner|expert): a reveal, then a flag on the open cell: refused.
fit_mines() {
  local lang=$1 row setup title mines hint opened err n levelkeys=()
  if [ "$lang" = ru ]; then
    row="Сапёр (Minesweeper)" setup="НАСТРОЙКА ПОЛЯ" title="=== САПЁР ===" mines="Осталось мин: "
    hint="[↑↓←→/hjkl] курсор   [enter] открыть/хорда   [f] флаг   [q] в меню"
    opened="Клетка открыта." err="! клетка уже открыта"
  else
    row="Minesweeper" setup="FIELD SETUP" title="=== MINESWEEPER ===" mines="Mines remaining: "
    hint="[↑↓←→/hjkl] cursor   [enter] reveal/chord   [f] flag   [q] menu"
    opened="Cell revealed." err="! that cell is already revealed"
  fi
  if [ "$2" = expert ]; then levelkeys=(Down Down); n=99; else n=10; fi
  open "$lang" "$row" "$setup" "${levelkeys[@]}"
  wait_flow "$hint"
  keys Enter
  wait_for "$opened"
  keys f
  wait_flow "$err"
  all_on_screen "$title" "$mines$n" "$hint" "$err"
}

fit_corpsestarch() {
  local row title hint buy poor
  if [ "$1" = ru ]; then
    row="Трупные батончики (Corpse-Starch Box)" title="=== ТРУПНЫЕ БАТОНЧИКИ ==="
    hint="[1-9] выбрать действие   [q] в меню (партия автосохраняется)"
    buy="[2] Приобрести: Сервочерп (сейчас: 1, цена: 11.5)" poor="Недостаточно трупного крахмала."
  else
    row="Corpse-Starch Box" title="=== CORPSE-STARCH BOX ===" hint="[1-9] choose an action   [q] menu (game is autosaved)"
    buy="[2] Acquire: Servo-Skull (owned: 1, cost: 11.5)" poor="Not enough corpse starch."
  fi
  open "$1" "$row"
  wait_flow "$hint"
  for _ in $(seq 20); do keys 1; done
  keys 2                                  # the first servo-skull, for 10 of the 20
  wait_flow "$buy"
  keys 2                                  # the next costs 11.5: refused (an info line, no "!")
  wait_flow "$poor"
  all_on_screen "$title" "$buy" "$hint" "$poor"
}

fit_wayfarer() {
  local row title status hub1 hub2 quit market mhint sell_err full_err
  if [ "$1" = ru ]; then
    row="Странник (Wayfarer)" title="=== СТРАННИК ===" status="Кредиты: 1000   Груз: 0/20   Топливо: 7.0/7.0   Корпус: 100/100   Щиты: 50/50"
    hub1="[1] Рынок   [2] Верфь   [3] Перелёт   [4] Задания" hub2="Пристыкованы к станции."
    quit="[q] сохранить и выйти в меню" market="=== РЫНОК ==="
    mhint="[↑↓/kj] выбор товара   [b] купить 1   [B] купить максимум   [s] продать 1   [S] продать всё   [q] назад"
    sell_err="! этого товара нет в трюме в таком количестве" full_err="! трюм заполнен"
  else
    row="Wayfarer" title="=== WAYFARER ===" status="Credits: 1000   Cargo: 0/20   Fuel: 7.0/7.0   Hull: 100/100   Shields: 50/50"
    hub1="[1] Market   [2] Shipyard   [3] Travel   [4] Quests" hub2="Docked at the station."
    quit="[q] save and quit to menu" market="=== MARKET ==="
    mhint="[↑↓/kj] choose commodity   [b] buy 1   [B] buy max   [s] sell 1   [S] sell all   [q] back"
    sell_err="! you don't have that much of this commodity in your hold" full_err="! cargo hold is full"
  fi
  open "$1" "$row"
  wait_for "$hub2"
  all_on_screen "$title" "$status" "$hub1" "$hub2" "$quit"
  keys 1
  wait_for "$market"
  keys s                                  # nothing in the hold to sell
  wait_flow "$sell_err"
  all_on_screen "$market" "$status" "$mhint" "$sell_err"
  keys B                                  # the hold is full before the money runs out
  wait_gone "$sell_err"
  keys b
  wait_flow "$full_err"
  all_on_screen "$market" "$mhint" "$full_err"
}

# One language per run (the first argument after the binary), so the two halves run side by side.
for lang in ${2:-ru en}; do
  fit_vesk "$lang"
  # The fewest seats, and the most: the tallest table.
  for seats in 2 6; do fit_durak "$lang" $seats; fit_101 "$lang" $seats; done
  for seats in 1 6; do fit_blackjack "$lang" $seats; done
  fit_1000 "$lang"
  fit_klondike "$lang"
  fit_board checkers "$lang"
  fit_board chess "$lang"
  fit_go "$lang" 9
  fit_go "$lang" 19
  fit_mines "$lang" beginner
  fit_mines "$lang" expert
  fit_corpsestarch "$lang"
  fit_wayfarer "$lang"
  echo "  $lang: all games"
done
cleanup
pass
