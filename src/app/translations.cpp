// The assembled translation table: the shell's texts, the common ones and each game's own.
// The shell is the one place that knows every game, so the table is put together here.
#include "app/translations.h"

#include <iterator>
#include <unordered_map>

namespace kb {

namespace {
// Plain constant data, so it exists before any code runs. A key may appear in several games'
// files (a shared error sentence); its rows then agree, so their order never matters.
const textRow allRows[] = {
#include "app/texts/shell.inc"
#include "core/common_texts.inc"
#include "vesk/texts.inc"
#include "durak/durak_texts.inc"
#include "blackjack/blackjack_texts.inc"
#include "oneohone/oneohone_texts.inc"
#include "thousand/thousand_texts.inc"
#include "klondike/klondike_texts.inc"
#include "checkers/checkers_texts.inc"
#include "chess/chess_texts.inc"
#include "corpsestarch/corpsestarch_texts.inc"
#include "go/go_texts.inc"
#include "minesweeper/minesweeper_texts.inc"
#include "wayfarer/wayfarer_texts.inc"
};
}  // namespace

std::span<const textRow> textRows() { return allRows; }

const translationTable& translations() {
    // Built on first use, never destroyed: no order hazard at start-up or at exit.
    static const auto* table = [] {
        auto* t = new translationTable();
        t->reserve(std::size(allRows));
        for (const textRow& r : allRows) (*t)[r.key] = translationEntry{r.ru, r.en};
        return t;
    }();
    return *table;
}

}  // namespace kb
