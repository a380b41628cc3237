#include "wayfarer/wayfarer_ship.h"

#include <utility>

namespace kb {

const WayfarerEquipment wayfarerEquipmentOrder[wayfarerEquipmentCount] = {
    EquipFuelScoop, EquipCargoExpansion, EquipShieldBooster, EquipEscapePod, EquipBetterLaser,
};

// A new item needs a case here, in the name lookup and in applyWayfarerEquipmentEffect; without
// one here it would cost 0.
double wayfarerEquipmentCost(WayfarerEquipment e) {
    switch (e) {
        case EquipFuelScoop: return 800;
        case EquipCargoExpansion: return 1200;
        case EquipShieldBooster: return 1500;
        case EquipEscapePod: return 2000;
        case EquipBetterLaser: return 1800;
    }
    return 0;
}

const char* wayfarerEquipmentNameKey(WayfarerEquipment e) {
    switch (e) {
        case EquipFuelScoop: return "wf.equip.fuelscoop";
        case EquipCargoExpansion: return "wf.equip.cargoexp";
        case EquipShieldBooster: return "wf.equip.shieldbooster";
        case EquipEscapePod: return "wf.equip.escapepod";
        case EquipBetterLaser: return "wf.equip.betterlaser";
    }
    return "";
}

// Kill counts must ascend from 0, because PilotRating keeps the last entry that fits.
const WayfarerRatingThreshold wayfarerRatingThresholds[9] = {
    {0, "rating.harmless"},        {4, "rating.mostly_harmless"}, {12, "rating.poor"},
    {28, "rating.average"},        {50, "rating.above_average"},  {100, "rating.competent"},
    {200, "rating.dangerous"},     {400, "rating.deadly"},        {800, "rating.wayfarer_elite"},
};

WayfarerShip NewWayfarerShip(WayfarerSystemID start) {
    WayfarerShip s;
    s.CurrentSystem = start;
    s.Visited[start] = true;
    return s;
}

// Must run once per purchase and not after loading, since the save already contains the raised
// values. The scoop and booster raise the current amount with the limit: fuel 2 of 7 becomes 5 of
// 10.
void applyWayfarerEquipmentEffect(WayfarerShip& ship, WayfarerEquipment e) {
    switch (e) {
        case EquipFuelScoop:
            ship.FuelCapacity += 3;
            ship.Fuel += 3;
            break;
        case EquipCargoExpansion: ship.CargoCapacity += 15; break;
        case EquipShieldBooster:
            ship.MaxShield += 40;
            ship.Shield += 40;
            break;
        // The pod changes no figure; owning it is recorded in Equipment alone.
        case EquipEscapePod: break;
        case EquipBetterLaser: ship.LaserPower += 8; break;
    }
}

int64_t WayfarerShip::CargoUsed() const {
    int64_t n = 0;
    for (int64_t c : Cargo) n += c;
    return n;
}

bool WayfarerShip::HasEquipment(WayfarerEquipment e) const {
    // An entry set to false means not owned, so such an item can be bought again.
    auto it = Equipment.find(e);
    return it != Equipment.end() && it->second;
}

namespace {
bool validCommodity(int index, const std::vector<int64_t>& cargo) {
    return index >= 0 && index < wayfarerCommodityCount && size_t(index) < cargo.size();
}
}  // namespace

Error WayfarerShip::BuyCommodity(int index, int64_t qty, double unitPrice) {
    // A quantity of zero or less, or an unknown commodity, returns nullptr as success does, but
    // changes nothing.
    if (qty <= 0 || !validCommodity(index, Cargo)) return nullptr;
    if (CargoFree() < qty) return errWayfarerCargoFull;
    if (unitPrice * double(qty) > Credits) return errWayfarerInsufficientFunds;
    Credits -= unitPrice * double(qty);
    const int64_t old = Cargo[size_t(index)];
    // Average price weighted by quantity: 10 units at 20 plus 5 at 32 give (200 + 160) / 15 = 24.
    // CargoCostBasis is indexed without its own check and must be as long as Cargo.
    CargoCostBasis[size_t(index)] =
        (double(old) * CargoCostBasis[size_t(index)] + unitPrice * double(qty)) / double(old + qty);
    Cargo[size_t(index)] += qty;
    return nullptr;
}

Error WayfarerShip::SellCommodity(int index, int64_t qty, double unitPrice) {
    if (qty <= 0 || !validCommodity(index, Cargo)) return nullptr;
    if (Cargo[size_t(index)] < qty) return errWayfarerNoCargo;
    Cargo[size_t(index)] -= qty;
    Credits += double(qty) * unitPrice;
    // A partial sale keeps the average price; only an emptied slot resets it.
    if (Cargo[size_t(index)] == 0) CargoCostBasis[size_t(index)] = 0;
    return nullptr;
}

// The tank limit is not applied here, so the caller must pass no more than the free space. Repair
// expects the same regarding MaxHull.
Error WayfarerShip::Refuel(double amount, double pricePerUnit) {
    if (amount <= 0) return nullptr;
    const double cost = amount * pricePerUnit;
    if (cost > Credits) return errWayfarerInsufficientFunds;
    Credits -= cost;
    Fuel += amount;
    return nullptr;
}

Error WayfarerShip::Repair(int64_t amount, double pricePerPoint) {
    if (amount <= 0) return nullptr;
    const double cost = double(amount) * pricePerPoint;
    if (cost > Credits) return errWayfarerInsufficientFunds;
    Credits -= cost;
    Hull += amount;
    return nullptr;
}

Error WayfarerShip::BuyEquipment(WayfarerEquipment e) {
    if (HasEquipment(e)) return errWayfarerAlreadyOwned;
    const double cost = wayfarerEquipmentCost(e);
    if (cost > Credits) return errWayfarerInsufficientFunds;
    Credits -= cost;
    Equipment[e] = true;
    applyWayfarerEquipmentEffect(*this, e);
    return nullptr;
}

bool WayfarerShip::HasIllegalCargo() const {
    for (int i = 0; i < wayfarerCommodityCount && size_t(i) < Cargo.size(); ++i)
        if (WayfarerCommodities[i].Illegal && Cargo[size_t(i)] > 0) return true;
    return false;
}

// The returned loss uses base prices, not what the player paid: 4 units with a base price of 50
// count as 200. Credits are not touched.
double WayfarerShip::ConfiscateIllegalCargo() {
    double loss = 0;
    for (int i = 0; i < wayfarerCommodityCount && size_t(i) < Cargo.size(); ++i) {
        if (!WayfarerCommodities[i].Illegal || Cargo[size_t(i)] <= 0) continue;
        loss += double(Cargo[size_t(i)]) * WayfarerCommodities[i].BasePrice;
        Cargo[size_t(i)] = 0;
    }
    return loss;
}

Error WayfarerShip::JumpTo(WayfarerSystemID target) {
    if (target == CurrentSystem) return errWayfarerSameSystem;
    // Both systems are regenerated because the ship stores only identifiers. At 0.05 fuel per
    // light year, a distance of 40 needs 2 units.
    const double need = Distance(GenerateSystem(CurrentSystem), GenerateSystem(target)) * FuelPerLY;
    if (Fuel < need) return errWayfarerOutOfRange;
    Fuel -= need;
    if (Fuel < 0) Fuel = 0;
    CurrentSystem = target;
    Visited[target] = true;
    return nullptr;
}

Error WayfarerShip::GalacticJump(Rng& rng) {
    if (Fuel < 0.9 * FuelCapacity) return errWayfarerNeedFullTank;
    // Drawn only after the fuel check, so a refused jump does not advance the random generator.
    const int64_t index = rng.Intn(WayfarerSystemsPerGalaxy);
    // Galaxy 3 leads to (3 + 1) % 4 = 0. Adding the count and taking the remainder again keeps the
    // result in range even for a negative galaxy number.
    const int64_t galaxy = ((CurrentSystem.Galaxy + 1) % WayfarerGalaxyCount + WayfarerGalaxyCount) % WayfarerGalaxyCount;
    Fuel = 0;
    CurrentSystem = {galaxy, index};
    Visited[CurrentSystem] = true;
    return nullptr;
}

const char* WayfarerShip::PilotRating() const {
    const char* key = wayfarerRatingThresholds[0].Key;
    // With 30 kills the entries for 0, 4, 12 and 28 fit in turn, so the key for 28 remains.
    for (const auto& t : wayfarerRatingThresholds)
        if (t.Kills <= Kills) key = t.Key;
    return key;
}

}  // namespace kb
