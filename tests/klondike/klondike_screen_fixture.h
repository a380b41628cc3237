#pragma once
// One small position the screen tests share, and their fixture: English texts, that
// position loaded.
#include <array>

#include <gtest/gtest.h>

#include "core/i18n.h"
#include "klondike/klondike_tui.h"
#include "klondike_fixture.h"

namespace kb::test {

// Face-down cards, a run to move, an empty column, a stock and a waste card.
inline KlondikeGameState ScreenBoard() {
    KlondikeGameState g;
    g.Tableau[0] = Col("#5h Ks Qh Jc");
    g.Tableau[1] = Col("#2c");
    g.Tableau[2] = Col("Qd");
    g.Tableau[4] = Col("9s");
    g.Tableau[5] = Col("#3c 2h Ac");
    g.Tableau[6] = Col("10d");
    g.Stock = H("4c 5d");
    g.Waste = H("8h");
    g.Moves = 3;
    return g;
}

class KlondikeScreenTest : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangEN); }
    void TearDown() override { SetLanguage(LangRU); }
    KlondikeModel m{ScreenBoard()};
};

}  // namespace kb::test
