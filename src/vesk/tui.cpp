/*
 * Turns key presses and scheduled bot moves into calls on one GameState and draws that state as
 * text. A key goes to the draw or the action handler by phase; after a move that may pass the
 * turn, maybeScheduleBot asks for the next bot move, and handleBotMove repeats this until the
 * human's turn or the end of the round. The cursor and the marked cards belong to the screen, not
 * to the engine, so they have to be reset whenever the hand changes. Between rounds, seats without
 * money get new bot players, the human's seat included.
 */
#include "vesk/tui.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "core/i18n.h"
#include "core/styles.h"
#include "cards/bot_names.h"
#include "cards/card_screen.h"
#include "tui/text.h"

namespace kb {

namespace {
constexpr const char* needThreeCards = "выберите (пробел) минимум 3 карты для комбинации";
constexpr const char* noSuchMeld = "на столе нет комбинации №%d";
}  // namespace

VeskModel::VeskModel(int64_t startingCapital, int64_t ante, int64_t veskMultiplier, Rng rng, DeckShuffler shuffler)
    : rng_(std::move(rng)) {
    // Draws from the member rng_, since the parameter has already been moved from.
    BotRoster roster = newBotRoster(3, rng_);
    std::vector<std::string> names = {T("common.you")};
    names.insert(names.end(), roster.names.begin(), roster.names.end());
    // One human and three bots make four seats, inside the 2..10 range, so the seat count is not
    // refused and the error half of the pair is dropped.
    game_ = NewGameWithStakes(names, 0, startingCapital, ante, veskMultiplier, std::move(shuffler)).first;
    // The human's name was put in front, so roster entry 0 plays seat 1, entry 1 seat 2 and so on;
    // names and strategies must keep the same order.
    for (size_t i = 0; i < roster.strategies.size(); ++i) bots_[int64_t(i) + 1] = std::move(roster.strategies[i]);
}

std::unique_ptr<VeskModel> NewModelWithStakes(int64_t startingCapital, int64_t ante, int64_t veskMultiplier) {
    return std::make_unique<VeskModel>(startingCapital, ante, veskMultiplier, Rng::Unpredictable());
}

Cmd VeskModel::Init() { return maybeScheduleBot(); }

Cmd VeskModel::maybeScheduleBot() const {
    // Once humanIdx_ is −1 no seat equals it, so every turn of a running round is scheduled as a
    // bot's.
    if (game_.over() || game_.CurrentPlayer == humanIdx_) return Cmd::None();
    return scheduleBot();
}

void VeskModel::logEvents() {
    using K = VeskEvent::Kind;
    // Names are looked up when the event is logged, not when it happened, so events should be
    // drained before a seat is renamed.
    auto name = [this](int64_t seat) { return SeatName(game_.Players, seat); };
    for (const VeskEvent& e : game_.Events.take()) {
        switch (e.kind) {
            case K::DrawDeck:
                // A card drawn from the stock is seen by its owner only.
                if (e.Seat == humanIdx_) log_.add("vesk.log.drew_card", {name(e.Seat), e.Card.String()});
                else log_.add("vesk.log.drew", {name(e.Seat)});
                break;
            case K::DrawDiscard: log_.add(SubjectKey("vesk.log.took_discard", e.Seat == humanIdx_), {name(e.Seat), e.Card.String()}); break;
            case K::Meld: {
                std::string cards;
                for (const Card& c : e.Cards) cards += (cards.empty() ? "" : " ") + c.String();
                log_.add(SubjectKey("vesk.log.meld", e.Seat == humanIdx_), {name(e.Seat), e.Index, cards});
                break;
            }
            case K::AddToMeld: log_.add(SubjectKey("vesk.log.added", e.Seat == humanIdx_), {name(e.Seat), e.Card.String(), e.Index}); break;
            case K::Discard: log_.add(SubjectKey("vesk.log.discard", e.Seat == humanIdx_), {name(e.Seat), e.Card.String()}); break;
            case K::Vesk: log_.add(SubjectKey("vesk.log.vesk", e.Seat == humanIdx_), {name(e.Seat)}); break;
            case K::Drop:
                // Index holds the seat that took the pot. Seat 0 with Index 0 is a successful
                // drop; seat 0 with Index 2 means that seat 2 caught it.
                if (e.Index == e.Seat) log_.add(SubjectKey("vesk.log.drop_won", e.Seat == humanIdx_), {name(e.Seat)});
                else log_.add(SubjectKey("vesk.log.drop_caught", e.Seat == humanIdx_), {name(e.Seat), name(e.Index)});
                break;
            case K::EmptyHand: log_.add(SubjectKey("vesk.log.empty_hand", e.Seat == humanIdx_), {name(e.Seat)}); break;
            case K::Dead: log_.add("vesk.log.dead"); break;
        }
    }
}

// ---- keys ----

Cmd VeskModel::handleKey(const std::string& key) {
    auto newRound = [&] {
        // The new deal must come before the scheduling, which looks at the new round's starting
        // seat; that seat may now belong to a bot.
        startNewRound();
        return maybeScheduleBot();
    };
    if (auto cmd = commonKey(key, game_.over(), newRound)) return *cmd;
    // The engine's operations take no seat and act for the current player, so this test is what
    // keeps the human's keys from playing a bot's turn.
    if (game_.CurrentPlayer != humanIdx_) return Cmd::None();
    if (game_.Phase == Phase::PhaseDraw) return handleDrawKey(key);
    if (game_.Phase == Phase::PhaseAction) return handleActionKey(key);
    return Cmd::None();
}

Cmd VeskModel::handleDrawKey(const std::string& key) {
    if (key == "d") {
        auto [card, err] = game_.DrawFromDeck();
        if (err) {
            setError(err);
        } else {
            setInfo(T("vesk.msg.drew_deck"));
            resetSelectionState();
        }
    } else if (key == "p") {
        auto [card, err] = game_.DrawFromDiscard();
        if (err) {
            setError(err);
        } else {
            // Plain card text: a styled card would end the info colour early.
            setInfo(Tf("vesk.msg.drew_discard", card.String()));
            resetSelectionState();
        }
    } else if (key == "k") {
        auto [result, err] = game_.Drop();
        if (err) {
            // In a caught drop Winner is another seat, the one that took the pot, hence its name
            // in the message.
            setError(err);
        } else if (result.DropCaught) {
            setInfo(Tf("vesk.msg.drop_caught", game_.Players[size_t(result.Winner)].Name));
        } else {
            setInfo(T("vesk.msg.drop_success"));
        }
    }
    return Cmd::None();
}

Cmd VeskModel::handleActionKey(const std::string& key) {
    const Hand& hand = game_.current().Hand;
    // Cursor keys are consumed first, and marks stay as they are while the cursor moves.
    if (moveHandCursor(key, cursor_, hand.size())) return Cmd::None();
    const auto chosen = cardUnderCursor(hand, cursor_);
    if (key == " ") {
        if (!chosen) return Cmd::None();
        // Space toggles: a card already marked is taken out, another goes to the end. Cards are
        // compared by value, which is enough with a single 52-card deck.
        auto it = std::find(staged_.begin(), staged_.end(), *chosen);
        if (it == staged_.end())
            staged_.push_back(*chosen);
        else
            staged_.erase(it);
    } else if (key == "m") {
        handleLayMeld();
    } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
        // The digit is the meld number shown on the table, counted from 1: key "3" gives 3, which
        // handleAddToMeld turns into index 2.
        handleAddToMeld(key[0] - '0');
    } else if (key == "t") {
        auto [result, err] = game_.DeclareVesk();
        if (err) {
            setError(err);
            return Cmd::None();
        }
        setInfo(T("vesk.msg.vesk_declared"));
        return maybeScheduleBot();
    } else if (key == "enter") {
        if (!chosen) return Cmd::None();
        // A copy of its own, because Discard takes a reference and changes the hand, and the
        // message below still needs the card.
        const Card c = *chosen;
        if (Error err = game_.Discard(c)) {
            setError(err);
            return Cmd::None();
        }
        setInfo(Tf("vesk.msg.discarded", c.String()));
        if (!game_.over()) resetSelectionState();
        // A discard can hand the turn to a bot, which moves only if scheduled here; if the round
        // has ended, nothing is scheduled.
        return maybeScheduleBot();
    }
    return Cmd::None();
}

