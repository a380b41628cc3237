/*
 * Derives a market price from the commodity's base price, the system's character and one random
 * draw per call, so repeated calls differ.
 */
#include "wayfarer/wayfarer_economy.h"

namespace kb {

const WayfarerCommodity WayfarerCommodities[wayfarerCommodityCount] = {
    {"commodity.food", 12, -0.5, 0, false},
    {"commodity.textiles", 18, -0.3, -0.1, false},
    {"commodity.machinery", 65, 0.6, 0.1, false},
    {"commodity.computers", 140, 0.5, 0.3, false},
    {"commodity.luxuries", 220, 0, -0.6, false},
    {"commodity.medicine", 90, 0.2, 0.2, false},
    {"commodity.minerals", 35, 0.4, 0, false},
    {"commodity.rare_metals", 310, 0.3, 0.4, false},
    {"commodity.contraband", 260, 0, -0.4, true},
    {"commodity.firearms", 180, 0.3, 0, true},
};

double CommodityPrice(int index, const WayfarerSystem& system, Rng& rng) {
    if (index < 0 || index >= wayfarerCommodityCount) return 1;
    const WayfarerCommodity& c = WayfarerCommodities[index];
    // Industrial and Wealth are mapped from 0..1 to -1..1, so 0.5 is neutral and a positive bias
    // lowers the price where the value is high. Food (12, bias -0.5) costs 15 at Industrial 1 and
    // 9 at 0, before noise.
    const double base = c.BasePrice * (1 - (2 * system.Industrial - 1) * c.IndustrialBias * 0.5) *
                        (1 - (2 * system.Wealth - 1) * c.WealthBias * 0.5);
    const double noise = 1 + 0.15 * (2 * rng.Float64() - 1);
    const double price = base * noise;
    return price < 1 ? 1 : price;
}

double SellPrice(double buyPrice) { return 0.9 * buyPrice; }

}  // namespace kb
