#pragma once
// A fixture for tests that run the whole career: its own save directory per test, removed
// afterwards, a seeded generator and English texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/i18n.h"
#include "wayfarer/wayfarer_save.h"
#include "wayfarer/wayfarer_tui.h"

namespace kb::test {

class WayfarerDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLanguage(LangEN);
        char tmpl[] = "/tmp/wayfarer_test_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = wayfarerSavePathIn(dir_);
    }
    void TearDown() override {
        SetLanguage(LangRU);
        std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<WayfarerModel> model(uint64_t seed = 1) {
        return std::make_unique<WayfarerModel>(wayfarerOptions{path_, seed});
    }
    void writeSave(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
        std::ofstream(path_) << text;
    }
    std::string dir_, path_;
};

}  // namespace kb::test