void VeskModel::handleLayMeld() {
    // Only the count is tested here; whether the cards form a set or a sequence is left to
    // LayNewMeld. A refusal keeps the marks, so the choice can be corrected.
    if (staged_.size() < 3) {
        setErrorText(needThreeCards);
        return;
    }
    Hand cards;  // in hand order, which reads naturally on the table
    // Walks the hand instead of staged_: with a hand of 7, 9, 8 marked as 8, 7, 9, the meld is
    // laid as 7, 9, 8.
    for (const Card& c : game_.current().Hand)
        if (isStaged(c)) cards.push_back(c);
    if (Error err = game_.LayNewMeld(cards)) {
        setError(err);
        return;
    }
    setInfo(T("vesk.msg.meld_laid"));
    if (!game_.over()) resetSelectionState();
}

void VeskModel::handleAddToMeld(int n) {
    const Hand& hand = game_.current().Hand;
    // Needed before the clamp below: with no cards its upper bound would be −1, under the lower
    // bound 0, which std::clamp does not allow.
    if (hand.empty()) return;
    // With three melds on the table, n = 4 gives 3 >= 3 and is refused. The key handler passes 1
    // to 9, so n - 1 is not negative.
    if (n - 1 >= int(game_.Table.size())) {
        setErrorText(Tf(noSuchMeld, n));
        return;
    }
    // The card under the cursor is added, whatever is marked. It is copied because hand refers to
    // the cards that AddToMeld changes.
    const Card c = hand[size_t(std::clamp(cursor_, 0, int(hand.size()) - 1))];
    if (Error err = game_.AddToMeld(n - 1, c)) {
        setError(err);
        return;
    }
    setInfo(Tf("vesk.msg.card_added", c.String(), n));
    if (!game_.over()) resetSelectionState();
}

