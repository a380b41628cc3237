#pragma once
// The commodity table and the market's price rule.
#include <cstdint>

#include "base/random.h"
#include "wayfarer/wayfarer_galaxy.h"

namespace kb {

struct WayfarerCommodity {
    const char* Key;
    double BasePrice;
    double IndustrialBias;
    double WealthBias;
    bool Illegal;
};

inline constexpr int wayfarerCommodityCount = 10;
extern const WayfarerCommodity WayfarerCommodities[wayfarerCommodityCount];

// The system's base price with fresh ±15 % noise; never below 1.
double CommodityPrice(int index, const WayfarerSystem& system, Rng& rng);
double SellPrice(double buyPrice);

}  // namespace kb
