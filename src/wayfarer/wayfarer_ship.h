#pragma once
// The player's ship: the whole persistent state of a career, and the rules that change it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/random.h"
#include "wayfarer/wayfarer_economy.h"
#include "wayfarer/wayfarer_galaxy.h"

namespace kb {

// As inline constants these keep one address across the program, however many sources include the
// header.
inline constexpr char errWayfarerInsufficientFunds[] = "недостаточно кредитов";
inline constexpr char errWayfarerCargoFull[] = "трюм заполнен";
inline constexpr char errWayfarerNoCargo[] = "этого товара нет в трюме в таком количестве";
inline constexpr char errWayfarerOutOfRange[] = "не хватит топлива долететь так далеко";
inline constexpr char errWayfarerSameSystem[] = "вы уже в этой системе";
inline constexpr char errWayfarerAlreadyOwned[] = "это снаряжение уже установлено";
inline constexpr char errWayfarerNeedFullTank[] = "для межгалактического прыжка нужен полный (или почти полный) бак";
inline constexpr char errWayfarerQuestAlreadyActive[] = "сейчас уже выполняется другой квест";
inline constexpr char errWayfarerQuestAlreadyDone[] = "этот квест уже завершён или провален ранее";
inline constexpr char errWayfarerQuestNotFound[] = "квест с таким ключом не найден";
inline constexpr char errWayfarerNoActiveQuest[] = "сейчас нет активного квеста";
inline constexpr char errWayfarerInvalidChoice[] = "недопустимый номер варианта";

enum WayfarerEquipment : int {
    EquipFuelScoop = 0,
    EquipCargoExpansion = 1,
    EquipShieldBooster = 2,
    EquipEscapePod = 3,
    EquipBetterLaser = 4,
};

// The shipyard loops over this count and reads wayfarerEquipmentOrder by index, so a new item
// needs the enum, this count and the order table changed together.
inline constexpr int wayfarerEquipmentCount = 5;
extern const WayfarerEquipment wayfarerEquipmentOrder[wayfarerEquipmentCount];
double wayfarerEquipmentCost(WayfarerEquipment e);
const char* wayfarerEquipmentNameKey(WayfarerEquipment e);

struct WayfarerRatingThreshold {
    int64_t Kills;
    const char* Key;
};
extern const WayfarerRatingThreshold wayfarerRatingThresholds[9];

// Only a position: the texts and choices of the step come from the quest definition found by Key.
struct WayfarerQuestState {
    std::string Key;
    int64_t Step = 0;
    bool operator==(const WayfarerQuestState&) const = default;
};

// Shipyard prices.
inline constexpr double wayfarerFuelPrice = 4;
// Per hull point: going from 80 to 100 costs 20 * 6 = 120 credits.
inline constexpr double wayfarerRepairPrice = 6;

struct WayfarerShip {
    double Credits = 1000;
    double FuelCapacity = 7;
    double Fuel = 7;
    // Fuel burnt per unit of distance: a full tank of 7 reaches 7 / (1/30) = 210.
    double FuelPerLY = 1.0 / 30;
    int64_t CargoCapacity = 20;
    // Cargo and CargoCostBasis run in parallel, indexed by commodity. The round brackets matter:
    // braces would build a list of two elements.
    std::vector<int64_t> Cargo = std::vector<int64_t>(wayfarerCommodityCount, 0);
    std::vector<double> CargoCostBasis = std::vector<double>(wayfarerCommodityCount, 0);
    int64_t MaxHull = 100;
    int64_t Hull = 100;
    int64_t MaxShield = 50;
    int64_t Shield = 50;
    int64_t LaserPower = 12;
    std::map<WayfarerEquipment, bool> Equipment;
    int64_t Kills = 0;
    WayfarerSystemID CurrentSystem = wayfarerStartSystem;
    std::map<WayfarerSystemID, bool> Visited;
    std::optional<WayfarerQuestState> ActiveQuest;
    std::map<std::string, bool> CompletedQuests;
    std::map<std::string, bool> FailedQuests;

    int64_t CargoUsed() const;
    // Negative if the holdings ever exceed the capacity, so callers clamp it before using it as a
    // quantity.
    int64_t CargoFree() const { return CargoCapacity - CargoUsed(); }
    // The guard turns a zero consumption into a range of 0 instead of a division by zero.
    double FuelRange() const { return FuelPerLY > 0 ? Fuel / FuelPerLY : 0; }
    bool HasEquipment(WayfarerEquipment e) const;

    // The ship knows no market: the caller draws the unit price, and for a sale passes the
    // lower-level result of SellPrice.
    Error BuyCommodity(int index, int64_t qty, double unitPrice);
    Error SellCommodity(int index, int64_t qty, double unitPrice);
    // The amount is what to add, not the level to reach; the shipyard passes capacity minus
    // current fuel.
    Error Refuel(double amount, double pricePerUnit);
    Error Repair(int64_t amount, double pricePerPoint);
    Error BuyEquipment(WayfarerEquipment e);
    bool HasIllegalCargo() const;
    // Empties every illegal holding; returns the value lost at base prices.
    double ConfiscateIllegalCargo();
    Error JumpTo(WayfarerSystemID target);
    // To a random system of the next galaxy; needs at least 90 % of a full tank.
    Error GalacticJump(Rng& rng);
    const char* PilotRating() const;
};

WayfarerShip NewWayfarerShip(WayfarerSystemID start);
void applyWayfarerEquipmentEffect(WayfarerShip& ship, WayfarerEquipment e);

}  // namespace kb
