/*
 * Numbers screens with distinct timer tokens from one atomic counter, and renders a screen's
 * current message as a styled line.
 */
#include "core/game_screen.h"

#include "core/styles.h"

#include <atomic>

namespace kb {

int64_t GameScreen::newTimerToken() {
    static std::atomic<int64_t> next{1};
    return next++;
}

std::string GameScreen::messageLine() const {
    if (message_.empty()) return "";
    if (isError_) return errorStyle.Render("! " + message_) + "\n";
    return infoStyle.Render(message_) + "\n";
}

}  // namespace kb
