/*
 * Shared behaviour behind the game screens: timer tokens, the message line and cursor movement. An
 * error is translated when it is set, and messageLine only styles the stored text, so a later
 * language switch leaves it as it was.
 */
#include "core/game_screen.h"

#include "core/i18n.h"
#include "core/styles.h"

#include <algorithm>
#include <atomic>

namespace kb {

int64_t GameScreen::newTimerToken() {
    // Atomic, so screens built on different threads still get distinct tokens; the first is 1.
    static std::atomic<int64_t> next{1};
    return next++;
}

void GameScreen::setErrorText(const std::string& text) {
    message_ = T(text);
    isError_ = true;
}

std::string GameScreen::goodbyeView() { return T("common.goodbye"); }

std::string GameScreen::botErrorText(const std::string& botName, Error err) {
    return Tf("бот %s: %w", botName, err ? err : "");
}

std::string GameScreen::messageLine() const {
    if (message_.empty()) return "";
    if (isError_) return errorStyle.Render("! " + message_) + "\n";
    return infoStyle.Render(message_) + "\n";
}

bool MoveBoardCursor(std::string_view key, int64_t& row, int64_t& col, int64_t size) {
    int64_t dr = 0, dc = 0;
    if (key == "up" || key == "k") {
        dr = -1;
    } else if (key == "down" || key == "j") {
        dr = 1;
    } else if (key == "left" || key == "h") {
        dc = -1;
    } else if (key == "right" || key == "l") {
        dc = 1;
    } else {
        return false;
    }
    // std::clamp needs its lower bound at or below the upper, which would be -1 for size 0. The
    // key still counts as handled.
    if (size <= 0) return true;
    row = std::clamp<int64_t>(row + dr, 0, size - 1);
    col = std::clamp<int64_t>(col + dc, 0, size - 1);
    return true;
}

}  // namespace kb
