/*
 * Turns a game state into the JSON text of its save and back, and moves that text to and from
 * disk. Encoding writes each field under its own name, with instants as UTC text. Decoding starts
 * from a default state and overwrites the fields it finds: a value of the wrong type fails the
 * whole document through an exception caught inside the decoder, while an out-of-range number is
 * clamped. The path-taking functions join the codec to the shared save-file routines and hand the
 * caller's stamp through. A new state field must be added to the encoder, its key order list and
 * the decoder alike.
 */
#include "corpsestarch/corpsestarch_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <vector>
#include <nlohmann/json.hpp>

namespace kb {

using nlohmann::json;

namespace {

constexpr int64_t nsPerSec = 1000000000;
// Seconds from year 1, January 1 to the Unix epoch.
constexpr int64_t yearOneSeconds = -62135596800;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end. 1970-01-01 becomes y = 1969, era 4, yoe 369, doy 306, doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down first to get the floor;
    // January of year 0 is y = -1 here and must land in era -1 with yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // (153 * month + 2) / 5 gives the days before a month counted from March: 0 for March, 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

// Undoes daysFromCivil with the same March-based year. Day -719162 becomes z = 306, hence yoe 0,
// doy 306, mp 10, which gives day 1, month 1 and, after the final January/February step, year 1.
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for doe 146096 it keeps the result at 399, where 400 would be outside the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the array; the parser tests the month first and relies on
// short-circuiting.
unsigned daysInMonth(int64_t y, unsigned m) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Whole values as integers (1, not 1.0); the rest as the shortest text that reads back.
json number(double v) {
    // Below 2^53 the conversion to int64_t is exact and cannot overflow. Larger, fractional and
    // non-finite values stay doubles; JSON has no text for NaN or infinity, so the library writes
    // them as null.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return json(int64_t(v));
    return json(v);
}

// Thrown by the readers below when a value has the wrong shape, and turned into
// ErrCorpseStarchDamaged by DecodeCorpseStarchGame.
struct decodeError {};

// A log key added to the game must be accepted here too, or its entries vanish from the log on the
// next load.
bool isCorpseStarchLogKey(const std::string& key) {
    for (auto o : {CorpseStarchDipOutcome::DipBonusStarch, CorpseStarchDipOutcome::DipMachineSpiritBlessing,
                   CorpseStarchDipOutcome::DipNothing, CorpseStarchDipOutcome::DipCorruption})
        if (key == corpseStarchDipKey(o)) return true;
    return key == "corpsestarch.log.mission_done";
}

// The pointer refers into obj, so it is valid only while that document lives.
const json* field(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;  // absent and null both leave the zero value
    return &*it;
}

// Hand-edited extremes are clamped into ranges no play comes near, where a purchase, a count
// + 1 or the offline credit (counts × yield × seconds away) cannot overflow.
constexpr double corpseStarchAmountLimit = 1e30;    // starch, yields
constexpr double corpseStarchMultiplierLimit = 1e6;
constexpr int64_t corpseStarchCountLimit = 1000000000000;  // upgrades, servitors, corruption, purges

// A wrong type rejects the save, but a number out of range is pulled in: -5 becomes 0 and 1e40
// becomes the limit. An absent field leaves out as it was.
void readDouble(const json& obj, const char* key, double& out, double limit = corpseStarchAmountLimit) {
    if (const json* v = field(obj, key)) {
        if (!v->is_number()) throw decodeError{};
        const double d = v->get<double>();
        if (!std::isfinite(d)) throw decodeError{};  // no arithmetic can come back from inf or NaN
        out = std::clamp(d, 0.0, limit);
    }
}

// The unsigned check comes first because a value above INT64_MAX would turn negative in the
// conversion. A number written as 3.0 is a float to the library and is refused.
int64_t asInt(const json& v) {
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) throw decodeError{};
    if (!v.is_number_integer()) throw decodeError{};
    return v.get<int64_t>();
}

int64_t asCount(const json& v) { return std::clamp<int64_t>(asInt(v), 0, corpseStarchCountLimit); }

void readInt(const json& obj, const char* key, int64_t& out) {
    if (const json* v = field(obj, key)) out = asCount(*v);
}

// An absent time keeps the caller's value, which for a fresh state is the epoch, the "never"
// instant.
void readTime(const json& obj, const char* key, CorpseStarchTime& out) {
    if (const json* v = field(obj, key)) {
        if (!v->is_string() || !parseCorpseStarchTime(v->get<std::string>(), out)) throw decodeError{};
    }
}

// Parses exactly n digits at text[pos].
bool digits(const std::string& text, size_t& pos, size_t n, int64_t& out) {
    // pos moves only on success, while out may hold a partial number after a failure. Callers ask
    // for at most four digits, so the sum cannot overflow.
    if (pos + n > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += n;
    return true;
}

bool expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string formatCorpseStarchTime(CorpseStarchTime t) {
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    int64_t secs = ns / nsPerSec;
    int64_t frac = ns % nsPerSec;
    // Truncating division leaves a negative remainder before 1970. One nanosecond before the epoch
    // gives secs 0 and frac -1, corrected to secs -1 and frac 999999999, that is
    // 23:59:59.999999999 of the day before.
    if (frac < 0) {
        frac += nsPerSec;
        secs -= 1;
    }
    if (ns == 0) secs = yearOneSeconds;  // the zero time
    int64_t days = secs / 86400, rem = secs % 86400;
    // The same correction for days, so that the time of day is never negative.
    if (rem < 0) {
        rem += 86400;
        days -= 1;
    }
    int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", (long long)y, m, d,
                  (long long)(rem / 3600), (long long)(rem / 60 % 60), (long long)(rem % 60));
    std::string out = buf;
    if (frac != 0) {
        char f[16];
        // Nine padded digits keep the place value, then trailing zeros go: 500000000 ends up as
        // ".5". The loop stops in time because a nonzero frac has a nonzero digit.
        std::snprintf(f, sizeof f, ".%09lld", (long long)frac);
        std::string fs = f;
        while (fs.back() == '0') fs.pop_back();
        out += fs;
    }
    return out + "Z";
}

// Writes out only on success; every part is checked before the arithmetic uses it.
bool parseCorpseStarchTime(const std::string& text, CorpseStarchTime& out) {
    size_t pos = 0;
    int64_t y, mo, d, h, mi, s;
    if (!digits(text, pos, 4, y) || !expect(text, pos, '-') || !digits(text, pos, 2, mo) ||
        !expect(text, pos, '-') || !digits(text, pos, 2, d))
        return false;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't')) return false;
    ++pos;
    if (!digits(text, pos, 2, h) || !expect(text, pos, ':') || !digits(text, pos, 2, mi) ||
        !expect(text, pos, ':') || !digits(text, pos, 2, s))
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > int64_t(daysInMonth(y, unsigned(mo))) || h > 23 || mi > 59 || s > 59)
        return false;
    int64_t frac = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t n = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits past the ninth are consumed but dropped, so finer fractions are truncated,
            // not rounded.
            if (n < 9) frac = frac * 10 + (text[pos] - '0');
            ++n;
            ++pos;
        }
        if (n == 0) return false;
        // Scales a short fraction to nanoseconds: ".5" has frac 5 and n 1, and eight more
        // multiplications make 500000000.
        for (; n < 9; ++n) frac *= 10;
    }
    int64_t offset = 0;
    if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int64_t oh, om;
        if (!digits(text, pos, 2, oh) || !expect(text, pos, ':') || !digits(text, pos, 2, om) || oh > 23 || om > 59)
            return false;
        // The offset is how far local time is ahead of UTC, so it is subtracted below:
        // 12:00:00+03:00 has offset 10800 and means 09:00:00Z.
        offset = sign * (oh * 3600 + om * 60);
    } else {
        return false;
    }
    if (pos != text.size()) return false;
    const int64_t secs = daysFromCivil(y, unsigned(mo), unsigned(d)) * 86400 + h * 3600 + mi * 60 + s - offset;
    // Must come before the range check, which would refuse year 1. Together with the formatter
    // this makes the zero time survive a round trip.
    if (secs == yearOneSeconds && frac == 0) {
        out = CorpseStarchTime{};
        return true;
    }
    // Outside what the clock can hold (about 1678 to 2262): not a time this game wrote.
    constexpr int64_t limit = INT64_MAX / nsPerSec - 1;
    // The limit is one second short of what 64-bit nanoseconds hold, which leaves room for frac to
    // be added without overflow.
    if (secs < -limit || secs > limit) return false;
    out = CorpseStarchTime(std::chrono::duration_cast<CorpseStarchTime::duration>(
        std::chrono::nanoseconds(secs * nsPerSec + frac)));
    return true;
}

