#include "wayfarer/wayfarer_tui.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/styles.h"
#include "tui/text.h"
#include "wayfarer/wayfarer_encounters.h"
#include "wayfarer/wayfarer_quest_state.h"
#include "wayfarer/wayfarer_save.h"
#include "core/i18n.h"

namespace kb {

namespace {

// The list views test these before their own keys, so k and j cannot be given another meaning
// there.
bool isUp(const std::string& k) { return k == "up" || k == "k"; }
bool isDown(const std::string& k) { return k == "down" || k == "j"; }
bool isOk(const std::string& k) { return k == "enter" || k == " "; }
// The hub and the game-over view test "q" themselves, because there it leaves the game instead of
// stepping back.
bool isBack(const std::string& k) { return k == "q" || k == "esc"; }

// Tests whether a seed is present, not its value, so a seed of 0 is still a fixed seed.
Rng makeRng(const std::optional<uint64_t>& seed) { return seed ? Rng(*seed) : Rng::FromClock(); }

// Each line of a wrapped block with its own style, so a frame clipped by the terminal keeps
// its colours.
std::string styledBlock(const Style& st, const std::string& text) {
    std::string out;
    for (const auto& line : SplitLines(text)) out += st.Render(line) + "\n";
    return out;
}

}  // namespace

// Leaves a margin of 4 columns and caps the line at 100: 80 gives 76, 120 gives 100. Below 44
// columns the width becomes 60, wider than the terminal, and the frame in View() does the final
// fitting.
std::string wfWrap(const std::string& text, int64_t termWidth) {
    int64_t width = termWidth - 4;
    if (width < 40) width = 60;
    if (width > 100) width = 100;
    return WrapText(text, int(width));  // a line that fits keeps its spaces
}

// Rounds for display only: 999.6 shows as 1000 while the ship keeps the fraction.
std::string formatWfCredits(double credits) { return Sprintf("%.0f", credits); }

WayfarerModel::WayfarerModel(wayfarerOptions opts) : rng_(makeRng(opts.seed)), savePath_(std::move(opts.savePath)) {
    logMessages();
    loadCareer();
}

void WayfarerModel::loadCareer() {
    if (savePath_.empty()) {
        const savePathResult p = wayfarerSavePath();
        if (p.err) {
            ship_ = NewWayfarerShip(wayfarerStartSystem);
            return;
        }
        savePath_ = p.path;
    }
    lock_ = SaveLock(savePath_);
    readOnly_ = lock_.busy();
    wayfarerLoadResult r = LoadWayfarerShipFrom(savePath_, &stamp_);
    if (readOnly_) setErrorText(Tf("wf.msg.read_only", T(ErrSaveLocked)));
    if (!r.err) {
        ship_ = std::move(r.ship);
        return;
    }
    ship_ = NewWayfarerShip(wayfarerStartSystem);
    // The file of another running copy is left where it is, damaged or not.
    if (r.err == ErrWayfarerNoSave || readOnly_) return;
    // A damaged or unreadable save is kept under another name and the player is told.
    const std::string moved = setAsideWayfarerSave(savePath_);
    stamp_ = currentSaveStamp(savePath_);
    if (moved.empty()) {
        saveBlocked_ = true;
        setErrorText(Tf("wf.msg.save_kept", savePath_));
    } else {
        setErrorText(Tf("wf.msg.save_moved", moved));
    }
}

std::unique_ptr<WayfarerModel> NewWayfarerModel() { return std::make_unique<WayfarerModel>(); }

// Size changes and non-key messages return before the flag below is touched, so a resize between
// two presses of "q" does not cancel the second one.
Cmd WayfarerModel::Update(const Msg& msg) {
    if (takeSize(msg)) return Cmd::None();
    if (!msg.isKey()) return Cmd::None();
    const std::string& k = msg.key;
    // Read before the flag is cleared. As every key clears it, only a "q" pressed directly after
    // the failed save leaves unsaved; any other key in between makes the next "q" try to save
    // again.
    const bool qAfterFailedSave = saveJustFailed_ && view_ == wfViewHub && k == "q";
    saveJustFailed_ = false;
    if (qAfterFailedSave) {
        leave();  // the player was told, and asked for it twice
        return Cmd::None();
    }
    if (k == "ctrl+c") {
        setQuitting();
        return Cmd::Quit();
    }
    switch (view_) {
        case wfViewHub: keyHub(k); break;
        case wfViewMarket: keyMarket(k); break;
        case wfViewShipyard: keyShipyard(k); break;
        case wfViewTravel: keyTravel(k); break;
        case wfViewCombat: keyCombat(k); break;
        case wfViewQuestList: keyQuestList(k); break;
        case wfViewQuestStep: keyQuestStep(k); break;
        case wfViewQuestOffer: keyQuestOffer(k); break;
        case wfViewGameOver: keyGameOver(k); break;
    }
    return Cmd::None();
}

// Back to the hub and the cursor keys, alike in market, shipyard and travel.
bool WayfarerModel::listKey(const std::string& k, int64_t last) {
    // Returns true when the key is used up and the caller must stop. That includes a cursor key at
    // either end of the list, where nothing moves. last is the highest valid index, not the count.
    if (isBack(k)) {
        view_ = wfViewHub;
        clearMessage();
        return true;
    }
    if (isUp(k) && cursor_ > 0) --cursor_;
    if (isDown(k) && cursor_ < last) ++cursor_;
    return isUp(k) || isDown(k);
}

// The list is a snapshot for the present system and fuel. Cursor positions index into it, so it
// has to be rebuilt on each opening.
void WayfarerModel::openTravel() {
    travelCandidates_ = wayfarerNearbySystems(ship_.CurrentSystem, ship_.FuelRange());
    view_ = wfViewTravel;
    cursor_ = 0;
    clearMessage();
}

void WayfarerModel::keyHub(const std::string& k) {
    // Travel is handled apart from these three because its list must be computed first.
    if (k == "1" || k == "2" || k == "4") {
        view_ = k == "1" ? wfViewMarket : k == "2" ? wfViewShipyard : wfViewQuestList;
        cursor_ = 0;
        clearMessage();
    } else if (k == "3") {
        openTravel();
    } else if (k == "q") {
        if (savingOff()) {  // said when the game opened, and in the hint
            leave();
            return;
        }
        // With no configuration directory saving is not "off", so it fails here: the first "q"
        // shows the error and the second leaves.
        if (const Error err = saveCareer()) {
            // Leaving now would lose the career without a word; a second "q" leaves anyway.
            saveJustFailed_ = true;
            setErrorText(Tf("wf.msg.save_failed", T(err)));
            return;
        }
        leave();
    }
}

// Assigning an empty lock releases the old one, so any work on the save file has to be done before
// this call.
void WayfarerModel::leave() {
    lock_ = SaveLock();  // the save is free for the next screen
    leaveToMenu();
}

Error WayfarerModel::saveCareer() {
    if (readOnly_) return ErrSaveLocked;
    if (saveBlocked_) return errWayfarerSaveDamaged;
    if (savePath_.empty()) return errWayfarerNoConfigDir;
    const Error err = SaveWayfarerShipTo(savePath_, ship_, &stamp_);
    if (err == ErrSaveChanged) readOnly_ = true;  // another copy wrote it: never overwritten from here
    return err;
}

void WayfarerModel::Terminating() {
    // Saved only where "q" could be pressed to save: at the station and its screens. During an
    // arrival's encounter, a fight or a quest offer the last save stays, so closing the window
    // is no way out of a fight; a destroyed ship is not saved back over the career it ended.
    switch (view_) {
        case wfViewHub:
        case wfViewMarket:
        case wfViewShipyard:
        case wfViewTravel:
        case wfViewQuestList:
        case wfViewQuestStep:
            if (!savingOff()) saveCareer();
            break;
        case wfViewCombat:
        case wfViewQuestOffer:
        case wfViewGameOver:
            break;
    }
}

void WayfarerModel::keyMarket(const std::string& k) {
    if (listKey(k, wayfarerCommodityCount - 1)) return;
    // Other keys return before the price is drawn, so they use up no random numbers.
    if (k != "b" && k != "B" && k != "s" && k != "S") return;
    const int idx = int(cursor_);
    // A fresh draw, so it can differ from the price in the row on screen. The same p serves for
    // the affordable quantity and for the purchase, which keeps the two consistent.
    const double p = CommodityPrice(idx, GenerateSystem(ship_.CurrentSystem), rng_);
    int64_t qty = 1;
    Error err = nullptr;
    bool buying = k == "b" || k == "B";
    if (k == "b") {
        err = ship_.BuyCommodity(idx, 1, p);
    } else if (k == "B") {
        // Compared as doubles first: a huge balance must not overflow the unit count.
        const double affordable = std::trunc(ship_.Credits / p);
        // Starts from the free space and lowers it to what the credits cover. With 20 free and a
        // price of 30, 1000 credits cover 33 units, so 20 are bought; 100 credits cover 3.
        qty = std::max<int64_t>(ship_.CargoFree(), 0);
        // Written as a negation so that a NaN from 0 / 0 also enters the branch, where it yields
        // 0. The cast is reached only when the value is below the free space and therefore fits.
        if (!(affordable >= double(qty))) qty = affordable > 0 ? int64_t(affordable) : 0;
        err = ship_.BuyCommodity(idx, qty, p);
    } else if (k == "s") {
        err = ship_.SellCommodity(idx, 1, SellPrice(p));
    } else {
        // Read before the sale, because the message below needs the amount that was held.
        qty = ship_.Cargo[size_t(idx)];
        err = ship_.SellCommodity(idx, qty, SellPrice(p));
    }
    if (err) {
        setError(err);
        return;
    }
    setInfo(Tf(buying ? "wf.msg.bought" : "wf.msg.sold", qty, T(WayfarerCommodities[idx].Key)));
}

void WayfarerModel::keyShipyard(const std::string& k) {
    // Rows 0 and 1 are fuel and repair and the equipment follows, so the last index is 1 + 5 = 6,
    // which maps to entry 4 of the order table.
    if (listKey(k, 1 + wayfarerEquipmentCount)) return;
    if (!isOk(k)) return;
    Error err = nullptr;
    const char* ok = "wf.msg.equipped";
    if (cursor_ == 0) {
        err = ship_.Refuel(ship_.FuelCapacity - ship_.Fuel, wayfarerFuelPrice);
        ok = "wf.msg.refueled";
    } else if (cursor_ == 1) {
        err = ship_.Repair(ship_.MaxHull - ship_.Hull, wayfarerRepairPrice);
        ok = "wf.msg.repaired";
    } else {
        err = ship_.BuyEquipment(wayfarerEquipmentOrder[cursor_ - 2]);
    }
    if (err) setError(err);
    else setInfoKey(ok);
}

void WayfarerModel::keyTravel(const std::string& k) {
    // The last index is the size itself, not size minus one: the extra row below the systems is
    // the galactic jump. With no system in range it is row 0.
    if (listKey(k, int64_t(travelCandidates_.size()))) return;
    if (!isOk(k)) return;
    if (cursor_ < int64_t(travelCandidates_.size())) performJump(travelCandidates_[size_t(cursor_)]);
    else performGalacticJump();
}

// Leaves the message alone, so the arrival text set by performJump() stays visible over the fight.
void WayfarerModel::startCombat(const WayfarerCombatState& c, double reward) {
    combat_ = c;
    combatRewardCredits_ = reward;
    view_ = wfViewCombat;
}

// Only the key is held; the quest does not start until keyQuestOffer() accepts it.
void WayfarerModel::offerQuest(const std::string& key) {
    pendingQuestKey_ = key;
    view_ = wfViewQuestOffer;
    clearMessage();
}

// A refused jump stays in the travel view with the error shown. After a successful one the arrival
// decides the next view, and a quest offer is looked at first: it returns before any message or
// fight is taken up.
void WayfarerModel::performJump(WayfarerSystemID target) {
    if (const Error err = ship_.JumpTo(target)) {
        setError(err);
        return;
    }
    const wayfarerArrival a = ArriveAfterJump(ship_, rng_);
    if (a.questOffer) {
        offerQuest(*a.questOffer);
        return;
    }
    if (a.withAmount) setInfo(Tf(a.messageKey, formatWfCredits(a.amount)));
    else setInfoKey(a.messageKey);
    if (a.combat) {
        startCombat(*a.combat, a.reward);
        return;
    }
    view_ = wfViewHub;
}

void WayfarerModel::performGalacticJump() {
    if (const Error err = ship_.GalacticJump(rng_)) {
        setError(err);
        return;
    }
    setInfoKey("wf.msg.galactic_jump");
    view_ = wfViewHub;
}

// Each accepted key plays one action and then checks for an end. The third key does nothing unless
// the enemy is negotiable, matching the hint that viewCombat() hides.
void WayfarerModel::keyCombat(const std::string& k) {
    if (!combat_ || combat_->Outcome != CombatOngoing) return;
    if (k == "1") Attack(*combat_, rng_);
    else if (k == "2") Flee(*combat_, rng_);
    else if (k == "3" && combat_->Negotiable) Negotiate(*combat_, rng_);
    else return;
    resolveCombatIfDone();
}

void WayfarerModel::setFightEnd(const wayfarerCombatEnd& end) {
    if (end.withCredits) setInfo(Tf(end.messageKey, formatWfCredits(combatRewardCredits_)));
    else setInfoKey(end.messageKey);
}

void WayfarerModel::resolveCombatIfDone() {
    if (!combat_ || combat_->Outcome == CombatOngoing) return;
    // Carries the result of the fight over to the ship, so it must run before combat_ is reset.
    const wayfarerCombatEnd end = ApplyCombatEnd(ship_, *combat_, combatRewardCredits_);
    if (end.careerOver) {
        // combat_ is kept here and cleared when a new career begins; keyCombat() is not reached
        // from the game-over view.
        view_ = wfViewGameOver;
        return;
    }
    setFightEnd(end);
    view_ = wfViewHub;
    combat_.reset();
}

void WayfarerModel::keyQuestList(const std::string& k) {
    if (isBack(k)) {
        view_ = wfViewHub;
        clearMessage();
    } else if (isOk(k) && ship_.ActiveQuest) {
        view_ = wfViewQuestStep;
    }
}

void WayfarerModel::keyQuestStep(const std::string& k) {
    const WayfarerQuestStep* step = CurrentQuestStep(ship_);
    // Covers a missing active quest or one whose step cannot be found: any key then falls back to
    // the list.
    if (!step) {
        view_ = wfViewQuestList;
        cursor_ = 0;
        return;
    }
    // Going back from a step gives the quest up; it does not merely close the view.
    if (isBack(k)) {
        AbandonQuest(ship_);
        view_ = wfViewQuestList;
        cursor_ = 0;
        return;
    }
    // Exactly one character from 1 to 9 passes, which keeps named keys such as "enter" out and
    // limits the choices that can be reached to nine.
    if (k.size() != 1 || k[0] < '1' || k[0] > '9') return;
    const int64_t n = k[0] - '0';
    if (n > int64_t(step->Choices.size())) return;
    // The screen numbers choices from 1 and the rules from 0: key "3" is choice 2.
    const wayfarerChoiceResult r = ChooseQuestOption(ship_, n - 1);
    if (r.err) {
        setError(r.err);
        return;
    }
    if (!r.choice.ResultKey.empty()) setInfoKey(r.choice.ResultKey);
    // The choice may have ended the quest; otherwise the view stays and the next frame shows the
    // new step.
    if (!ship_.ActiveQuest) {
        view_ = wfViewQuestList;
        cursor_ = 0;
    }
}

void WayfarerModel::keyQuestOffer(const std::string& k) {
    if (k == "1" || isOk(k)) {
        // Copied first, because the pending key is cleared before StartQuest() needs it.
        const std::string key = pendingQuestKey_;
        pendingQuestKey_.clear();
        if (const Error err = StartQuest(ship_, key)) {
            setError(err);
            view_ = wfViewHub;
            return;
        }
        view_ = wfViewQuestStep;
    } else if (k == "2" || isBack(k)) {
        pendingQuestKey_.clear();
        setInfoKey("wf.quests.declined");
        view_ = wfViewHub;
    }
}

void WayfarerModel::keyGameOver(const std::string& k) {
    if (k == "n") {
        if (!savingOff()) DeleteWayfarerSaveAt(savePath_, &stamp_);
        ship_ = NewWayfarerShip(wayfarerStartSystem);
        view_ = wfViewHub;
        cursor_ = 0;
        combat_.reset();
        clearMessage();
    } else if (k == "q") {
        if (!savingOff()) DeleteWayfarerSaveAt(savePath_, &stamp_);
        leave();
    }
}

// ---- rendering ----

std::string WayfarerModel::View() const {
    if (quitting()) return goodbyeView();
    std::string body;
    std::optional<ListScreen> list;
    std::optional<HubScreen> hub;
    switch (view_) {
        case wfViewMarket: list = viewMarket(); break;
        case wfViewShipyard: list = viewShipyard(); break;
        case wfViewTravel: list = viewTravel(); break;
        case wfViewCombat:
            if (combat_) body = viewCombat();
            else hub = viewHub();
            break;
        case wfViewQuestList: body = viewQuestList(); break;
        case wfViewQuestStep: body = viewQuestStep(); break;
        case wfViewQuestOffer: body = viewQuestOffer(); break;
        case wfViewGameOver: body = viewGameOver(); break;
        default: hub = viewHub(); break;
    }
    Frame f = newFrame();
    if (hub) {
        f.title(hub->title);
        f.need(hub->head);
        f.text(hub->docked);
        f.need(hub->tail);
        return f.str();
    }
    if (list) {
        // The title and the status give way first, the rows are windowed, the hint stays.
        f.title(list->title);
        f.text(list->head);
        f.list(std::move(list->rows), int(cursor_));
        std::string tail = "\n" + T(list->hintKey) + "\n";
        renderMessage(tail);
        f.need(tail);
        return f.str();
    }
    // Fitted to the terminal: the title line first gives way, every other line wraps whole.
    const size_t titleEnd = body.find('\n');
    f.title(body.substr(0, titleEnd));
    if (titleEnd != std::string::npos) f.need(std::string_view(body).substr(titleEnd + 1));
    return f.str();
}

// The argument order must match the placeholders of the status text in every language.
std::string WayfarerModel::renderShipStatus() const {
    return Tf("wf.status_line", formatWfCredits(ship_.Credits), ship_.CargoUsed(), ship_.CargoCapacity, ship_.Fuel,
              ship_.FuelCapacity, ship_.Hull, ship_.MaxHull, ship_.Shield, ship_.MaxShield);
}

void WayfarerModel::renderMessage(std::string& out) const {
    if (message().empty()) return;
    out += "\n";
    if (isError()) out += styledBlock(errorStyle, wfWrap("! " + message(), termWidth()));
    else out += styledBlock(infoStyle, wfWrap(message(), termWidth()));
}

std::string WayfarerModel::selectedRow(const std::string& text, bool selected) const {
    // Both prefixes are two columns wide, so rows do not shift as the cursor moves.
    return selected ? menuCursorStyle.Render("> " + text) : "  " + text;
}

WayfarerModel::HubScreen WayfarerModel::viewHub() const {
    const WayfarerSystem sys = GenerateSystem(ship_.CurrentSystem);
    HubScreen h;
    h.title = titleStyle.Render(T("wf.title")) + "\n";
    h.head = "\n" + Tf("wf.system_line", sys.Name, T(wayfarerGovernmentNameKeys[sys.Government]), sys.TechLevel) + "\n";
    h.head += renderShipStatus() + "\n";
    h.head += Tf("wf.rating_line", T(ship_.PilotRating()), ship_.Kills) + "\n\n";
    h.head += T("wf.hub.hint1") + "\n";
    h.docked = T("wf.hub.hint2") + "\n";
    renderMessage(h.tail);
    const char* quitHint = savingOff() ? "wf.hint.quit_unsaved" : saveJustFailed_ ? "wf.hint.quit_again" : "wf.hint.quit";
    h.tail += "\n" + dimStyle.Render(T(quitHint)) + "\n";
    return h;
}

WayfarerModel::ListScreen WayfarerModel::viewMarket() const {
    const WayfarerSystem sys = GenerateSystem(ship_.CurrentSystem);
    ListScreen v;
    v.title = titleStyle.Render(T("wf.market.title")) + "\n";
    v.head = "\n" + renderShipStatus() + "\n\n";
    for (int i = 0; i < wayfarerCommodityCount; ++i) {
        const WayfarerCommodity& c = WayfarerCommodities[i];
        const int64_t held = ship_.Cargo[size_t(i)];
        std::string row = Tf("wf.market.line", T(c.Key), CommodityPrice(i, sys, rng_), held);
        if (held > 0) row += Tf("wf.market.bought_at", ship_.CargoCostBasis[size_t(i)]);
        const bool sel = cursor_ == i;
        if (sel) {
            if (c.Illegal) row += " " + T("wf.market.illegal_tag");
            v.rows.push_back(selectedRow(row, true));
        } else {
            std::string line = selectedRow(row, false);
            if (c.Illegal) line += " " + dimStyle.Render(T("wf.market.illegal_tag"));
            v.rows.push_back(std::move(line));
        }
    }
    // Wider than 80 columns in both languages: the frame wraps it where the terminal is narrower.
    v.hintKey = "wf.market.hint";
    return v;
}

WayfarerModel::ListScreen WayfarerModel::viewShipyard() const {
    ListScreen v;
    v.title = titleStyle.Render(T("wf.shipyard.title")) + "\n";
    v.head = "\n" + renderShipStatus() + "\n\n";
    v.rows.push_back(selectedRow(Tf("wf.shipyard.refuel", wayfarerFuelPrice * (ship_.FuelCapacity - ship_.Fuel)), cursor_ == 0));
    v.rows.push_back(selectedRow(Tf("wf.shipyard.repair", wayfarerRepairPrice * double(ship_.MaxHull - ship_.Hull)), cursor_ == 1));
    for (int i = 0; i < wayfarerEquipmentCount; ++i) {
        const WayfarerEquipment e = wayfarerEquipmentOrder[i];
        const std::string state = T(ship_.HasEquipment(e) ? "wf.shipyard.owned" : "wf.shipyard.available");
        v.rows.push_back(selectedRow(Tf("wf.shipyard.equip_line", T(wayfarerEquipmentNameKey(e)), wayfarerEquipmentCost(e), state),
                                     cursor_ == i + 2));
    }
    v.hintKey = "wf.shipyard.hint";
    return v;
}

WayfarerModel::ListScreen WayfarerModel::viewTravel() const {
    ListScreen v;
    v.title = titleStyle.Render(T("wf.travel.title")) + "\n";
    v.head = "\n" + Tf("wf.travel.range", ship_.FuelRange()) + "\n\n";
    if (travelCandidates_.empty()) v.head += dimStyle.Render(T("wf.travel.none_in_range")) + "\n";
    const WayfarerSystem here = GenerateSystem(ship_.CurrentSystem);
    for (size_t i = 0; i < travelCandidates_.size(); ++i) {
        const WayfarerSystem s = GenerateSystem(travelCandidates_[i]);
        v.rows.push_back(selectedRow(Tf("wf.travel.line", s.Name, T(wayfarerGovernmentNameKeys[s.Government]), Distance(here, s)),
                                     cursor_ == int64_t(i)));
    }
    v.rows.push_back(selectedRow(T("wf.travel.galactic_jump"), cursor_ == int64_t(travelCandidates_.size())));
    v.hintKey = "wf.travel.hint";
    return v;
}

std::string WayfarerModel::viewCombat() const {
    const WayfarerCombatState& c = *combat_;
    std::string out = titleStyle.Render(T("wf.combat.title")) + "\n\n";
    out += Tf("wf.combat.enemy_line", T(c.EnemyNameKey), c.EnemyHull, c.EnemyMaxHull) + "\n";
    out += Tf("wf.combat.player_line", c.PlayerHull, c.PlayerMaxHull, c.PlayerShield, c.PlayerMaxShield) + "\n\n";
    // Before the first round there is no damage to report.
    if (c.Round > 0) out += Tf("wf.combat.round_result", c.LastPlayerDamage, c.LastEnemyDamage) + "\n";
    out += "\n" + T("wf.combat.hint.attack") + "\n" + T("wf.combat.hint.flee") + "\n";
    if (c.Negotiable) out += T("wf.combat.hint.negotiate") + "\n";
    renderMessage(out);
    return out;
}

std::string WayfarerModel::viewQuestList() const {
    std::string out = titleStyle.Render(T("wf.quests.title")) + "\n\n";
    if (ship_.ActiveQuest) {
        const WayfarerQuestDef* d = FindWayfarerQuest(ship_.ActiveQuest->Key);
        // A quest without a definition is shown by its raw key, so an unknown one still appears.
        out += Tf("wf.quests.active", d ? T(d->TitleKey) : ship_.ActiveQuest->Key) + "\n\n";
        out += T("wf.quests.hint.continue") + "\n";
    } else {
        out += dimStyle.Render(Tf("wf.quests.progress", finishedQuestCount(ship_), int64_t(WayfarerQuestDefs().size()))) + "\n\n";
        out += wfWrap(T(availableQuests(ship_).empty() ? "wf.quests.all_done" : "wf.quests.none_active"), termWidth()) + "\n\n";
        out += T("wf.quests.hint.list") + "\n";
    }
    renderMessage(out);
    return out;
}

std::string WayfarerModel::viewQuestStep() const {
    const WayfarerQuestStep* step = CurrentQuestStep(ship_);
    std::string out;
    if (!step) {
        renderMessage(out);
        out += "\n" + T("wf.quests.hint.back") + "\n";
        return out;
    }
    const WayfarerQuestDef* d = FindWayfarerQuest(ship_.ActiveQuest->Key);
    out += titleStyle.Render(T(d->TitleKey)) + "\n\n";
    out += wfWrap(T(step->TextKey), termWidth()) + "\n\n";
    // Numbers start at 1 to match the keys read by keyQuestStep().
    for (size_t i = 0; i < step->Choices.size(); ++i)
        out += wfWrap(Sprintf("[%d] %s", int64_t(i + 1), T(step->Choices[i].LabelKey)), termWidth()) + "\n";
    out += "\n" + T("wf.quests.hint.abandon") + "\n";
    renderMessage(out);
    return out;
}

std::string WayfarerModel::viewQuestOffer() const {
    const WayfarerQuestDef* d = FindWayfarerQuest(pendingQuestKey_);
    std::string out = titleStyle.Render(T("wf.quests.offer.title")) + "\n\n";
    out += menuCursorStyle.Render(d ? T(d->TitleKey) : pendingQuestKey_) + "\n";
    if (d) out += wfWrap(T(d->BriefKey), termWidth()) + "\n";
    out += "\n" + T("wf.quests.offer.accept") + "\n" + T("wf.quests.offer.decline") + "\n";
    return out;
}

std::string WayfarerModel::viewGameOver() const {
    std::string out = titleStyle.Render(T("wf.title")) + "\n\n";
    out += errorStyle.Render(T("wf.gameover.destroyed")) + "\n";
    out += Tf("wf.gameover.stats", T(ship_.PilotRating()), ship_.Kills) + "\n\n";
    out += dimStyle.Render(T("wf.gameover.hint")) + "\n";
    return out;
}

}  // namespace kb
