#include "wayfarer/wayfarer_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>
#include <sstream>

#include "wayfarer/wayfarer_quest_state.h"

namespace kb {

using ojson = nlohmann::ordered_json;
using nlohmann::json;

namespace {

// Thrown by the readers below when a value has the wrong form. Only DecodeWayfarerShip catches it,
// so the readers must be called inside its try block.
struct decodeError {};

// Whole values as integers (1000, not 1000.0); the rest as the shortest text that reads back.
ojson number(double v) {
    // The limit is 2 to the power 53: below it a double holds whole numbers exactly, and the cast
    // to int64_t cannot overflow.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0) return ojson(int64_t(v));
    return ojson(v);
}

// A null value is treated like a missing key, so the caller's field keeps what it had.
const json* field(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

double asDouble(const json& v) {
    if (!v.is_number()) throw decodeError{};
    const double d = v.get<double>();
    if (!std::isfinite(d)) throw decodeError{};
    return d;
}

int64_t asInt(const json& v) {
    // This test comes first because unsigned values also count as integers in the library:
    // 9223372036854775808 would pass the next test and then not fit in int64_t.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) throw decodeError{};
    // A number written with a fraction part, even 10.0, is refused here.
    if (!v.is_number_integer()) throw decodeError{};
    return v.get<int64_t>();
}

// Hand-edited extremes are clamped into ranges no play comes near, where sums, products and
// the conversions of the market (credits / price into a unit count) cannot overflow.
constexpr double wayfarerAmountLimit = 1e12;  // credits, fuel, cost bases
// At this limit even ten full cargo entries add up to 10000000000, far within int64_t.
constexpr int64_t wayfarerCountLimit = 1000000000;  // cargo, hull, shields, laser, kills

// Counts, capacities and stocks are never negative in play: a negative one (a hand-edited
// save) would make the market divide by a zero unit count.
double clampAmount(double v) { return std::clamp(v, -wayfarerAmountLimit, wayfarerAmountLimit); }
int64_t clampCount(int64_t v) { return std::clamp<int64_t>(v, 0, wayfarerCountLimit); }
double asAmount(const json& v) { return clampAmount(asDouble(v)); }
double asStock(const json& v) { return std::clamp(asDouble(v), 0.0, wayfarerAmountLimit); }
int64_t asCount(const json& v) { return clampCount(asInt(v)); }

void readDouble(const json& obj, const char* key, double& out, double (*read)(const json&) = asAmount) {
    if (const json* v = field(obj, key)) out = read(*v);
}

bool validSystem(WayfarerSystemID id) {
    return id.Galaxy >= 0 && id.Galaxy < WayfarerGalaxyCount && id.Index >= 0 && id.Index < WayfarerSystemsPerGalaxy;
}

// Appends to an object whose keys come sorted and unique from a map: no search per key, so a
// large object is written in linear time.
void appendSorted(ojson& obj, const std::map<std::string, bool>& from) {
    obj = ojson::object();
    auto& items = static_cast<ojson::object_t::Container&>(obj.get_ref<ojson::object_t&>());
    items.reserve(from.size());
    for (const auto& [k, v] : from) items.emplace_back(k, ojson(v));
}

void readInt(const json& obj, const char* key, int64_t& out) {
    if (const json* v = field(obj, key)) out = asCount(*v);
}

// Items are appended, so the target must start empty. A missing list is accepted, but a null item
// inside a list goes to the reader and makes the save damaged.
template <typename V, typename Read>
void readArray(const json& obj, const char* key, std::vector<V>& out, Read read) {
    const json* v = field(obj, key);
    if (!v) return;
    if (!v->is_array()) throw decodeError{};
    for (const auto& item : *v) out.push_back(read(item));
}

// Checks only the form of the text; the range of the current system is checked at the end of
// decoding.
WayfarerSystemID asID(const json& v) {
    WayfarerSystemID id;
    if (!v.is_string() || !id.UnmarshalText(v.get<std::string>())) throw decodeError{};
    return id;
}

std::map<std::string, bool> asBoolMap(const json& v) {
    if (!v.is_object()) throw decodeError{};
    std::map<std::string, bool> out;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_boolean()) throw decodeError{};
        out[it.key()] = it.value().get<bool>();
    }
    return out;
}

}  // namespace