std::string EncodeCorpseStarchGame(const CorpseStarchGameState& s) {
    json j = json::object();
    j["Starch"] = number(s.Starch);
    j["TotalEarned"] = number(s.TotalEarned);
    j["ClickYield"] = number(s.ClickYield);
    j["ClickUpgrades"] = s.ClickUpgrades;
    j["ServitorCounts"] = s.ServitorCounts;
    j["Corruption"] = s.Corruption;
    if (s.ActiveMission) {
        json m = json::object();
        m["DefIdx"] = s.ActiveMission->DefIdx;
        m["StartedAt"] = formatCorpseStarchTime(s.ActiveMission->StartedAt);
        j["ActiveMission"] = m;
    } else {
        j["ActiveMission"] = nullptr;
    }
    j["MissionsDone"] = s.MissionsDone;
    j["BonusMultiplier"] = number(s.BonusMultiplier);
    j["BonusUntil"] = formatCorpseStarchTime(s.BonusUntil);
    j["LastTick"] = formatCorpseStarchTime(s.LastTick);
    // An empty log is written as null, which the decoder treats like an absent field, so it comes
    // back empty.
    j["Log"] = s.Log.empty() ? json(nullptr) : json(s.Log);
    // nlohmann's object keeps keys sorted; the file lists them in field order instead.
    static constexpr const char* order[] = {"Starch",       "TotalEarned", "ClickYield",      "ClickUpgrades",
                                            "ServitorCounts", "Corruption", "ActiveMission", "MissionsDone",
                                            "BonusMultiplier", "BonusUntil", "LastTick",       "Log"};
    std::string out = "{\n";
    for (size_t i = 0; i < std::size(order); ++i) {
        // A key set above but not listed in order would silently be left out of the file; one
        // listed but never set would be written as null.
        std::string value = j[order[i]].dump(2);
        // Re-indent nested lines one level deeper.
        std::string indented;
        // Line breaks inside strings are escaped by dump, so the ones met here are layout only.
        // Array items go from two spaces to four.
        for (char c : value) {
            indented += c;
            if (c == '\n') indented += "  ";
        }
        out += "  " + json(order[i]).dump() + ": " + indented + (i + 1 < std::size(order) ? ",\n" : "\n");
    }
    out += "}";
    return out;
}

