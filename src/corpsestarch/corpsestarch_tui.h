#pragma once
// The Corpse Starch screen: a numbered action list rebuilt from the state, a production tick
// every second and an autosave every 15 seconds.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "core/save_file.h"
#include "corpsestarch/corpsestarch_game.h"
#include "core/i18n.h"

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
    // Time from any origin that never jumps, for the in-session ticks; empty: derived from now.
    std::function<CorpseStarchSpan()> mono;
};

// The wall clock, the process generator and the save file in the user configuration directory.
CorpseStarchEnv corpseStarchDefaultEnv();
// The clock of the in-session ticks: counts through a system suspend, ignores wall-clock changes.
CorpseStarchSpan corpseStarchSessionClock();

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
    // Saves on the way out when the program is ended by a signal.
    void Terminating() override;

private:
    Cmd scheduleTick() const;
    Cmd scheduleAutosave() const;
    Error save();
    void autosave();
    void load();
    CorpseStarchSpan monoNow() const;

    CorpseStarchEnv env_;
    CorpseStarchGameState game_;
    bool savesEnabled_ = true;
    // Held while the screen is open; when another copy of the program holds it, nothing is saved.
    SaveLock lock_;
    bool readOnly_ = false;
    // The save file as this copy last read or wrote it; a file changed since is not overwritten.
    saveStamp stamp_;
    // The key just before this one was a "q" whose save failed: another "q" leaves unsaved.
    bool quitFailed_ = false;
    // The message a failed autosave showed, cleared by the next save that works.
    std::string saveFailedText_;
    CorpseStarchSpan lastMono_{};
};

std::unique_ptr<CorpseStarchModel> NewCorpseStarchModel();

std::string formatStarch(double v);
std::string formatDuration(CorpseStarchSpan d);

}  // namespace kb