std::string wayfarerSavePathIn(const std::string& configDir) {
    return configDir + "/kestrelbox/wayfarer_save.json";
}

savePathResult wayfarerSavePath() { return saveFilePath("wayfarer_save.json"); }

std::string EncodeWayfarerShip(const WayfarerShip& s) {
    ojson j;
    j["Credits"] = number(s.Credits);
    j["FuelCapacity"] = number(s.FuelCapacity);
    j["Fuel"] = number(s.Fuel);
    j["FuelPerLY"] = number(s.FuelPerLY);
    j["CargoCapacity"] = s.CargoCapacity;
    j["Cargo"] = ojson::array();
    for (int64_t c : s.Cargo) j["Cargo"].push_back(c);
    j["CargoCostBasis"] = ojson::array();
    for (double c : s.CargoCostBasis) j["CargoCostBasis"].push_back(number(c));
    j["MaxHull"] = s.MaxHull;
    j["Hull"] = s.Hull;
    j["MaxShield"] = s.MaxShield;
    j["Shield"] = s.Shield;
    j["LaserPower"] = s.LaserPower;
    // Map keys in ascending text order.
    std::map<std::string, bool> equip;
    for (const auto& [e, on] : s.Equipment) equip[std::to_string(int(e))] = on;
    appendSorted(j["Equipment"], equip);
    j["Kills"] = s.Kills;
    j["CurrentSystem"] = s.CurrentSystem.MarshalText();
    std::map<std::string, bool> visited;
    for (const auto& [id, on] : s.Visited) visited.emplace_hint(visited.end(), id.MarshalText(), on);
    appendSorted(j["Visited"], visited);
    if (s.ActiveQuest) {
        j["ActiveQuest"] = ojson::object();
        j["ActiveQuest"]["Key"] = s.ActiveQuest->Key;
        j["ActiveQuest"]["Step"] = s.ActiveQuest->Step;
    } else {
        j["ActiveQuest"] = nullptr;
    }
    appendSorted(j["CompletedQuests"], s.CompletedQuests);
    appendSorted(j["FailedQuests"], s.FailedQuests);
    return j.dump(2);
}