corpseStarchLoadResult DecodeCorpseStarchGame(const std::string& text) {
    corpseStarchLoadResult r;
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw decodeError{};
        CorpseStarchGameState& s = r.state;
        readDouble(j, "Starch", s.Starch);
        readDouble(j, "TotalEarned", s.TotalEarned);
        readDouble(j, "ClickYield", s.ClickYield);
        readInt(j, "ClickUpgrades", s.ClickUpgrades);
        if (const json* v = field(j, "ServitorCounts")) {
            if (!v->is_array()) throw decodeError{};
            // Counts of kinds this game does not have are dropped: they could never be bought or
            // shown, only grow the next save.
            for (const json& c : *v) {
                // Checked even when the count is then dropped, so a malformed surplus entry still
                // marks the save as damaged.
                const int64_t n = asCount(c);
                if (s.ServitorCounts.size() < corpseStarchServitorDefs.size()) s.ServitorCounts.push_back(n);
            }
        }
        readInt(j, "Corruption", s.Corruption);
        if (const json* v = field(j, "ActiveMission")) {
            if (!v->is_object()) throw decodeError{};
            corpseStarchMission m;
            // Read with asInt, not asCount: clamping would turn an unknown index of -1 into the
            // valid purge 0 instead of letting it be dropped.
            if (const json* d = field(*v, "DefIdx")) m.DefIdx = asInt(*d);
            readTime(*v, "StartedAt", m.StartedAt);
            // A purge this game does not know could never finish; drop it rather than the save.
            if (m.DefIdx >= 0 && size_t(m.DefIdx) < corpseStarchMissionDefs.size()) s.ActiveMission = m;
        }
        readInt(j, "MissionsDone", s.MissionsDone);
        readDouble(j, "BonusMultiplier", s.BonusMultiplier, corpseStarchMultiplierLimit);
        readTime(j, "BonusUntil", s.BonusUntil);
        readTime(j, "LastTick", s.LastTick);
        if (const json* v = field(j, "Log")) {
            if (!v->is_array()) throw decodeError{};
            for (const json& e : *v)
                if (!e.is_string()) throw decodeError{};
            // Only what the screen can show: the last entries, and only keys this game writes.
            // So a huge log neither slows every key nor grows the next save past the read bound.
            const size_t from = v->size() > corpseStarchLogLimit ? v->size() - corpseStarchLogLimit : 0;
            // With ten entries and a limit of six, from is 4 and entries 4 to 9 are looked at.
            // Unknown keys are filtered after this cut, so fewer than six may remain.
            for (size_t i = from; i < v->size(); ++i) {
                const std::string& key = (*v)[i].get_ref<const std::string&>();
                if (isCorpseStarchLogKey(key)) s.Log.push_back(key);
            }
        }
        // Pads a short or missing list with zeros, so [5] becomes [5, 0, 0] and a loaded state has
        // one count for each servitor kind.
        if (s.ServitorCounts.size() < corpseStarchServitorDefs.size())
            s.ServitorCounts.resize(corpseStarchServitorDefs.size(), 0);
        // Catches an absent multiplier as well as a stored zero or a negative one clamped to zero.
        if (s.BonusMultiplier == 0) s.BonusMultiplier = 1;
    } catch (const decodeError&) {
        // Returns a blank state rather than r, whose fields may already be half filled.
        return {CorpseStarchGameState{}, ErrCorpseStarchDamaged};
    } catch (const json::exception&) {
        return {CorpseStarchGameState{}, ErrCorpseStarchDamaged};
    }
    return r;
}

