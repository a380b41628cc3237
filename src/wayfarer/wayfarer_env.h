#pragma once
// The galaxy seed, read once at start-up from an optional .env file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kb {

// 0 unless a .env file sets it.
extern uint64_t wayfarerGalaxySeed;

// The executable's directory, then the working directory (each left out when unknown).
std::vector<std::string> wayfarerEnvSearchDirs();
// The seed a .env file yields, if any.
std::optional<uint64_t> readWayfarerSeedFromEnvFile(const std::string& path);
// Parses an optionally signed decimal 64-bit integer; the whole text must be the number.
std::optional<int64_t> parseSeedValue(const std::string& text);
// Sets wayfarerGalaxySeed from the first directory whose .env yields a seed.
void loadWayfarerGalaxySeed();

}  // namespace kb
