/*
 * Hands each test a save path whose parent directory does not exist until write() or a save
 * creates it.
 */
#pragma once
// A fresh temporary directory per test, removed afterwards; saves never touch the home directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace kb::test {

class CorpseStarchDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kbcs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so tmpl holds the real name only after this call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "kestrelbox" / "corpsestarch_save.json").string();
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
        std::ofstream(path_, std::ios::binary) << text;
    }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir_;
    std::string path_;
};

}  // namespace kb::test
