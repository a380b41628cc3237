// A card-game screen (Vesk) with colours off (NO_COLOR) and with no styles at all (TERM=dumb):
// in the shared hand line the cursor card and the cards marked for a combination are found by
// attribute and in the plain text.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cards/card_screen.h"
#include "core/i18n.h"
#include "fixtures.h"
#include "support/color_mode.h"
#include "support/screen.h"
#include "vesk/tui.h"

namespace kb {
namespace {

using test::H;
using test::PlainLines;
using test::Press;
using test::ScopedColorMode;

// The hand is fixed by the table built in SetUp, so the expected strings don't depend on the seeds
// passed to the model. It holds four cards, K♣ 7♦ 7♥ 2♠, so cursor positions run from 0 to 3.
class VeskColorModes : public ::testing::Test {
protected:
    void SetUp() override {
        SetLanguage(LangRU);
        m = std::make_unique<VeskModel>(100, 5, 2, Rng(4), test::SeededShuffler(4));
        GameState g = test::Table({"Kc 7d 7h 2s", "Kd", "Kh", "Ks"}, "3c", "Ah");
        const char* names[] = {"Вы", "Ворон", "Гоблин", "Ильмо"};
        for (size_t i = 0; i < g.Players.size(); ++i) g.Players[i].Name = names[i];
        g.Players[0].IsHuman = true;
        // The assignment to mutableGame() replaces the whole state the model dealt, so the
        // shuffler has to be set on g before the copy.
        g.shuffler = test::SeededShuffler(9);
        g.Phase = Phase::PhaseAction;
        m->mutableGame() = g;
    }
    void TearDown() override { SetLanguage(LangRU); }

    // The line under "Ваша рука:".
    std::string handLine() const {
        const auto lines = PlainLines(*m);
        // Stopping one line early keeps lines[i + 1] in range when the label is the last line of
        // the screen.
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == "Ваша рука:") return lines[i + 1];
        // A fatal ASSERT can't be used in a function that returns a value, so the failure is
        // recorded and the empty string lets the caller's comparison fail too.
        ADD_FAILURE() << "no hand line";
        return "";
    }
    std::unique_ptr<VeskModel> m;
};

// Each card owns one column on either side, blank when plain, [ ] for the cursor, < > for a mark
// and { } for both. Neighbouring slots are joined without a separator, hence the trailing blank
// after 2♠.
TEST_F(VeskColorModes, NoStylesPutTheCursorCardBetweenBrackets) {
    ScopedColorMode mode(ColorMode::None);
    EXPECT_EQ(m->View().find('\x1b'), std::string::npos);
    EXPECT_EQ(handLine(), "[K♣] 7♦  7♥  2♠ ");
    Press(*m, {"l", "l", "l", " "});  // mark 2♠ under the cursor
    ASSERT_EQ(m->staged(), H("2s"));
    EXPECT_EQ(handLine(), " K♣  7♦  7♥ {2♠}") << "the cursor on a marked card";
    Press(*m, {"h", " ", "h"});  // mark 7♥ too, the cursor on 7♦
    EXPECT_EQ(handLine(), " K♣ [7♦]<7♥><2♠>");
    Press(*m, "h");
    EXPECT_EQ(handLine(), "[K♣] 7♦ <7♥><2♠>") << "nothing shifts as the cursor moves";
}

TEST_F(VeskColorModes, ColoursOffShowCursorAndMarksByAttribute) {
    ScopedColorMode mode(ColorMode::NoColor);
    // Three steps right reach 2♠, the space marks it, and one step left leaves the cursor on 7♥,
    // so cursor and mark sit on different cards.
    Press(*m, {"l", "l", "l", " ", "h"});
    const std::string v = m->View();
    // This is the prefix of a 256-colour foreground sequence. Bold, underline and reverse don't
    // contain it and may still appear.
    EXPECT_EQ(v.find("38;5;"), std::string::npos);
    EXPECT_NE(v.find(std::string(test::sgrBoldReverse) + "7♥\x1b[0m"), std::string::npos) << "the cursor";
    EXPECT_NE(v.find(std::string(test::sgrBoldUnderline) + "2♠\x1b[0m"), std::string::npos) << "the mark";
    EXPECT_EQ(handLine(), "K♣ 7♦ 7♥ 2♠") << "the usual line while attributes show";
    Press(*m, {"l"});
    EXPECT_NE(m->View().find(std::string(test::sgrBoldUnderlineReverse) + "2♠\x1b[0m"), std::string::npos)
        << "the cursor on a marked card shows both";
}

// Calls the shared renderer without a model, with the mark fixed on index 2, so moving the cursor
// from 0 to 2 shows a mark alone and then both together.
TEST(CardScreenColorModes, HandLineInEachMode) {
    const Hand hand = H("Ah 10s 3d");
    auto marked = [](int i) { return i == 2; };
    {
        ScopedColorMode mode(ColorMode::None);
        EXPECT_EQ(renderHandWithCursor(hand, 0, marked), "[A♥] 10♠ <3♦>");
        EXPECT_EQ(renderHandWithCursor(hand, 2, marked), " A♥  10♠ {3♦}");
        EXPECT_EQ(renderCards(hand), "A♥ 10♠ 3♦") << "a hand without a cursor is as it was";
    }
    {
        ScopedColorMode mode(ColorMode::NoColor);
        EXPECT_EQ(renderHandWithCursor(hand, 1, marked),
                  "A♥ " + std::string(test::sgrBoldReverse) + "10♠\x1b[0m " + test::sgrBoldUnderline + "3♦\x1b[0m");
    }
    // The scoped modes must have put the full mode back by now, or later tests in the same process
    // would render differently.
    EXPECT_EQ(GetColorMode(), ColorMode::Full);
}

}  // namespace
}  // namespace kb
