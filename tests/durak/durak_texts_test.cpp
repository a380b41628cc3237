/*
 * Checks that six Durak errors, whose Russian text is also their lookup key, have a translation
 * entry that repeats that text in Russian and differs from it in English.
 */
#include <unordered_map>
#include <utility>

#include <gtest/gtest.h>

#include "durak/durak_game.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {
namespace {

TEST(DurakTexts, EveryErrorHasAnEnglishTranslation) {
    for (Error e : {ErrDurakWrongPhase, ErrDurakCardNotInHand, ErrDurakInvalidThrowIn, ErrDurakInvalidDefend,
                    ErrDurakNothingToDefend, ErrDurakEmptyTable}) {
        auto it = translations().find(e);
        ASSERT_NE(it, translations().end()) << e;
        EXPECT_EQ(it->second.ru, e);
        EXPECT_NE(it->second.en, e);
    }
}

}  // namespace
}  // namespace kb