wayfarerLoadResult DecodeWayfarerShip(const std::string& text) {
    wayfarerLoadResult r;
    // A decoded save starts from zero values; only what the file holds is set.
    WayfarerShip s;
    s = WayfarerShip{0, 0, 0, 0, 0, {}, {}, 0, 0, 0, 0, 0, {}, 0, wayfarerStartSystem, {}, std::nullopt, {}, {}};
    try {
        const json j = json::parse(text);
        if (!j.is_object()) throw decodeError{};
        readDouble(j, "Credits", s.Credits);
        readDouble(j, "FuelCapacity", s.FuelCapacity, asStock);
        readDouble(j, "Fuel", s.Fuel, asStock);
        readDouble(j, "FuelPerLY", s.FuelPerLY);
        readInt(j, "CargoCapacity", s.CargoCapacity);
        readArray(j, "Cargo", s.Cargo, asCount);
        readArray(j, "CargoCostBasis", s.CargoCostBasis, asStock);
        if (s.Cargo.size() > size_t(wayfarerCommodityCount) || s.CargoCostBasis.size() > size_t(wayfarerCommodityCount))
            throw decodeError{};
        s.Cargo.resize(wayfarerCommodityCount, 0);
        s.CargoCostBasis.resize(wayfarerCommodityCount, 0);
        readInt(j, "MaxHull", s.MaxHull);
        readInt(j, "Hull", s.Hull);
        readInt(j, "MaxShield", s.MaxShield);
        readInt(j, "Shield", s.Shield);
        readInt(j, "LaserPower", s.LaserPower);
        if (const json* v = field(j, "Equipment")) {
            for (const auto& [k, on] : asBoolMap(*v)) {
                int e = -1;
                if (k.size() == 1 && k[0] >= '0' && k[0] < char('0' + wayfarerEquipmentCount)) e = k[0] - '0';
                if (e < 0) throw decodeError{};
                s.Equipment[WayfarerEquipment(e)] = on;
            }
        }
        readInt(j, "Kills", s.Kills);
        if (const json* v = field(j, "CurrentSystem")) s.CurrentSystem = asID(*v);
        // Only what can exist is kept: systems of the galaxies and quests of this game. So
        // the records stay small whatever the file held, and the next save stays under the
        // read bound.
        if (const json* v = field(j, "Visited")) {
            for (const auto& [k, on] : asBoolMap(*v)) {
                const WayfarerSystemID id = asID(json(k));
                if (validSystem(id)) s.Visited[id] = on;
            }
        }
        if (const json* v = field(j, "ActiveQuest")) {
            if (!v->is_object()) throw decodeError{};
            WayfarerQuestState q;
            if (const json* k = field(*v, "Key")) {
                if (!k->is_string()) throw decodeError{};
                q.Key = k->get<std::string>();
            }
            if (const json* st = field(*v, "Step")) q.Step = asInt(*st);
            s.ActiveQuest = q;
            // A quest or step this game does not know could never be played on or left; drop
            // it, so other quests are offered again.
            if (!CurrentQuestStep(s)) s.ActiveQuest.reset();
        }
        auto knownQuests = [](const json& v) {
            std::map<std::string, bool> out;
            for (auto& [k, on] : asBoolMap(v))
                if (FindWayfarerQuest(k)) out.emplace(k, on);
            return out;
        };
        if (const json* v = field(j, "CompletedQuests")) s.CompletedQuests = knownQuests(*v);
        if (const json* v = field(j, "FailedQuests")) s.FailedQuests = knownQuests(*v);
    } catch (const decodeError&) {
        r.err = errWayfarerSaveDamaged;
        return r;
    } catch (const json::exception&) {
        r.err = errWayfarerSaveDamaged;
        return r;
    }
    // An identifier outside the galaxies would generate systems no one can reach.
    if (!validSystem(s.CurrentSystem)) {
        r.err = errWayfarerSaveDamaged;
        return r;
    }
    r.ship = std::move(s);
    return r;
}

Error SaveWayfarerShipTo(const std::string& path, const WayfarerShip& ship, saveStamp* stamp) {
    return writeSaveFile(path, EncodeWayfarerShip(ship), stamp);
}

wayfarerLoadResult LoadWayfarerShipFrom(const std::string& path, saveStamp* stamp) {
    saveReadResult file = readSaveFile(path, stamp);
    if (file.err) return {WayfarerShip{}, file.err};
    return DecodeWayfarerShip(file.text);
}

Error DeleteWayfarerSaveAt(const std::string& path, saveStamp* stamp) {
    if (stamp && currentSaveStamp(path) != *stamp) return ErrSaveChanged;
    if (deleteSaveFile(path)) return errWayfarerSaveWriteFailed;
    if (stamp) *stamp = saveStamp{};
    return nullptr;
}

Error SaveWayfarerShip(const WayfarerShip& ship) {
    const savePathResult p = wayfarerSavePath();
    return p.err ? p.err : SaveWayfarerShipTo(p.path, ship);
}

wayfarerLoadResult LoadWayfarerShip() {
    const savePathResult p = wayfarerSavePath();
    if (p.err) return {WayfarerShip{}, p.err};
    return LoadWayfarerShipFrom(p.path);
}

Error DeleteWayfarerSave() {
    const savePathResult p = wayfarerSavePath();
    return p.err ? p.err : DeleteWayfarerSaveAt(p.path);
}

std::string setAsideWayfarerSave(const std::string& path) { return setAsideSave(path); }

}  // namespace kb
