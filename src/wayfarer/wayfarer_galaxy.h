#pragma once
// The galaxies: every system is regenerated on demand from its identifier and the seed.
#include <cstdint>
#include <string>
#include <vector>

namespace kb {

inline constexpr int64_t WayfarerGalaxyCount = 4;
inline constexpr int64_t WayfarerSystemsPerGalaxy = 128;
inline constexpr int wayfarerGovernmentCount = 7;

struct WayfarerSystemID {
    int64_t Galaxy = 0;
    int64_t Index = 0;

    std::string MarshalText() const;
    // Reads "galaxy:index"; false (and no change) when the text has another form.
    bool UnmarshalText(const std::string& text);
    bool operator==(const WayfarerSystemID&) const = default;
    // By text, the order of the save file's map keys.
    bool operator<(const WayfarerSystemID& o) const { return MarshalText() < o.MarshalText(); }
};

inline constexpr WayfarerSystemID wayfarerStartSystem{0, 0};

enum WayfarerGovernment : int {
    GovAnarchy = 0,
    GovFeudal = 1,
    GovDictatorship = 2,
    GovCommunist = 3,
    GovConfederacy = 4,
    GovDemocracy = 5,
    GovCorporateState = 6,
};

extern const char* const wayfarerGovernmentNameKeys[wayfarerGovernmentCount];
extern const double wayfarerGovernmentDangerFactor[wayfarerGovernmentCount];
extern const char* const wayfarerNameSyllables[30];

struct WayfarerSystem {
    WayfarerSystemID ID;
    std::string Name;
    WayfarerGovernment Government = GovAnarchy;
    int64_t TechLevel = 0;
    double Industrial = 0;
    double Wealth = 0;
    double X = 0;
    double Y = 0;
};

// The generator behind the galaxy. Fixed for good: saves keep only identifiers, so the same
// seed must give the same draws in every build and on every standard library.
class wayfarerGalaxyGen {
public:
    explicit wayfarerGalaxyGen(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform integer in [0, n), n > 0.
    int64_t Intn(int64_t n);
    // Uniform double in [0, 1).
    double Float64();

private:
    uint64_t state_;
};

uint64_t systemSeed(WayfarerSystemID id);
std::string generateSystemName(wayfarerGalaxyGen& gen);
WayfarerSystem GenerateSystem(WayfarerSystemID id);
double DangerFactor(const WayfarerSystem& s);
double Distance(const WayfarerSystem& a, const WayfarerSystem& b);
// Systems of the same galaxy within maxRange light years, nearest first, at most 9.
std::vector<WayfarerSystemID> wayfarerNearbySystems(WayfarerSystemID current, double maxRange);

}  // namespace kb
