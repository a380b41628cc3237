#include "corpsestarch/corpsestarch_tui.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <utility>

#include "core/styles.h"
#include "corpsestarch/corpsestarch_save.h"
#include "base/random.h"
#include "core/i18n.h"

namespace kb {

namespace {

// The newline stays outside Render, so the style never spans a line break.
std::string line(const Style& st, const std::string& text) { return st.Render(text) + "\n"; }

}  // namespace

// A whole value prints without a decimal and anything else with one: 12 gives "12" and 12.34 gives
// "12.3". The test looks at the value before rounding, so 2.96 prints as "3.0".
std::string formatStarch(double v) {
    // "%.0f" rather than "%d": the same text for whole values, and no overflow for huge ones.
    return Sprintf(v == std::trunc(v) ? "%.0f" : "%.1f", v);
}

std::string formatDuration(CorpseStarchSpan d) {
    int64_t ns = d.count();
    int64_t secs = (ns >= 0 ? ns + 500000000 : ns - 500000000) / 1000000000;
    int64_t m = secs / 60, s = secs % 60;
    // Prints the full second count rather than the remainder, so a negative span keeps its size:
    // -90 s has m = -1 and s = -30 but shows "-90s".
    if (m <= 0) return Sprintf("%ds", secs);
    return Sprintf("%dm%02ds", m, s);
}

CorpseStarchSpan corpseStarchSessionClock() {
    // Runs on through a system suspend (a laptop's sleep earns as leaving would) and is not
    // moved by setting the wall clock.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
        return CorpseStarchSpan(std::chrono::steady_clock::now().time_since_epoch());
    return std::chrono::duration_cast<CorpseStarchSpan>(std::chrono::seconds(ts.tv_sec) +
                                                        std::chrono::nanoseconds(ts.tv_nsec));
}

CorpseStarchEnv corpseStarchDefaultEnv() {
    CorpseStarchEnv env;
    env.now = [] { return std::chrono::system_clock::now(); };
    env.roll = [] { return sharedRng().Float64(); };
    env.savePath = corpseStarchSavePath().path;
    env.mono = [] { return corpseStarchSessionClock(); };
    return env;
}

std::unique_ptr<CorpseStarchModel> NewCorpseStarchModel() {
    return std::make_unique<CorpseStarchModel>(corpseStarchDefaultEnv());
}

CorpseStarchModel::CorpseStarchModel(CorpseStarchEnv env) : env_(std::move(env)) {
    logMessages();
    load();
}

// Without a mono function the ticks follow env_.now, so an environment that sets only now still
// advances production.
CorpseStarchSpan CorpseStarchModel::monoNow() const {
    return env_.mono ? env_.mono() : CorpseStarchSpan(env_.now().time_since_epoch());
}

void CorpseStarchModel::load() {
    const CorpseStarchTime now = env_.now();
    lastMono_ = monoNow();
    if (!env_.savePath.empty()) {
        lock_ = SaveLock(env_.savePath);
        readOnly_ = lock_.busy();
    }
    corpseStarchLoadResult r;
    if (env_.savePath.empty()) r.err = ErrCorpseStarchNoConfigDir;
    else r = LoadCorpseStarchGameFrom(env_.savePath, &stamp_);
    if (!r.err) {
        game_ = std::move(r.state);
        const double before = game_.Starch;
        game_.Tick(now);
        const double gained = game_.Starch - before;
        if (readOnly_) setInfo(Tf("corpsestarch.msg.read_only", T(ErrSaveLocked)));
        else if (gained >= 1) setInfo(Tf("corpsestarch.msg.welcome_back", formatStarch(gained)));
        return;
    }
    game_ = NewCorpseStarchGame(now);
    if (readOnly_) {
        // The file belongs to the other copy: not even a damaged one is moved.
        setInfo(Tf("corpsestarch.msg.read_only", T(ErrSaveLocked)));
        return;
    }
    if (r.err == ErrCorpseStarchDamaged || r.err == ErrCorpseStarchUnreadable) {
        // Never overwrite a save we could not read: keep it under another name, or stop saving.
        const std::string aside = setAsideCorpseStarchSave(env_.savePath);
        stamp_ = currentSaveStamp(env_.savePath);
        if (!aside.empty()) {
            setInfo(Tf("corpsestarch.msg.save_set_aside", T(r.err), aside));
        } else {
            savesEnabled_ = false;
            setInfo(Tf("corpsestarch.msg.save_blocked", T(r.err), env_.savePath));
        }
    }
}

Error CorpseStarchModel::save() {
    if (readOnly_) return ErrSaveLocked;
    if (!savesEnabled_) return ErrCorpseStarchDamaged;
    if (env_.savePath.empty()) return ErrCorpseStarchNoConfigDir;
    const Error err = SaveCorpseStarchGameTo(env_.savePath, game_, &stamp_);
    if (err == ErrSaveChanged) {
        // Another copy wrote it (no lock could be had): from now on this one is read-only.
        readOnly_ = true;
        setInfo(Tf("corpsestarch.msg.read_only", T(ErrSaveChanged)));
    }
    return err;
}

void CorpseStarchModel::autosave() {
    if (readOnly_) return;  // said when it became so
    if (!savesEnabled_) {
        setInfo(Tf("corpsestarch.msg.save_blocked", T(ErrCorpseStarchDamaged), env_.savePath));
        return;
    }
    if (Error err = save()) {
        if (err == ErrSaveChanged) return;
        saveFailedText_ = Tf("corpsestarch.msg.save_failed", T(err));
        setInfo(saveFailedText_);
        return;
    }
    if (!saveFailedText_.empty() && message() == saveFailedText_) clearMessage();
    saveFailedText_.clear();
}

void CorpseStarchModel::Terminating() {
    // Credit production up to this moment first, as a tick would.
    const CorpseStarchSpan m = monoNow();
    game_.TickFor(m - lastMono_, env_.now());
    // Moved to the same m that was credited, so a tick handled afterwards would not credit this
    // span again.
    lastMono_ = m;
    save();
}

// The message carries the current timerToken(), which Update compares to tell this screen's chain
// from an older one.
Cmd CorpseStarchModel::scheduleTick() const {
    return Cmd::After(corpseStarchTickInterval, Msg::Timer(corpseStarchTickMsg, timerToken()));
}

Cmd CorpseStarchModel::scheduleAutosave() const {
    return Cmd::After(corpseStarchAutosaveInterval, Msg::Timer(corpseStarchAutosaveMsg, timerToken()));
}

// Starts one chain of each kind. Update continues a chain by returning the next schedule call, so
// a handler that returned None for a current timer would stop it.
Cmd CorpseStarchModel::Init() { return Cmd::Batch({scheduleTick(), scheduleAutosave()}); }

Cmd CorpseStarchModel::Update(const Msg& msg) {
    if (msg.isTimer(corpseStarchTickMsg)) {
        // A chain of an earlier screen is dropped, so entering again never piles up chains.
        if (msg.id != timerToken()) return Cmd::None();
        // Credited up to the moment the tick is handled, so production is never counted twice;
        // measured on the monotonic clock, so setting the wall clock back and forth credits nothing.
        const CorpseStarchSpan m = monoNow();
        game_.TickFor(m - lastMono_, env_.now());
        lastMono_ = m;
        return scheduleTick();
    }
    if (msg.isTimer(corpseStarchAutosaveMsg)) {
        if (msg.id != timerToken()) return Cmd::None();
        autosave();
        return scheduleAutosave();
    }
    if (takeSize(msg)) return Cmd::None();
    if (!msg.isKey()) return Cmd::None();
    const std::string& key = msg.key;
    const bool qAfterFailedSave = quitFailed_ && key == "q";
    quitFailed_ = false;
    if (key == "q") {
        // A game known to be unsaved (said at the start and in the hint) leaves at once; a save
        // that fails now keeps the player here with the reason, and a second "q" leaves anyway.
        if (!qAfterFailedSave && !readOnly_ && savesEnabled_) {
            if (Error err = save()) {
                quitFailed_ = true;
                setInfo(Tf("corpsestarch.msg.quit_failed", T(err)));
                return Cmd::None();
            }
        }
        lock_ = SaveLock();  // the save is free for the next screen
        leaveToMenu();
        return Cmd::None();
    }
    if (key == "ctrl+c") {
        save();
        setQuitting();
        return Cmd::Quit();
    }
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
        const CorpseStarchTime now = env_.now();
        auto actions = buildActions(now);
        const size_t idx = size_t(key[0] - '1');
        if (idx < actions.size()) actions[idx].Handle(*this, now);
    }
    return Cmd::None();
}

