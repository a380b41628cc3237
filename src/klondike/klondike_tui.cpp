/*
 * Turns key presses into calls on the game state and draws the result. Update passes game keys to
 * handleKey, which either acts at once or goes through pileKey and foundationKey; these read the
 * selected pile, call a move and hand its Error to afterMove. The selection is the state shared by
 * input and drawing: it names the source of the next move and decides which cards are highlighted.
 * The tableau is first rendered as text and then cut back into cells for the frame.
 */
#include "klondike/klondike_tui.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "cards/card_screen.h"
#include "core/styles.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {

namespace {
// open + text + close; built by appending (GCC 12 warns falsely on "lit" + std::string).
std::string wrap(const char* open, const std::string& text, const char* close) {
    std::string out = open;
    out += text;
    out += close;
    return out;
}
}  // namespace

KlondikeModel::KlondikeModel(KlondikeGameState game) : game_(std::move(game)) { logMessages(); }

std::unique_ptr<KlondikeModel> NewKlondikeModel() {
    return std::make_unique<KlondikeModel>(NewKlondikeGame());
}

// Size messages are taken first and other non-key messages are dropped. Keys that commonKey
// answers never reach the game.
Cmd KlondikeModel::Update(const Msg& msg) {
    if (takeSize(msg) || !msg.isKey()) return Cmd::None();
    // "n" deals anew at any time, so it is handled below rather than as an end-of-game key.
    if (auto cmd = commonKey(msg.key, false, [] { return Cmd::None(); })) return *cmd;
    handleKey(msg.key);
    return Cmd::None();
}

void KlondikeModel::handleKey(const std::string& key) {
    if (key == "n") {
        game_ = NewKlondikeGame();
        clearSelection();
        clearMessage();
        return;
    }
    // Stands after the "n" branch, so a new deal is the one key handled here once the game is won.
    if (game_.Won) return;
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '7') {
        // Keys count columns from 1 and the game from 0: "3" gives index 2, "7" gives 6, and "0"
        // stands for the waste.
        pileKey(key[0] == '0' ? klondikeWasteRef : key[0] - '1');
    } else if (key == "f") {
        foundationKey();
    } else if (key == "d") {
        // A draw changes the top of the waste, so a selected waste card would no longer be the one
        // chosen. The selection goes even when the draw is refused.
        clearSelection();
        if (Error err = game_.DrawStock()) setError(err);
        else setInfo(T("klondike.msg.drew"));
    } else if (key == "u") {
        if (Error err = game_.Undo()) {
            setError(err);
        } else {
            // Cleared on success only: the restored piles may have no movable card where the
            // selection points, while a refused undo changes nothing.
            clearSelection();
            setInfo(T("klondike.msg.undone"));
        }
    } else if (key == "esc") {
        clearSelection();
        clearMessage();
    }
}

bool KlondikeModel::pileHasMovableCard(klondikePileRef ref) const {
    if (ref == klondikeWasteRef) return !game_.Waste.empty();
    return game_.movableRun(ref) > 0;
}

// The first pile key picks a source, and only a pile with a movable card is accepted. The second
// names the destination, or drops the selection if it is the same pile. With column 2 selected,
// "5" asks the game to move the whole run of index 1 onto index 4.
void KlondikeModel::pileKey(klondikePileRef ref) {
    if (selected_ == klondikeNoSelection) {
        if (pileHasMovableCard(ref)) {
            selected_ = ref;
            clearMessage();
        } else {
            setError(ErrKlondikeEmptySource);
        }
        return;
    }
    if (ref == selected_) {
        clearSelection();
        return;
    }
    // The waste only ever gives cards; naming it as a destination is refused, selection kept.
    if (ref == klondikeWasteRef) {
        setError(ErrKlondikeInvalidTableau);
        return;
    }
    if (selected_ == klondikeWasteRef) afterMove(game_.MoveWasteToTableau(ref), "klondike.msg.moved");
    else afterMove(game_.MoveTableauToTableau(selected_, ref), "klondike.msg.moved");
}

// The source must already be selected. From a column the run has to be exactly one card long: if
// red 9, black 8 and red 7 are selected together, the move is refused here, even when the 7 alone
// would fit its foundation.
void KlondikeModel::foundationKey() {
    if (selected_ == klondikeNoSelection) {
        setError(ErrKlondikeEmptySource);
        return;
    }
    Error err;
    if (selected_ == klondikeWasteRef) err = game_.MoveWasteToFoundation();
    else if (game_.movableRun(selected_) == 1) err = game_.MoveTableauToFoundation(selected_);
    else err = ErrKlondikeMultiToFoundation;
    afterMove(err, "klondike.msg.to_foundation");
}

// Runs after the game has already accepted or refused the move, so it changes only the message and
// the selection. successKey is a translation key, not the text itself.
void KlondikeModel::afterMove(Error err, const char* successKey) {
    if (err) {
        setError(err);  // the selection stays, so another destination can be tried at once
        return;
    }
    setInfo(T(successKey));
    clearSelection();
}

