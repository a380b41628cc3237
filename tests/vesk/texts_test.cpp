/*
 * Looks up the Vesk errors and keys in the translation table, so that a text added without its
 * translation is noticed.
 */
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <gtest/gtest.h>

#include "core/i18n.h"
#include "vesk/game.h"

namespace kb {
namespace {

TEST(VeskTexts, EveryErrorHasAnEnglishTranslation) {
    const Error errors[] = {ErrWrongPhase,    ErrDeckExhausted,  ErrInvalidMeld,      ErrCardNotInHand, ErrMeldNotFound,
                            ErrCannotExtend, ErrVeskNotAllowed, ErrDiscardPileEmpty, ErrBadSeatCount};
    for (Error e : errors) {
        auto it = translations().find(e);
        ASSERT_NE(it, translations().end()) << e;
        // An error is its own key, and that key is the Russian text.
        EXPECT_EQ(it->second.ru, e);
        EXPECT_NE(it->second.en, e);
    }
    SetLanguage(LangEN);
    EXPECT_EQ(T(ErrBadSeatCount), "Vesk is played by 2 to 10 players");
    SetLanguage(LangRU);
}

TEST(VeskTexts, FamilyIsComplete) {
    int rows = 0;
    for (const auto& [key, entry] : translations())
        if (key.rfind("vesk.", 0) == 0) ++rows;
    // An exact count: adding or removing a "vesk." key means changing this number as well.
    EXPECT_EQ(rows, 51);
}

}  // namespace
}  // namespace kb