// The order of the entries decides their digits, and an unlock in the middle shifts those after
// it: a newly available servitor moves the click upgrade down by one. Handlers receive the model
// as an argument instead of capturing this, which is const here.
std::vector<corpseStarchAction> CorpseStarchModel::buildActions(CorpseStarchTime now) const {
    std::vector<corpseStarchAction> out;
    const CorpseStarchGameState& g = game_;
    out.push_back({Tf("corpsestarch.action.requisition", formatStarch(g.currentClickYield(now))),
                   [](CorpseStarchModel& m, CorpseStarchTime t) {
                       m.game_.Requisition(t);
                       m.setInfoKey("corpsestarch.msg.requisitioned");
                   }});
    if (g.ServitorsUnlocked()) {
        for (size_t i = 0; i < corpseStarchServitorDefs.size(); ++i) {
            if (!g.ServitorUnlocked(i)) continue;
            // The counts may be shorter than the definition table; a missing entry shows as 0
            // instead of being read out of bounds.
            const int64_t owned = i < g.ServitorCounts.size() ? g.ServitorCounts[i] : 0;
            out.push_back({Tf("corpsestarch.action.buy_servitor", T(corpseStarchServitorDefs[i].NameKey), owned,
                              formatStarch(g.servitorCost(i))),
                           [i](CorpseStarchModel& m, CorpseStarchTime) {
                               // The entry is listed even when it costs too much; BuyServitor
                               // decides at the key press, and its result picks the message. The
                               // index is captured by value because the handler outlives the loop.
                               m.setInfoKey(m.game_.BuyServitor(i) ? "corpsestarch.msg.servitor_bought"
                                                                   : "corpsestarch.msg.cannot_afford");
                           }});
        }
    }
    if (g.ShopUnlocked()) {
        out.push_back({Tf("corpsestarch.action.upgrade_click", formatStarch(g.clickUpgradeCost())),
                       [](CorpseStarchModel& m, CorpseStarchTime) {
                           m.setInfoKey(m.game_.BuyClickUpgrade() ? "corpsestarch.msg.upgrade_bought"
                                                                  : "corpsestarch.msg.cannot_afford");
                       }});
    }
    if (g.SumpUnlocked()) {
        out.push_back({T("corpsestarch.action.dip"), [](CorpseStarchModel& m, CorpseStarchTime t) {
                           // The random number is drawn when the handler runs, so rebuilding the
                           // list for a redraw uses up none.
                           m.setInfoKey(corpseStarchDipKey(m.game_.DipChainsword(t, m.env_.roll())));
                       }});
    }
    if (g.MissionsUnlocked()) {
        // Start entries appear only with no mission active, and the collect entry only once its
        // time is up. While a mission runs, neither is offered.
        if (!g.ActiveMission) {
            for (size_t i = 0; i < corpseStarchMissionDefs.size(); ++i) {
                if (!g.MissionUnlocked(i)) continue;
                const auto& def = corpseStarchMissionDefs[i];
                out.push_back({Tf("corpsestarch.action.start_mission", T(def.NameKey),
                                  formatDuration(CorpseStarchSpan(def.Duration))),
                               [i](CorpseStarchModel& m, CorpseStarchTime t) {
                                   // A refused start leaves the previous message in place.
                                   if (m.game_.StartMission(t, i)) m.setInfoKey("corpsestarch.msg.mission_started");
                               }});
            }
        } else if (g.MissionRemaining(now) <= CorpseStarchSpan::zero()) {
            out.push_back({T("corpsestarch.action.collect_mission"), [](CorpseStarchModel& m, CorpseStarchTime t) {
                               if (m.game_.CollectMission(t, m.env_.roll()).second)
                                   m.setInfoKey("corpsestarch.log.mission_done");
                           }});
        }
    }
    return out;
}

