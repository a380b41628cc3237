/*
 * Holds the quests as compact tables, expands them into definitions with text keys, and plays them
 * on a ship. The ship stores only a quest key and a step number, which are looked up in the
 * definitions each time. StartQuest sets them, ChooseQuestOption applies one choice and moves on
 * or ends the quest, and the completed and failed records keep an ended quest from being started
 * again.
 */
#include "wayfarer/wayfarer_quest_state.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace kb {

namespace {

// One choice of a step as the table gives it; keys follow quest.Q.choiceS.C / resultS.C.
struct choiceRow {
    int64_t next;  // -1 ends the quest
    bool success;
    double credits;
    int64_t hull;
    // Slot in the ship's cargo that the cargo field changes; -1 leaves the cargo alone.
    int64_t cargoIdx;
    int64_t cargo;
    int64_t kills;
};

// Moves on to another step. It never pays credits, but may already cost hull or cargo or add a
// kill.
constexpr choiceRow go(int64_t next, int64_t hull = 0, int64_t kills = 0, int64_t cargoIdx = -1, int64_t cargo = 0) {
    return {next, false, 0, hull, cargoIdx, cargo, kills};
}
// Ends the quest as completed. Hull and cargo changes are signed, so a cost is written as a
// negative number.
constexpr choiceRow win(double credits, int64_t hull = 0, int64_t kills = 0, int64_t cargoIdx = -1, int64_t cargo = 0) {
    return {-1, true, credits, hull, cargoIdx, cargo, kills};
}
constexpr choiceRow lose(int64_t hull = 0) { return {-1, false, 0, hull, -1, 0, 0}; }

// Text keys come from positions: the third choice of the first supernova step gets
// quest.supernova.choice0.2 and quest.supernova.result0.2. Reordering rows therefore shifts the
// texts, and reordering steps also changes what a saved step number means.
WayfarerQuestDef makeQuest(const std::string& name, const std::vector<std::vector<choiceRow>>& steps) {
    WayfarerQuestDef d;
    d.Key = "quest." + name;
    d.TitleKey = d.Key + ".title";
    d.BriefKey = d.Key + ".brief";
    for (size_t s = 0; s < steps.size(); ++s) {
        WayfarerQuestStep step;
        step.TextKey = d.Key + ".step" + std::to_string(s);
        for (size_t c = 0; c < steps[s].size(); ++c) {
            const choiceRow& r = steps[s][c];
            WayfarerQuestChoice ch;
            const std::string sc = std::to_string(s) + "." + std::to_string(c);
            ch.LabelKey = d.Key + ".choice" + sc;
            ch.Terminal = r.next < 0;
            // A terminal choice gets 0 as a placeholder, so Terminal must be tested before
            // NextStep is used.
            ch.NextStep = ch.Terminal ? 0 : r.next;
            ch.Success = r.success;
            if (ch.Terminal) ch.ResultKey = d.Key + ".result" + sc;
            ch.CreditsDelta = r.credits;
            ch.HullDelta = r.hull;
            ch.CargoIdx = r.cargoIdx;
            ch.CargoDelta = r.cargo;
            ch.KillsDelta = r.kills;
            step.Choices.push_back(ch);
        }
        d.Steps.push_back(step);
    }
    return d;
}

}  // namespace

// Row numbers are the targets of go. Choosing 1, then 0, then 0 visits steps 0, 2 and 3 and pays
// 1600 for 35 hull; choosing 0 first leads to a plain 900.
const WayfarerQuestDef questSupernova = makeQuest("supernova", {
    {go(1), go(2), lose()},
    {win(900)},
    {go(3), go(4)},
    {win(1600, -35)},
    {win(400)},
});
const WayfarerQuestDef questEscort = makeQuest("escort", {
    {go(1), lose()},
    {go(2, -20, 1), go(3)},
    {win(1100)},
    {win(700)},
});
const WayfarerQuestDef questDerelict = makeQuest("derelict", {
    {go(1), lose()},
    {go(2), go(3)},
    {win(1400, -10)},
    {win(500)},
});
// The second opening choice completes the quest at once for 300, which rules out the larger
// rewards for good.
const WayfarerQuestDef questSmuggler = makeQuest("smuggler", {
    {go(1), win(300), lose()},
    {go(2), go(3, -15)},
    {win(1100)},
    {win(1500, 0, 1)},
});
// The 1300 reward takes three units from cargo slot 0. The stock stops at zero, so a ship with two
// units loses two and is still paid in full.
const WayfarerQuestDef questContact = makeQuest("contact", {
    {go(1), go(2), lose()},
    {win(1300, 0, 0, 0, -3)},
    {go(3), lose(-25)},
    {win(800)},
});
const WayfarerQuestDef questBounty = makeQuest("bounty", {
    {go(1), lose()},
    {go(2, -30, 1), go(3)},
    {win(2200)},
    {win(900)},
});
// Both choices in step 1 take ten units from slot 5; they differ only in leading to 300 or 2000.
const WayfarerQuestDef questPlague = makeQuest("plague", {
    {go(1), lose()},
    {go(2, 0, 0, 5, -10), go(3, 0, 0, 5, -10)},
    {win(300)},
    {win(2000)},
});
const WayfarerQuestDef questArtifact = makeQuest("artifact", {
    {go(1), lose()},
    {go(2), go(3), go(4)},
    {win(600)},
    {win(2500)},
    {win(1400)},
});

