/*
 * Gathers the text keys of the game, from fixed names, definition tables, dip outcomes and errors,
 * and looks each up in the translation table.
 */
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/i18n.h"
#include "corpsestarch/corpsestarch_game.h"
#include "corpsestarch/corpsestarch_save.h"
#include "tui/text.h"

namespace kb {
namespace {

TEST(CorpseStarchTexts, EveryKeyHasBothLanguages) {
    std::vector<std::string> keys = {"corpsestarch.title", "corpsestarch.hint", "corpsestarch.log.title",
                                     "corpsestarch.log.mission_done", "corpsestarch.msg.welcome_back"};
    for (const auto& d : corpseStarchServitorDefs) keys.push_back(d.NameKey);
    for (const auto& d : corpseStarchMissionDefs) keys.push_back(d.NameKey);
    // Casts 0 to 3 to walk through the dip outcomes.
    for (int o = 0; o < 4; ++o) keys.push_back(corpseStarchDipKey(CorpseStarchDipOutcome(o)));
    for (Error e : {ErrCorpseStarchNoConfigDir, ErrCorpseStarchUnreadable, ErrCorpseStarchDamaged,
                    ErrCorpseStarchWriteFailed})
        keys.push_back(e);
    for (const auto& k : keys) {
        auto it = translations().find(k);
        // Stops here on a missing key, as the iterator must not be dereferenced.
        ASSERT_NE(it, translations().end()) << k;
        EXPECT_FALSE(it->second.en.empty()) << k;
        // Equal texts would mean an untranslated copy.
        EXPECT_NE(it->second.ru, it->second.en) << k;
    }
}

}  // namespace
}  // namespace kb