std::string CorpseStarchModel::View() const {
    if (quitting()) return goodbyeView();
    const CorpseStarchTime now = env_.now();
    const CorpseStarchGameState& g = game_;
    Frame f = newFrame();
    f.title(line(titleStyle, T("corpsestarch.title")) + "\n");
    std::string out = Tf("corpsestarch.header.starch", formatStarch(g.Starch), formatStarch(g.TotalEarned)) + "\n";
    if (g.SumpUnlocked()) out += Tf("corpsestarch.header.corruption", g.Corruption) + "\n";
    out += "\n";
    if (g.MissionsUnlocked() && g.ActiveMission) {
        const auto idx = g.ActiveMission->DefIdx;
        const std::string name =
            idx >= 0 && size_t(idx) < corpseStarchMissionDefs.size() ? T(corpseStarchMissionDefs[size_t(idx)].NameKey) : "";
        const CorpseStarchSpan left = g.MissionRemaining(now);
        if (left <= CorpseStarchSpan::zero())
            out += line(winStyle, Tf("corpsestarch.mission.ready", name));
        else
            out += Tf("corpsestarch.mission.inprogress", name, formatDuration(left)) + "\n";
        out += "\n";
    }
    f.text(out);
    const auto actions = buildActions(now);
    for (size_t i = 0; i < actions.size() && i < 9; ++i) f.need(Sprintf("[%d] %s", int(i + 1), actions[i].Label) + "\n");
    f.text("\n");
    // The log gives way first when the terminal is too short for everything (oldest entries go).
    std::vector<std::string> entries;
    for (const auto& entry : g.Log) entries.push_back(dimStyle.Render("  " + T(entry)));
    f.log(g.Log.empty() ? std::string() : dimStyle.Render(T("corpsestarch.log.title")), std::move(entries));
    if (!g.Log.empty()) f.text("\n");
    if (!message().empty()) f.need(line(infoStyle, message()) + "\n");
    // The usual hint promises autosaves; a game that is not saved says so instead.
    f.need(line(dimStyle, T(readOnly_ || !savesEnabled_ ? "corpsestarch.hint_unsaved"
                            : quitFailed_                ? "corpsestarch.hint_quit_again"
                                                         : "corpsestarch.hint")));
    return f.str();
}

}  // namespace kb
