/*
 * Holds a game together with the pile chosen as the source of the next move. Keys arrive through
 * Update and change both, while View and the render methods only read them. Callers outside see
 * the game and the selection read-only.
 */
#pragma once
// The Klondike screen: a move is two keys, a source pile and then a destination.
#include <memory>
#include <string>

#include "core/game_screen.h"
#include "klondike/klondike_game.h"

namespace kb {

using klondikePileRef = int;  // 0..6 a column
// Both special values lie below 0, so neither can be mistaken for a column index.
inline constexpr klondikePileRef klondikeWasteRef = -1;
inline constexpr klondikePileRef klondikeNoSelection = -2;

class KlondikeModel : public GameScreen {
public:
    explicit KlondikeModel(KlondikeGameState game);

    Cmd Init() override { return Cmd::None(); }
    Cmd Update(const Msg& msg) override;
    std::string View() const override;

    const KlondikeGameState& game() const { return game_; }
    klondikePileRef selected() const { return selected_; }

private:
    void handleKey(const std::string& key);
    void pileKey(klondikePileRef ref);
    void foundationKey();
    void afterMove(Error err, const char* successKey);
    bool pileHasMovableCard(klondikePileRef ref) const;
    void clearSelection() { selected_ = klondikeNoSelection; }

    std::string renderFoundations() const;
    std::string renderStockWaste() const;
    std::string renderTableau() const;
    TextBoard tableauBoard() const;

    KlondikeGameState game_;
    // Either klondikeNoSelection or a pile that had a movable card when it was picked; a
    // successful move, undo or new deal resets it.
    klondikePileRef selected_ = klondikeNoSelection;
};

std::unique_ptr<KlondikeModel> NewKlondikeModel();

}  // namespace kb