std::string KlondikeModel::renderFoundations() const {
    std::string out;
    for (Suit s : allSuits) {
        if (!out.empty()) out += ' ';
        // A foundation stores just a rank, so its top card is rebuilt from the suit and that
        // number.
        const int top = game_.Foundations[size_t(s)];
        if (top > 0) out += wrap("[", renderCard(Card{s, top}), "]");
        else out += dimStyle.Render(wrap("[", SuitString(s), " --]"));
    }
    return out;
}

std::string KlondikeModel::renderStockWaste() const {
    const std::string stock = dimStyle.Render(wrap("(", std::to_string(game_.Stock.size()), ")"));
    std::string waste;
    if (game_.Waste.empty()) waste = dimStyle.Render(T("klondike.empty"));
    else if (selected_ == klondikeWasteRef) waste = RenderMarkedText(game_.Waste.back().String(), MarkPick, cursorStyle);
    else waste = RenderMarkedText(game_.Waste.back().String(), MarkNone, cardColorStyle(game_.Waste.back()));
    return Tf("klondike.status_line", stock, waste);
}

// Draws a header of column numbers, then as many rows as the longest column has cards. Cells are
// joined by two blanks, and tableauBoard depends on this exact spacing.
std::string KlondikeModel::renderTableau() const {
    std::string out;
    for (int c = 0; c < klondikeColumns; ++c) {
        if (c) out += "  ";
        // The waste and "no selection" values are negative, so they match no column here.
        const unsigned marks = c == selected_ ? MarkPick : MarkNone;
        out += RenderMarkedCell(std::to_string(c + 1), marks, c == selected_ ? cursorStyle : dimStyle);
    }
    size_t rows = 0;
    for (const KlondikeColumn& col : game_.Tableau) rows = std::max(rows, col.size());
    for (size_t r = 0; r < rows; ++r) {
        out += '\n';
        char after = ' ';  // the first blank after a cell; with TERM=dumb it may carry a mark
        for (int c = 0; c < klondikeColumns; ++c) {
            if (c) out += std::string(1, after) + " ";
            after = ' ';
            const KlondikeColumn& col = game_.Tableau[size_t(c)];
            if (r >= col.size()) {
                out += "   ";
            } else if (!col[r].FaceUp) {
                out += dimStyle.Render("[?]");
            } else if (c == selected_ && r >= col.size() - size_t(game_.movableRun(c))) {
                // The highlight covers the cards that would move: with 6 cards and a run of 2,
                // rows 4 and 5 are marked.
                out += MarkedStyle(cursorStyle, MarkPick).Render(col[r].card.String());
                after = MarkAfterChar(MarkPick);
            } else {
                out += renderCard(col[r].card);
            }
        }
        // The last column has no separator after it, so its mark is added at the end of the line.
        if (after != ' ') out += after;
    }
    return out;
}

TextBoard KlondikeModel::tableauBoard() const {
    // renderTableau's lines cut into the seven columns: cards are not padded, so each
    // piece's width is read from the card it shows.
    const auto lines = SplitLines(renderTableau());
    TextBoard b;
    std::vector<int> widths;
    // The first header cell is 3 wide; each later one is 5, as it takes in the two separating
    // blanks.
    for (int c = 0; c < klondikeColumns; ++c) widths.push_back((c ? 2 : 0) + 3);
    if (!lines.empty()) b.head.push_back({"", SplitCells(lines[0], widths), "", lines[0]});
    int firstUp = -1;
    for (size_t r = 1; r < lines.size(); ++r) {
        widths.clear();
        for (int c = 0; c < klondikeColumns; ++c) {
            const KlondikeColumn& col = game_.Tableau[size_t(c)];
            const size_t row = r - 1;
            const bool card = row < col.size() && col[row].FaceUp;
            // Must match what renderTableau wrote: face-down and blank cells take 3 columns, a
            // face-up card its own text width. A wrong width would shift every later cell in the
            // row.
            widths.push_back((c ? 2 : 0) + (card ? Columns(col[row].card.String()) : 3));
            if (c == selected_ && card && firstUp < 0) firstUp = int(row);
        }
        b.rows.push_back({"", SplitCells(lines[r], widths), "", lines[r]});
    }
    // With the waste or nothing selected the cursor column falls back to 0. The row is the first
    // face-up card of the selected column, or else the last row.
    b.cursorCol = std::max(selected_, 0);
    b.cursorRow = firstUp >= 0 ? firstUp : int(b.rows.size()) - 1;
    return b;
}

std::string KlondikeModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("klondike.title")) + "\n\n");
    f.text(Tf("klondike.foundations_line", renderFoundations()));
    f.text(renderStockWaste() + "\n");
    f.text(Tf("klondike.moves_line", game_.Moves));
    f.board(tableauBoard());
    f.text("\n");
    // A won game returns early with its own hint, leaving out the selection hints and the message
    // line.
    if (game_.Won) {
        f.need(winStyle.Render(Tf("klondike.won", game_.Moves)) + "\n\n");
        f.need(dimStyle.Render(T("klondike.hint.gameover")) + "\n");
        return f.str();
    }
    f.need(T(selected_ == klondikeNoSelection ? "klondike.hint.noselect" : "klondike.hint.selected") + "\n");
    f.need(dimStyle.Render(T("klondike.hint.footer")) + "\n\n");
    f.need(messageLine());
    return f.str();
}

}  // namespace kb
