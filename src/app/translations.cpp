#include "app/i18n.h"

#include <utility>

namespace kb {

namespace {
struct Row {
    const char* key;
    const char* ru;
    const char* en;
};

// One file of rows per owner; a later row with the same key replaces an earlier one.
const Row kRows[] = {
#include "app/texts/shell.inc"
#include "app/texts/common.inc"
#include "app/texts/vesk.inc"
#include "app/texts/durak.inc"
#include "app/texts/blackjack.inc"
#include "app/texts/oneohone.inc"
#include "app/texts/thousand.inc"
#include "app/texts/klondike.inc"
#include "app/texts/checkers.inc"
#include "app/texts/chess.inc"
#include "app/texts/corpsestarch.inc"
#include "app/texts/go.inc"
#include "app/texts/minesweeper.inc"
#include "app/texts/wayfarer.inc"
};
}  // namespace

const translationTable& translations() {
    static const auto* table = [] {
        auto* t = new translationTable();
        for (const Row& r : kRows) (*t)[r.key] = translationEntry{r.ru, r.en};
        return t;
    }();
    return *table;
}

}  // namespace kb
