/*
 * Describes a game as data: text getters and factories held as std::function, which lets callers
 * list and start games without including the games' own headers.
 */
#pragma once
// The ordered list of games: the menu, the rules menu and the help follow it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_screen.h"

namespace kb {

using ScreenPtr = std::unique_ptr<GameScreen>;

// An entry carries either New or one Uses flag with the factory declared right after it. The other
// factories stay empty, and calling an empty std::function throws std::bad_function_call, so look
// at the flags before choosing which one to call.
struct GameEntry {
    std::function<std::string()> Name;
    std::function<std::string()> Description;
    std::function<std::string()> Rules;
    std::function<ScreenPtr()> New;
    bool UsesStakes = false;
    std::function<ScreenPtr(int64_t capital, int64_t ante, int64_t multiplier)> NewWithStakes;
    bool UsesPlayerCount = false;
    std::function<ScreenPtr(int players)> NewWithPlayerCount;
    bool UsesBlackjackSettings = false;
    std::function<ScreenPtr(int players, int64_t capital, int64_t bet)> NewBlackjackWithSettings;
    bool UsesCheckersSettings = false;
    std::function<ScreenPtr(int depth)> NewCheckersWithDifficulty;
    bool UsesChessSettings = false;
    std::function<ScreenPtr(int depth)> NewChessWithDifficulty;
    bool UsesGoSettings = false;
    std::function<ScreenPtr(int size, int difficulty)> NewGoWithSettings;
    bool UsesMinesweeperSettings = false;
    std::function<ScreenPtr(int width, int height, int mines)> NewMinesweeperWithPreset;
};

// The games that exist, in menu order.
const std::vector<GameEntry>& gameRegistry();

}  // namespace kb