// Copies the definitions above on the first call, so that call must come after they are
// constructed. Later calls return the same vector, which keeps pointers into it valid while the
// program runs.
const std::vector<WayfarerQuestDef>& WayfarerQuestDefs() {
    static const std::vector<WayfarerQuestDef> defs = {questSupernova, questEscort, questDerelict, questSmuggler,
                                                       questContact,   questBounty, questPlague,   questArtifact};
    return defs;
}

const WayfarerQuestDef* FindWayfarerQuest(const std::string& key) {
    for (const auto& d : WayfarerQuestDefs())
        if (d.Key == key) return &d;
    return nullptr;
}

const WayfarerQuestStep* CurrentQuestStep(const WayfarerShip& ship) {
    if (!ship.ActiveQuest) return nullptr;
    const WayfarerQuestDef* d = FindWayfarerQuest(ship.ActiveQuest->Key);
    // The key and step may come from a save file, so both are checked; decoding a save relies on
    // the nullptr to drop a quest that cannot be played.
    if (!d || ship.ActiveQuest->Step < 0 || ship.ActiveQuest->Step >= int64_t(d->Steps.size())) return nullptr;
    return &d->Steps[size_t(ship.ActiveQuest->Step)];
}

namespace {
// An entry stored as false counts the same as no entry.
bool recorded(const std::map<std::string, bool>& m, const std::string& key) {
    auto it = m.find(key);
    return it != m.end() && it->second;
}
}  // namespace

// The ship changes only when all checks pass. A finished quest is refused whether it was completed
// or failed.
Error StartQuest(WayfarerShip& ship, const std::string& key) {
    if (ship.ActiveQuest) return errWayfarerQuestAlreadyActive;
    if (recorded(ship.CompletedQuests, key) || recorded(ship.FailedQuests, key)) return errWayfarerQuestAlreadyDone;
    if (!FindWayfarerQuest(key)) return errWayfarerQuestNotFound;
    ship.ActiveQuest = WayfarerQuestState{key, 0};
    return nullptr;
}

wayfarerChoiceResult ChooseQuestOption(WayfarerShip& ship, int64_t choiceIdx) {
    const WayfarerQuestStep* step = CurrentQuestStep(ship);
    if (!step) return {{}, errWayfarerNoActiveQuest};
    if (choiceIdx < 0 || choiceIdx >= int64_t(step->Choices.size())) return {{}, errWayfarerInvalidChoice};
    const WayfarerQuestChoice ch = step->Choices[size_t(choiceIdx)];
    ship.Credits = std::max(0.0, ship.Credits + ch.CreditsDelta);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A hull of 20 hit by -35 ends at 0, and nothing more follows from that here.
    ship.Hull = std::clamp<int64_t>(ship.Hull + ch.HullDelta, 0, std::max<int64_t>(0, ship.MaxHull));
    // Skips the -1 of choices without cargo as well as slots that the ship's vector does not have.
    if (ch.CargoIdx >= 0 && ch.CargoIdx < int64_t(ship.Cargo.size()) && ch.CargoIdx < wayfarerCommodityCount)
        ship.Cargo[size_t(ch.CargoIdx)] = std::max<int64_t>(0, ship.Cargo[size_t(ch.CargoIdx)] + ch.CargoDelta);
    ship.Kills += ch.KillsDelta;
    // The outcome is recorded before the reset, because the key is read from the active quest.
    if (ch.Terminal) {
        (ch.Success ? ship.CompletedQuests : ship.FailedQuests)[ship.ActiveQuest->Key] = true;
        ship.ActiveQuest.reset();
    } else {
        ship.ActiveQuest->Step = ch.NextStep;
    }
    return {ch, nullptr};
}

// Leaves no record, so the quest can be offered and started again from step 0. Gains and losses
// from steps already played stay.
void AbandonQuest(WayfarerShip& ship) { ship.ActiveQuest.reset(); }

// An active quest is listed too, as it is not yet recorded; RollQuestOffer rules that case out
// beforehand.
std::vector<const WayfarerQuestDef*> availableQuests(const WayfarerShip& ship) {
    std::vector<const WayfarerQuestDef*> out;
    for (const auto& d : WayfarerQuestDefs())
        if (!recorded(ship.CompletedQuests, d.Key) && !recorded(ship.FailedQuests, d.Key)) out.push_back(&d);
    return out;
}

// Counts over the definitions rather than the records, so a quest in both maps counts once and
// unknown keys not at all.
int64_t finishedQuestCount(const WayfarerShip& ship) {
    int64_t n = 0;
    for (const auto& d : WayfarerQuestDefs())
        if (recorded(ship.CompletedQuests, d.Key) || recorded(ship.FailedQuests, d.Key)) ++n;
    return n;
}

}  // namespace kb