// ---- bots and rounds ----

Cmd VeskModel::handleBotMove() {
    // Checked again on arrival, since the move was scheduled earlier and the state may have
    // changed meanwhile.
    if (game_.over()) return Cmd::None();
    const int64_t seat = game_.CurrentPlayer;
    auto it = bots_.find(seat);
    if (it == bots_.end()) return Cmd::None();
    // Seat and name are kept from before PlayTurn, which moves CurrentPlayer on.
    const std::string name = game_.Players[size_t(seat)].Name;
    if (Error err = it->second->PlayTurn(game_, rng_)) {
        // No further move is scheduled after a failed turn, so the chain of bot moves stops here.
        setErrorText(botErrorText(name, err));
        return Cmd::None();
    }
    setInfo(Tf("vesk.msg.bot_moved", name));
    // Waits until the turn is back with the human, so that the cursor is clamped to the human's
    // hand and not to a bot's.
    if (!game_.over() && game_.CurrentPlayer == humanIdx_) resetSelectionState();
    return maybeScheduleBot();
}

void VeskModel::startNewRound() {
    // Must precede NextRound, which deals to the seats with the names and balances it finds.
    const std::string text = checkBankruptcies();
    game_ = game_.NextRound();
    staged_.clear();
    cursor_ = 0;
    setInfo(text);
    log_.add("vesk.log.new_round");
    // The finished text goes in as an argument, not as the format.
    if (!text.empty()) log_.add("%s", {text});
}

