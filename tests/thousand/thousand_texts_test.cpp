/*
 * Checks the translation table entries that the Thousand game relies on. An error value doubles as
 * its own lookup key and Russian text, so a reworded error without a matching entry fails here.
 */
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <gtest/gtest.h>

#include "thousand/thousand_game.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {
namespace {

TEST(ThousandTexts, EveryErrorHasAnEnglishTranslation) {
    for (Error e : {ErrThousandWrongPhase, ErrThousandBidTooLow, ErrThousandBidTooHigh, ErrThousandMustBid,
                    ErrThousandAlreadyDiscarded, ErrThousandCardNotInHand, ErrThousandInvalidFollow}) {
        auto it = translations().find(e);
        ASSERT_NE(it, translations().end()) << e;
        EXPECT_EQ(it->second.ru, e);
        EXPECT_NE(it->second.en, e);
    }
}

TEST(ThousandTexts, ScreenKeysExistInBothLanguages) {
    int found = 0;
    for (const auto& [key, entry] : translations()) {
        if (key.rfind("thousand.", 0) != 0) continue;
        ++found;
        EXPECT_FALSE(entry.ru.empty()) << key;
        EXPECT_FALSE(entry.en.empty()) << key;
    }
    // Pins the number of "thousand." keys, so adding or removing one means changing this count
    // too.
    EXPECT_EQ(found, 45);
}

}  // namespace
}  // namespace kb
