#pragma once
// The Corpse Starch screen: a numbered action list rebuilt from the state, a production tick
// every second and an autosave every 15 seconds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "corpsestarch/corpsestarch_game.h"

namespace kb {

inline constexpr const char* corpseStarchTickMsg = "corpseStarchTickMsg";
inline constexpr const char* corpseStarchAutosaveMsg = "corpseStarchAutosaveMsg";

class CorpseStarchModel;

struct corpseStarchAction {
    std::string Label;
    std::function<void(CorpseStarchModel&, CorpseStarchTime)> Handle;
};

// What the screen takes from the outside world; tests pass their own.
struct CorpseStarchEnv {
    std::function<CorpseStarchTime()> now;
    std::function<double()> roll;   // uniform in [0, 1)
    std::string savePath;           // empty when the configuration directory is unknown
};

// The wall clock, the process generator and the save file in the user configuration directory.
CorpseStarchEnv corpseStarchDefaultEnv();

class CorpseStarchModel : public GameScreen {
public:
    // Loads the save (crediting the time away) or starts a new game.
    explicit CorpseStarchModel(CorpseStarchEnv env);

    Cmd Init() override;
    Cmd Update(const Msg& msg) override;
    std::string View() const override;

    std::vector<corpseStarchAction> buildActions(CorpseStarchTime now) const;
    const CorpseStarchGameState& game() const { return game_; }
    CorpseStarchGameState& game() { return game_; }
    // The message key's translation, shown in the info style.
    void setInfoKey(const char* key) { setInfo(T(key)); }
    // Whether saves go to disk: false after a damaged save could not be moved aside.
    bool savesEnabled() const { return savesEnabled_; }

private:
    Cmd scheduleTick() const;
    Cmd scheduleAutosave() const;
    Error save();
    void load();

    CorpseStarchEnv env_;
    CorpseStarchGameState game_;
    bool savesEnabled_ = true;
    // Timer messages carry this id; those of an earlier screen's chain are dropped, so
    // entering the game again does not pile up timer chains.
    int64_t chain_ = 0;
};

std::unique_ptr<CorpseStarchModel> NewCorpseStarchModel();

std::string formatStarch(double v);
std::string formatDuration(CorpseStarchSpan d);

}  // namespace kb
