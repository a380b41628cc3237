#pragma once
// The Wayfarer screen: station hub, market, shipyard, travel, combat, quests and game over.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "core/save_file.h"
#include "base/random.h"
#include "wayfarer/wayfarer_combat.h"
#include "wayfarer/wayfarer_ship.h"
#include "core/i18n.h"

namespace kb {

enum wayfarerView : int {
    wfViewHub = 0,
    wfViewMarket = 1,
    wfViewShipyard = 2,
    wfViewTravel = 3,
    wfViewCombat = 4,
    wfViewQuestList = 5,
    wfViewQuestStep = 6,
    wfViewQuestOffer = 7,
    wfViewGameOver = 8,
};

// What the shell leaves at its defaults and tests set.
struct wayfarerOptions {
    std::string savePath;         // empty: the user configuration directory
    std::optional<uint64_t> seed;  // empty: the wall clock
};

class WayfarerModel : public GameScreen {
public:
    explicit WayfarerModel(wayfarerOptions opts = {});
    Cmd Init() override { return Cmd::None(); }
    Cmd Update(const Msg& msg) override;
    std::string View() const override;
    // Saves the visit when the program is ended by a signal or the terminal closes, where "q"
    // could save (the station and its screens); in a fight the last save stays.
    void Terminating() override;

    // For tests.
    WayfarerShip& ship() { return ship_; }
    wayfarerView view() const { return view_; }
    const std::optional<WayfarerCombatState>& combat() const { return combat_; }
    int64_t cursor() const { return cursor_; }
    const std::vector<WayfarerSystemID>& travelCandidates() const { return travelCandidates_; }
    const std::string& savePath() const { return savePath_; }
    Rng& rng() { return rng_; }
    // Opens a view as its key at the hub would.
    void openTravel();
    void startCombat(const WayfarerCombatState& c, double reward);
    void offerQuest(const std::string& key);

private:
    void setInfoKey(const std::string& key) { setInfo(T(key)); }
    void setFightEnd(const wayfarerCombatEnd& end);
    void keyHub(const std::string& k);
    void keyMarket(const std::string& k);
    void keyShipyard(const std::string& k);
    void keyTravel(const std::string& k);
    void keyCombat(const std::string& k);
    void keyQuestList(const std::string& k);
    void keyQuestStep(const std::string& k);
    void keyQuestOffer(const std::string& k);
    void keyGameOver(const std::string& k);
    void performJump(WayfarerSystemID target);
    void performGalacticJump();
    void resolveCombatIfDone();
    bool listKey(const std::string& k, int64_t last);
    void loadCareer();

    // A screen of rows with a cursor (market, shipyard, travel): on a small terminal its rows
    // are windowed around the cursor as a board's are, so a trade or jump is always possible.
    struct ListScreen {
        std::string title;
        std::string head;               // the lines between the title and the rows
        std::vector<std::string> rows;  // one per choice; the screen's cursor picks one
        const char* hintKey = "";       // the hint below them, then the message
    };
    // The hub: the docked line is what gives way, after the title, on a terminal too short.
    struct HubScreen {
        std::string title, head, docked, tail;
    };
    HubScreen viewHub() const;
    ListScreen viewMarket() const;
    ListScreen viewShipyard() const;
    ListScreen viewTravel() const;
    std::string viewCombat() const;
    std::string viewQuestList() const;
    std::string viewQuestStep() const;
    std::string viewQuestOffer() const;
    std::string viewGameOver() const;
    std::string renderShipStatus() const;
    void renderMessage(std::string& out) const;
    std::string selectedRow(const std::string& text, bool selected) const;

    WayfarerShip ship_;
    wayfarerView view_ = wfViewHub;
    std::optional<WayfarerCombatState> combat_;
    double combatRewardCredits_ = 0;
    int64_t cursor_ = 0;
    std::vector<WayfarerSystemID> travelCandidates_;
    std::string pendingQuestKey_;
    mutable Rng rng_;  // the market draws fresh noise on every redraw
    std::string savePath_;
    // A damaged save that could not be moved aside is never overwritten.
    bool saveBlocked_ = false;
    // Held while the screen is open; when another copy of the program holds it, the career is
    // played read-only: never saved, never deleted.
    SaveLock lock_;
    bool readOnly_ = false;
    // The save file as this copy last read or wrote it; a file changed since is left alone.
    saveStamp stamp_;
    // The key just before this one was a "q" whose save failed: another "q" leaves unsaved.
    bool saveJustFailed_ = false;
    bool savingOff() const { return saveBlocked_ || readOnly_; }
    Error saveCareer();
    void leave();
};

std::string wfWrap(const std::string& text, int64_t termWidth);
std::string formatWfCredits(double credits);

std::unique_ptr<WayfarerModel> NewWayfarerModel();

}  // namespace kb
