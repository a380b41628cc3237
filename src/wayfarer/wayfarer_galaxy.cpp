/*
 * Builds star systems purely from an identifier and the galaxy seed, storing none of them. The two
 * are mixed into a seed for a private generator, whose draws then fill in the name, government and
 * other traits in a fixed order. Neighbour search regenerates the whole galaxy each time and
 * measures distances from the current system.
 */
#include "wayfarer/wayfarer_galaxy.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "wayfarer/wayfarer_env.h"

namespace kb {

const char* const wayfarerGovernmentNameKeys[wayfarerGovernmentCount] = {
    "wf.gov.anarchy",   "wf.gov.feudal",    "wf.gov.dictatorship", "wf.gov.communist",
    "wf.gov.confederacy", "wf.gov.democracy", "wf.gov.corporate",
};

// Indexed by WayfarerGovernment, like the name keys above, so both tables must keep the enum's
// order.
const double wayfarerGovernmentDangerFactor[wayfarerGovernmentCount] = {2.2, 1.5, 1.3, 1.1, 0.9, 0.8, 0.6};

// Names are drawn by position, so reordering or replacing entries renames existing systems.
const char* const wayfarerNameSyllables[30] = {
    "di", "so", "lav", "en",  "ra", "or", "bi",  "lei", "ce", "ta", "zon", "quen", "ve", "usu", "phi",
    "gal", "ari", "nex", "tor", "eth", "in", "us", "on", "ax", "yr", "ul", "im", "os", "an", "el",
};

std::string WayfarerSystemID::MarshalText() const {
    return std::to_string(Galaxy) + ":" + std::to_string(Index);
}

bool WayfarerSystemID::UnmarshalText(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    auto parse = [](const char* b, const char* e, int64_t& out) {
        if (b == e) return false;
        // from_chars takes no leading plus, so one is skipped here. Requiring p == e rejects
        // trailing text, such as the second colon in "1:2:3".
        auto [p, ec] = std::from_chars(*b == '+' ? b + 1 : b, e, out);
        return ec == std::errc() && p == e;
    };
    // Both parts go into locals first, so a bad index cannot leave a half-changed identifier.
    // Ranges are not checked: "9:500" is accepted.
    int64_t g = 0, i = 0;
    const char* s = text.data();
    if (!parse(s, s + colon, g) || !parse(s + colon + 1, s + text.size(), i)) return false;
    Galaxy = g;
    Index = i;
    return true;
}

// SplitMix64: one addition and the finaliser per draw.
uint64_t wayfarerGalaxyGen::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int64_t wayfarerGalaxyGen::Intn(int64_t n) {
    if (n <= 0) return 0;
    // Keeps the high 64 bits of the 128-bit product, which scales the draw to [0, n) without a
    // division. A draw of 2^63 with n = 30 gives 15.
    return int64_t((unsigned __int128)Next() * uint64_t(n) >> 64);
}

// Uses the top 53 bits, as many as a double holds exactly, so the result never rounds up to 1.
double wayfarerGalaxyGen::Float64() { return double(Next() >> 11) * 0x1.0p-53; }

uint64_t systemSeed(WayfarerSystemID id) {
    // The galaxy multiplier far exceeds the 128 indices, so no two valid identifiers share a sum,
    // and the mixing below keeps different sums different.
    uint64_t x = uint64_t(id.Index) + uint64_t(id.Galaxy) * 1000003ull + wayfarerGalaxySeed + 0x9E3779B97F4A7C15ull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

std::string generateSystemName(wayfarerGalaxyGen& gen) {
    // Two or three syllables, so the name uses three or four draws and everything drawn after it
    // depends on that count.
    const int64_t count = 2 + gen.Intn(2);
    std::string name;
    for (int64_t i = 0; i < count; ++i) name += wayfarerNameSyllables[gen.Intn(30)];
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = char(name[0] - 'a' + 'A');
    return name;
}

WayfarerSystem GenerateSystem(WayfarerSystemID id) {
    wayfarerGalaxyGen gen(systemSeed(id));
    WayfarerSystem s;
    s.ID = id;
    // The order of these draws is part of the galaxy: inserting, removing or swapping one changes
    // the systems behind existing saves.
    s.Name = generateSystemName(gen);
    s.Government = WayfarerGovernment(gen.Intn(wayfarerGovernmentCount));
    s.TechLevel = gen.Intn(16);
    s.Industrial = gen.Float64();
    s.Wealth = gen.Float64();
    s.X = gen.Float64() * 500;
    s.Y = gen.Float64() * 500;
    return s;
}

double DangerFactor(const WayfarerSystem& s) {
    const int g = int(s.Government);
    return g >= 0 && g < wayfarerGovernmentCount ? wayfarerGovernmentDangerFactor[g] : 1.0;
}

double Distance(const WayfarerSystem& a, const WayfarerSystem& b) {
    return std::sqrt((a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y));
}

std::vector<WayfarerSystemID> wayfarerNearbySystems(WayfarerSystemID current, double maxRange) {
    const WayfarerSystem here = GenerateSystem(current);
    std::vector<std::pair<double, WayfarerSystemID>> kept;
    for (int64_t i = 0; i < WayfarerSystemsPerGalaxy; ++i) {
        const WayfarerSystemID id{current.Galaxy, i};
        if (id == current) continue;
        const double d = Distance(here, GenerateSystem(id));
        if (d <= maxRange) kept.push_back({d, id});
    }
    // Stable, so systems at equal distance stay in index order and the list is the same on every
    // call.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Cut only after sorting, so the nine kept are the nearest ones.
    if (kept.size() > 9) kept.resize(9);
    std::vector<WayfarerSystemID> out;
    for (const auto& k : kept) out.push_back(k.second);
    return out;
}

}  // namespace kb
