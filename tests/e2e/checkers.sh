#!/usr/bin/env bash
# Draughts in tmux at 80x24: Russian on Easy and English on Strong. The bot is deterministic, so
# a fixed line of White steps replays the same game every time: a refused pick and move, steps
# answered by the bot, a capture chain of White's, the bot's win, "n" and "q".
source "$KB_E2E_LIB" "$1"

ROW=5 COL=0  # the screen's cursor: row 0 is rank 8, column 0 is file a

# scenario LANG(ru|en) LEVEL(easy|strong) STEPS...: STEP is from-to; a trailing "+" means the same
# piece must jump again, so the bot does not answer yet; the last step is answered by the bot's win.
scenario() {
  local lang=$1 level=$2; shift 2
  local you bot moved botmoved nopiece invalid lost newhint title menurow
  if [ "$lang" = ru ]; then
    you="Ваш ход (белые)" bot="Бот думает (чёрные)..." moved="Ход выполнен." botmoved="Бот сходил."
    nopiece="! на этой клетке нет вашей шашки" invalid="! такой ход недопустим"
    lost="Победил бот." newhint="[n] новая партия   [q] в меню" title="=== ШАШКИ ===" menurow="> Шашки (Checkers)"
  else
    you="Your turn (white)" bot="The bot is thinking (black)..." moved="Move made." botmoved="The bot made a move."
    nopiece="! you don't have a piece on that square" invalid="! that move isn't allowed"
    lost="The bot won." newhint="[n] new game   [q] menu" title="=== CHECKERS ===" menurow="> Checkers"
  fi
  ROW=5 COL=0
  start 80 24
  wait_for "ВЫБОР ЯЗЫКА"
  if [ "$lang" = en ]; then keys Down; fi
  keys Enter
  wait_any "[q] выход" "[q] quit" >/dev/null
  menu_to "${menurow#> }"
  keys Enter
  if [ "$lang" = ru ]; then wait_for "УРОВЕНЬ СЛОЖНОСТИ"; else wait_for "DIFFICULTY LEVEL"; fi
  if [ "$level" = strong ]; then keys Down; fi
  keys Enter
  wait_for "$title"
  expect_screen "   a  b  c  d  e  f  g  h"
  expect_screen "$you"

  # Refused: an empty square, then a picked man pointed at a square it cannot reach.
  go b4; keys Enter
  wait_for "$nopiece"
  go c3; keys Enter
  wait_gone "$nopiece"
  go e5; keys Enter
  wait_for "$invalid"
  keys Escape
  wait_gone "$invalid"

  local n=0 step from to last=$# picked= before
  for step in "$@"; do
    n=$((n + 1))
    from=${step%%-*}; to=${step#*-}; to=${to%+}
    # After a jump that must go on, the piece is still picked (another enter would drop it).
    if [ "$picked" != "$from" ]; then go "$from"; keys Space; fi
    before=$(screen)
    go "$to"; keys Enter
    picked=
    if [ "${step: -1}" = "+" ]; then picked=$to; fi
    if [ "$n" -eq "$last" ]; then
      wait_for "$lost" 20
      expect_screen "$newhint"
    elif [ "${step: -1}" = "+" ]; then
      # Mid-chain: still White's turn, the same piece stays picked.
      wait_for "$moved"
      expect_screen "$you"
    else
      # The bot's reply ("$bot" shows meanwhile, maybe too briefly to see): the board has
      # changed, and it is our turn again with the bot's message.
      local i s
      for ((i = 0; i < 400; i++)); do
        s=$(screen)
        if [ "$s" != "$before" ] && grep -qF -- "$you" <<<"$s" && grep -qF -- "$botmoved" <<<"$s"; then break; fi
        sleep 0.05
      done
      [ $i -lt 400 ] || { echo "FAIL: no reply of the bot's. Screen:" >&2; screen >&2; exit 1; }
    fi
  done

  # After the end movement keys do nothing; "n" starts afresh, "q" goes back to the menu.
  keys Up Left Enter
  expect_screen "$lost"
  keys n
  wait_for "$you"
  wait_gone "$lost"
  expect_screen "3   o     o     o     o"
  keys q
  wait_for "$menurow"
  wait_gone "$title"
  keys q
  wait_for "__EXIT=0"
  tmx kill-session -t "$SESSION"
}

# Russian, Easy (depth 3).
scenario ru easy c3-b4 e3-d4 a3-b4 d2-e3 e3-f4 f2-d4+ d4-f6 e1-d2 g3-f4 h2-g3 c1-d2 g1-f2 a1-b2
# English, Strong (depth 8).
scenario en strong g3-f4 f4-g5 e3-f4 h2-g3 g1-h2 c3-d4 d2-e3 a3-b4 h2-g3 e1-c3+ c3-e5 b2-c3 c3-d4 a1-b2 c1-e3
pass