std::string VeskModel::checkBankruptcies() {
    std::string text;
    for (size_t seat = 0; seat < game_.Players.size(); ++seat) {
        PlayerState& p = game_.Players[seat];
        // Zero counts as bankrupt too: of balances 0, 120, −5 and 100, seats 0 and 2 are replaced.
        if (p.Balance > 0) continue;
        std::set<std::string> used;
        // Rebuilt for each bankrupt seat, so it holds the names given earlier in this loop as well
        // as the one being replaced.
        for (const PlayerState& q : game_.Players) used.insert(q.Name);
        const std::string oldName = p.Name;
        p.Name = pickBotName(used, rng_);
        p.Balance = game_.StartingCapital;
        p.IsHuman = false;
        // Replaces a bot's old strategy, or gives the human's former seat its first one; without
        // it handleBotMove would find no bot there.
        bots_[int64_t(seat)] = randomBotStrategy(rng_).first;
        std::string line;
        if (int64_t(seat) == humanIdx_) {
            humanIdx_ = -1;
            line = Tf("vesk.bankrupt.human", p.Name);
        } else {
            line = Tf("vesk.bankrupt.bot", oldName, p.Name, p.Balance);
        }
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}

// Clears the marks and the error flag and pulls the cursor back into the current hand: cursor 4
// with four cards left becomes 3. The message text itself stays, so callers may set it first.
void VeskModel::resetSelectionState() {
    isError_ = false;
    staged_.clear();
    const int size = game_.Players.empty() ? 0 : int(game_.current().Hand.size());
    if (size == 0)
        cursor_ = 0;
    else if (cursor_ >= size)
        cursor_ = size - 1;
}

bool VeskModel::isStaged(const Card& c) const {
    return std::find(staged_.begin(), staged_.end(), c) != staged_.end();
}

// ---- rendering ----

std::string VeskModel::topDiscardText() const {
    auto [top, ok] = game_.PeekDiscard();
    return ok ? renderCard(top) : "—";
}

std::string VeskModel::renderPlayers() const {
    std::string out;
    for (size_t i = 0; i < game_.Players.size(); ++i) {
        const PlayerState& p = game_.Players[i];
        const bool cur = int64_t(i) == game_.CurrentPlayer;
        const std::string line =
            Tf("vesk.player_line", cur ? "» " : "  ", p.Name, int64_t(p.Hand.size()), p.Balance);
        out += (cur ? turnStyle.Render(line) : line) + "\n";
    }
    return out;
}

std::string VeskModel::renderTable() const {
    if (game_.Table.empty()) return dimStyle.Render(T("vesk.table_empty")) + "\n";
    std::string out;
    for (size_t i = 0; i < game_.Table.size(); ++i) {
        const TableMeld& m = game_.Table[i];
        const char* kind = m.Kind == MeldKind::KindSet ? "vesk.set" : "vesk.sequence";
        std::string cards;
        for (size_t k = 0; k < m.Cards.size(); ++k) {
            if (k) cards += ' ';
            cards += renderCard(m.Cards[k]);
        }
        // The number printed is the one handleAddToMeld expects, so both must count from 1 in
        // table order.
        out += Tf("vesk.meld_line", int64_t(i) + 1, T(kind), game_.Players[size_t(m.Owner)].Name, cards);
    }
    return out;
}

// Reads Result without testing it, so it may be called only for a finished round. With no flag
// set, the win came from an emptied hand.
std::string VeskModel::renderRoundResult() const {
    const RoundResult& r = *game_.Result;
    const std::string winner = game_.Players[size_t(r.Winner)].Name;
    std::string out;
    if (r.DeadRound)
        out += errorStyle.Render(Tf("vesk.result.dead", r.Pot));
    else if (r.VeskCall)
        out += winStyle.Render(Tf("vesk.result.vesk", winner, game_.VeskMultiplier, r.Pot * game_.VeskMultiplier));
    else if (r.DropCall && r.DropCaught)
        out += errorStyle.Render(Tf("vesk.result.drop_caught", winner));
    else if (r.DropCall)
        out += winStyle.Render(Tf("vesk.result.drop_success", winner, r.Pot));
    else
        out += winStyle.Render(Tf("vesk.result.win", winner, r.Pot));
    out += "\n";
    for (size_t i = 0; i < game_.Players.size(); ++i)
        out += Tf("vesk.result.delta_line", game_.Players[i].Name, r.BalanceDeltas[i], game_.Players[i].Balance);
    return out;
}

std::string VeskModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("vesk.title")) + "\n\n");
    // An undealt state also counts as over but has no seats and no Result, so it must leave before
    // the code below.
    if (game_.Players.empty()) return f.need(messageLine()).str();
    f.text(renderPlayers() + "\n");
    f.text(Tf("vesk.status_line", game_.Deck.Len(), topDiscardText(), game_.Pot, game_.AnteAmount,
              game_.VeskMultiplier));
    f.text(T("vesk.melds_label") + "\n");
    f.text(renderTable() + "\n");
    if (game_.over()) {
        // The feedback line is left out here: the result block says what happened.
        f.need(renderRoundResult() + "\n");
        f.need(dimStyle.Render(T("vesk.hint.gameover")) + "\n");
        return f.str();
    }
    // Only the human's cards are drawn, and only on the human's turn; for other seats just the
    // card count appears in the player list.
    if (game_.CurrentPlayer == humanIdx_) {
        const Hand& hand = game_.current().Hand;
        f.text(T("common.your_hand") + "\n");
        f.hand(handCells(hand, cursor_, [&](int i) { return isStaged(hand[size_t(i)]); }), cursor_, handSeparator());
        const int64_t weight = game_.current().HandValue();
        f.text(Tf("vesk.hand_weight", weight));
        if (game_.Phase == Phase::PhaseDraw) {
            f.need(Tf("vesk.hint.draw", topDiscardText()) + "\n");
        } else {
            f.need(T("vesk.hint.action1") + "\n");
            std::string line2 = T("vesk.hint.action2");
            // Affects the hint only; the "t" key calls DeclareVesk regardless and shows its
            // refusal.
            if (CanDeclareVesk(game_.current().Hand, game_.VeskThreshold))
                line2 += winStyle.Render(T("vesk.hint.vesk_available"));
            f.need(line2 + "\n");
        }
        f.need("\n");
    } else {
        f.need(thinkingLine(game_.current().Name) + "\n");
    }
    return f.need(messageLine()).str();
}

}  // namespace kb