savePathResult corpseStarchSavePath() { return saveFilePath("corpsestarch_save.json"); }

Error SaveCorpseStarchGame(const CorpseStarchGameState& state) {
    auto p = corpseStarchSavePath();
    if (p.err) return p.err;
    return SaveCorpseStarchGameTo(p.path, state);
}

// On any error the state is a default one, not a new game; the caller has to start one with
// NewCorpseStarchGame.
corpseStarchLoadResult LoadCorpseStarchGame() {
    auto p = corpseStarchSavePath();
    if (p.err) return {CorpseStarchGameState{}, p.err};
    return LoadCorpseStarchGameFrom(p.path);
}

Error SaveCorpseStarchGameTo(const std::string& path, const CorpseStarchGameState& state, saveStamp* stamp) {
    return writeSaveFile(path, EncodeCorpseStarchGame(state), stamp);
}

// The stamp goes to the read, before decoding, and a read error is passed on as it is, so callers
// can tell a missing file from a damaged one.
corpseStarchLoadResult LoadCorpseStarchGameFrom(const std::string& path, saveStamp* stamp) {
    saveReadResult file = readSaveFile(path, stamp);
    if (file.err) return {CorpseStarchGameState{}, file.err};
    return DecodeCorpseStarchGame(file.text);
}

std::string setAsideCorpseStarchSave(const std::string& path) { return setAsideSave(path); }

}  // namespace kb
