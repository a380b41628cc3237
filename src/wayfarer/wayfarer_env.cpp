/*
 * Finds the galaxy seed by trying the .env file in each search directory until one yields a valid
 * number. Each file is read line by line up to the first line with the seed key, whose value is
 * trimmed, unquoted and parsed strictly. Loading has to come before any system is generated,
 * because the seed enters every system's own seed and a later change would give a different
 * galaxy.
 */
#include "wayfarer/wayfarer_env.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kb {

uint64_t wayfarerGalaxySeed = 0;

namespace {

// Bounds the memory one line can take. A longer line ends the reading of its file, so a key
// further down is not reached.
constexpr size_t maxLine = 64 * 1024;
constexpr const char* seedKey = "WAYFARER_GALAXY_SEED";

std::string trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// Strips any run of either quote character from both ends without pairing them. Blanks inside the
// quotes stay, so a value of "42" parses but " 42 " is rejected.
std::string stripQuotes(std::string s) {
    auto isQuote = [](char c) { return c == '"' || c == '\''; };
    size_t b = 0, e = s.size();
    while (b < e && isQuote(s[b])) ++b;
    while (e > b && isQuote(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Reads the next line (without its LF / CR LF). False at end of file or when a line is too long.
enum class LineResult { Ok, End, TooLong };

LineResult readLine(FILE* f, std::string& line) {
    line.clear();
    int c;
    // Tells an empty line from the end of the file, and lets a last line without a line feed still
    // count.
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() >= maxLine) return LineResult::TooLong;
        line.push_back(char(c));
    }
    if (!any) return LineResult::End;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineResult::Ok;
}

}  // namespace

std::optional<int64_t> parseSeedValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    bool neg = false;
    if (text[0] == '+' || text[0] == '-') {
        neg = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    uint64_t mag = 0;
    // The negative range reaches one further than the positive one, so the magnitude is kept
    // unsigned and checked against its own limit.
    const uint64_t limit = neg ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        uint64_t d = uint64_t(c - '0');
        // Tested before multiplying, so mag cannot wrap. At 922337203685477580 a further digit 7
        // just fits a positive value, while 8 is refused.
        if (mag > (limit - d) / 10) return std::nullopt;  // out of range
        mag = mag * 10 + d;
    }
    // The magnitude of INT64_MIN has no positive int64_t counterpart to negate, so it is returned
    // directly.
    if (neg) return mag == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(mag);
    return int64_t(mag);
}

std::optional<uint64_t> readWayfarerSeedFromEnvFile(const std::string& path) {
    // Only a regular file: a FIFO or a device named .env must never block or flood start-up.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the answer is about the very file that
    // will be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // From here the stream owns the descriptor and fclose releases both; only if fdopen fails must
    // it be closed by hand.
    FILE* f = ::fdopen(fd, "r");
    if (!f) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<uint64_t> result;
    std::string raw;
    while (readLine(f, raw) == LineResult::Ok) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (trim(line.substr(0, eq)) != seedKey) continue;
        auto value = parseSeedValue(stripQuotes(trim(line.substr(eq + 1))));
        if (value) result = uint64_t(*value);  // negative values keep their bit pattern
        break;  // a malformed value ends this file's reading
    }
    std::fclose(f);
    return result;
}

std::vector<std::string> wayfarerEnvSearchDirs() {
    std::vector<std::string> dirs;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) dirs.push_back(exe.parent_path().string());
    auto cwd = std::filesystem::current_path(ec);
    if (!ec) dirs.push_back(cwd.string());
    return dirs;
}

void loadWayfarerGalaxySeed() {
    for (const auto& dir : wayfarerEnvSearchDirs()) {
        // Tests whether a seed was found, not its value: an explicit 0 also ends the search.
        if (auto seed = readWayfarerSeedFromEnvFile(dir + "/.env")) {
            wayfarerGalaxySeed = *seed;
            return;
        }
    }
}

}  // namespace kb
