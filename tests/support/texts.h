#pragma once
// Checks on the bilingual text table shared by the games' tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/i18n.h"

namespace kb::test {

// Each key is in the table with a Russian and an English text, and the two differ.
inline void ExpectBothLanguages(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        auto it = translations().find(key);
        ASSERT_NE(it, translations().end()) << key;
        EXPECT_FALSE(it->second.ru.empty()) << key;
        EXPECT_FALSE(it->second.en.empty()) << key;
        EXPECT_NE(it->second.ru, it->second.en) << key;
    }
}

}  // namespace kb::test
