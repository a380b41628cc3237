/*
 * Keeps the state of each setup screen in a small record, with one function that applies a key to
 * it and one that turns it into text. Key functions take the record by non-const reference and
 * answer with a SetupAction, while view functions only read it. Choices are stored as indices, and
 * accessors such as capital() or size() look up the value behind an index, so an option list and
 * its index have to be changed together.
 */
#pragma once
// The setup screens shown before seven of the games: records, key handling and layout.
#include <cstdint>
#include <string>
#include <vector>

namespace kb {

inline constexpr int CheckersDifficultyEasy = 3;
inline constexpr int CheckersDifficultyHard = 8;
inline constexpr int ChessDifficultyEasy = 2;
inline constexpr int ChessDifficultyHard = 4;

struct levelRow {
    const char* LabelKey;
    int Depth;
    const char* DescKey;
};
struct goLevelRow {
    const char* LabelKey;
    int Level;  // GoDifficulty value
};
struct minesweeperPreset {
    const char* LabelKey;
    int Width, Height, Mines;
};

// These vectors are built at start-up, so initializers of globals in other source files must not
// read them: the order of such initialization across files is not fixed.
extern const std::vector<levelRow> checkersLevels;
extern const std::vector<levelRow> chessLevels;
extern const std::vector<goLevelRow> goDifficultyLevels;
extern const std::vector<minesweeperPreset> minesweeperPresets;

// The option lists start empty and the accessors index them without a bounds check, so capital(),
// ante() and multiplier() need filled lists and indices in range. A default-constructed record
// does not meet that.
struct stakeSettings {
    std::vector<int64_t> capitalOptions, anteOptions, multiplierOptions;
    int capitalIdx = 0, anteIdx = 0, multiplierIdx = 0, fieldCursor = 0, gameIdx = 0;
    void cycle(int delta);
    int64_t capital() const { return capitalOptions[size_t(capitalIdx)]; }
    int64_t ante() const { return anteOptions[size_t(anteIdx)]; }
    int64_t multiplier() const { return multiplierOptions[size_t(multiplierIdx)]; }
};
stakeSettings newStakeSettings(int gameIdx);

struct playerCountSettings {
    int count = 4, gameIdx = 0;
    void cycle(int delta);
};

struct blackjackSettings {
    std::vector<int64_t> capitalOptions, betOptions;
    int playerCount = 1, capitalIdx = 0, betIdx = 0, fieldCursor = 0, gameIdx = 0;
    void cycle(int delta);
    int64_t capital() const { return capitalOptions[size_t(capitalIdx)]; }
    int64_t bet() const { return betOptions[size_t(betIdx)]; }
};
blackjackSettings newBlackjackSettings(int gameIdx);

struct checkersSettings {
    int levelIdx = 0, gameIdx = 0;
    void cycle(int delta);
};
struct chessSettings {
    int levelIdx = 0, gameIdx = 0;
    void cycle(int delta);
};

struct goSettings {
    std::vector<int> sizeOptions;
    int sizeIdx = 0, difficultyIdx = 0, fieldCursor = 0, gameIdx = 0;
    void cycle(int delta);
    int size() const { return sizeOptions[size_t(sizeIdx)]; }
    // Looks the index up in the shared goDifficultyLevels table, not in a list of its own, so
    // shortening that table also narrows the valid range of difficultyIdx.
    int difficulty() const { return goDifficultyLevels[size_t(difficultyIdx)].Level; }
};
goSettings newGoSettings(int gameIdx);

struct minesweeperSettings {
    int presetIdx = 0, gameIdx = 0;
    void cycle(int delta);
};

// What a key does on a setup screen.
enum class SetupAction { None, Start, Back, Quit };

SetupAction stakeKey(stakeSettings& s, const std::string& key);
SetupAction playerCountKey(playerCountSettings& s, const std::string& key);
SetupAction blackjackKey(blackjackSettings& s, const std::string& key);
SetupAction checkersKey(checkersSettings& s, const std::string& key);
SetupAction chessKey(chessSettings& s, const std::string& key);
SetupAction goKey(goSettings& s, const std::string& key);
SetupAction minesweeperKey(minesweeperSettings& s, const std::string& key);

std::string stakeView(const stakeSettings& s, const std::string& gameName);
std::string playerCountView(const playerCountSettings& s, const std::string& gameName);
std::string blackjackView(const blackjackSettings& s, const std::string& gameName);
std::string checkersView(const checkersSettings& s, const std::string& gameName);
std::string chessView(const chessSettings& s, const std::string& gameName);
std::string goView(const goSettings& s, const std::string& gameName);
std::string minesweeperView(const minesweeperSettings& s, const std::string& gameName);

}  // namespace kb
