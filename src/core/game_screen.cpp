#include "core/game_screen.h"

#include "core/styles.h"

namespace kb {

std::string GameScreen::messageLine() const {
    if (message_.empty()) return "";
    if (isError_) return errorStyle.Render("! " + message_) + "\n";
    return infoStyle.Render(message_) + "\n";
}

}  // namespace kb
