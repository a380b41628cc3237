/*
 * Checks how the galaxy seed is read from an env file: which lines count, which values parse, and
 * which paths are refused. The fixture writes small files into a scratch directory and passes
 * their paths to the reader, which answers with a seed or nullopt. Separate tests cover the list
 * of directories to search and the number parser on its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "wayfarer/wayfarer_env.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class EnvFile : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // array and not a string literal.
        char tmpl[] = "/tmp/kbenvXXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& body, const std::string& name = ".env") {
        // The temporary stream closes at the end of this statement, so the body is on disk before
        // the path is returned. Binary mode keeps CR LF as written. Writing the same name again
        // replaces the old content.
        std::ofstream(dir / name, std::ios::binary) << body;
        return (dir / name).string();
    }
};

struct SeedCase {
    const char* name;
    std::string body;
    // nullopt means that no seed was found. A negative seed is held as its unsigned 64-bit image,
    // so -7 is 2^64 - 7.
    std::optional<uint64_t> expected;
};

TEST_F(EnvFile, ReadsTheSeedLine) {
    // Lines without '=' or with another key are skipped, but a malformed value stops the search:
    // after "12abc" the valid 5 on the next line is not used. The range is that of a signed 64-bit
    // number, so 9223372036854775808 is refused although it would fit uint64_t.
    const std::vector<SeedCase> cases = {
        {"plain", "WAYFARER_GALAXY_SEED=42\n", 42},
        {"blanks and double quotes", "  WAYFARER_GALAXY_SEED  =  \"42\"  \n", 42},
        {"single quotes, negative", "WAYFARER_GALAXY_SEED='-7'\n", uint64_t(-7)},
        {"CR LF", "WAYFARER_GALAXY_SEED=5\r\n", 5},
        {"no final newline", "WAYFARER_GALAXY_SEED=9", 9},
        {"plus sign", "WAYFARER_GALAXY_SEED=+3\n", 3},
        {"comment, no '=', other key skipped", "# WAYFARER_GALAXY_SEED=1\nWAYFARER_GALAXY_SEED\nOTHER=2\nWAYFARER_GALAXY_SEED=8\n", 8},
        {"export prefix is another key", "export WAYFARER_GALAXY_SEED=4\n", std::nullopt},
        {"key is case-sensitive", "wayfarer_galaxy_seed=4\n", std::nullopt},
        {"malformed value ends the file", "WAYFARER_GALAXY_SEED=12abc\nWAYFARER_GALAXY_SEED=5\n", std::nullopt},
        {"empty value", "WAYFARER_GALAXY_SEED=\n", std::nullopt},
        {"sign only", "WAYFARER_GALAXY_SEED=-\n", std::nullopt},
        {"out of range", "WAYFARER_GALAXY_SEED=9223372036854775808\n", std::nullopt},
        {"largest", "WAYFARER_GALAXY_SEED=9223372036854775807\n", uint64_t(INT64_MAX)},
        {"smallest", "WAYFARER_GALAXY_SEED=-9223372036854775808\n", uint64_t(INT64_MIN)},
        {"inner blank", "WAYFARER_GALAXY_SEED=1 2\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"first value wins", "WAYFARER_GALAXY_SEED=1\nWAYFARER_GALAXY_SEED=2\n", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(readWayfarerSeedFromEnvFile(write(c.body)), c.expected) << c.name;
}

TEST_F(EnvFile, ALineOverSixtyFourKiBEndsTheReading) {
    // The limit counts the characters before the newline: 65536 pass and the seed on the next line
    // is found, while 65537 end the reading before it.
    std::string longLine(64 * 1024 + 1, 'x');
    EXPECT_EQ(readWayfarerSeedFromEnvFile(write(longLine + "\nWAYFARER_GALAXY_SEED=3\n")), std::nullopt);
    std::string fits(64 * 1024, 'x');
    EXPECT_EQ(readWayfarerSeedFromEnvFile(write(fits + "\nWAYFARER_GALAXY_SEED=3\n")), 3u);
}

TEST_F(EnvFile, MissingFileDirectoryAndFifoYieldNothingWithoutBlocking) {
    EXPECT_EQ(readWayfarerSeedFromEnvFile((dir / "absent").string()), std::nullopt);
    fs::create_directory(dir / "sub");
    EXPECT_EQ(readWayfarerSeedFromEnvFile((dir / "sub").string()), std::nullopt);
    // An ordinary open of a FIFO for reading waits for a writer, and /dev/zero never delivers a
    // newline or an end, so a plain reader would hang on either.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(readWayfarerSeedFromEnvFile((dir / "fifo").string()), std::nullopt);
    EXPECT_EQ(readWayfarerSeedFromEnvFile("/dev/zero"), std::nullopt);
}

TEST(EnvSearch, ExecutableDirectoryComesBeforeTheWorkingDirectory) {
    auto dirs = wayfarerEnvSearchDirs();
    ASSERT_EQ(dirs.size(), 2u);
    // /proc/self/exe is the Linux link to the running binary, here the test program itself.
    EXPECT_EQ(dirs[0], fs::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_EQ(dirs[1], fs::current_path().string());
}

TEST(SeedValue, StrictParse) {
    EXPECT_EQ(parseSeedValue("0"), 0);
    EXPECT_EQ(parseSeedValue("-0"), 0);
    EXPECT_EQ(parseSeedValue("007"), 7);
    // The file reader accepts blanks around a value, but the parser itself refuses them. It takes
    // decimal digits with at most one sign, and leading zeros are allowed.
    EXPECT_EQ(parseSeedValue(" 7"), std::nullopt);
    EXPECT_EQ(parseSeedValue("0x10"), std::nullopt);
    EXPECT_EQ(parseSeedValue("++1"), std::nullopt);
}

}  // namespace
}  // namespace kb
