/*
 * Runs the 101 table for one human against bots. A key reaches handleKey, which plays or draws
 * through the game; afterHumanMove then shows the answer and schedules a bot if the turn has
 * passed to one. handleBotMove plays that bot's turn and schedules the next, so the chain runs on
 * until the human is to act or the round ends. logEvents turns the game's events into log lines,
 * and View draws the table from the current state.
 */
#include "oneohone/oneohone_tui.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/styles.h"
#include "cards/card_screen.h"
#include "core/i18n.h"

namespace kb {

// The count is held between 2 and 6 and includes the human, who takes seat 0, so 4 players means
// three bot names.
std::unique_ptr<OneOhOneModel> NewOneOhOneModel(int players, Rng& rng, OneOhOneShuffler shuffler) {
    players = std::clamp(players, 2, 6);
    std::vector<std::string> names{T("common.you")};
    for (auto& n : newOneOhOneBotNames(players - 1, rng)) names.push_back(std::move(n));
    return std::make_unique<OneOhOneModel>(NewOneOhOneGame(names, 0, std::move(shuffler)));
}

std::unique_ptr<OneOhOneModel> NewOneOhOneModel(int players) { return NewOneOhOneModel(players, sharedRng()); }

OneOhOneModel::OneOhOneModel(OneOhOneGameState game) : game_(std::move(game)) {}

// The static empty hand lets the method return a reference even when no round is being played.
const Hand& OneOhOneModel::currentHand() const {
    static const Hand none;
    return playing() ? game_.current().Hand : none;
}

// Keeps the cursor on a card after the hand shrinks: at index 4 with four cards left it moves to
// 3.
void OneOhOneModel::resetSelection() {
    const int n = int(currentHand().size());
    if (n == 0) cursor_ = 0;
    else if (cursor_ >= n) cursor_ = n - 1;
}

Cmd OneOhOneModel::maybeScheduleBot() const {
    if (!playing() || game_.CurrentPlayerIdx == humanIdx_) return Cmd::None();
    return scheduleBot();
}

void OneOhOneModel::logEvents() {
    using K = OneOhOneEvent::Kind;
    auto name = [this](int64_t seat) { return SeatName(game_.Players, seat); };
    for (const OneOhOneEvent& e : game_.Events.take()) {
        switch (e.kind) {
            case K::Play: log_.add("oneohone.log.play", {name(e.Seat), e.Card.String()}); break;
            case K::Draw:
                // Only the player's own draws show the card.
                if (e.Seat == humanIdx_) log_.add("oneohone.log.drew_card", {name(e.Seat), e.Card.String()});
                else log_.add("oneohone.log.drew", {name(e.Seat)});
                break;
            case K::NoDraw: log_.add("oneohone.log.no_draw", {name(e.Seat)}); break;
            // The human sees which cards they were made to draw, while for a bot only the number
            // is logged. An empty list means a plain skip, from an ace or because no card was left
            // to draw.
            case K::Penalty: {
                std::string cards;
                for (const Card& c : e.Cards) cards += (cards.empty() ? "" : " ") + c.String();
                if (e.Cards.empty()) log_.add(SubjectKey("oneohone.log.skip", e.Other == humanIdx_), {name(e.Other), e.Card.String()});
                else if (e.Other == humanIdx_)
                    log_.add("oneohone.log.penalty_cards", {name(e.Other), int(e.Cards.size()), cards, e.Card.String()});
                else log_.add("oneohone.log.penalty", {name(e.Other), int(e.Cards.size()), e.Card.String()});
                break;
            }
            case K::RoundWon: log_.add(SubjectKey("oneohone.log.won", e.Seat == humanIdx_), {name(e.Seat)}); break;
            case K::Stalemate: log_.add("oneohone.log.stalemate"); break;
        }
    }
}

Cmd OneOhOneModel::handleKey(const std::string& key) {
    const bool roundOver = game_.Phase == OneOhOnePhaseRoundOver;
    auto nextRound = [&] {
        if (game_.matchOver()) return Cmd::None();
        game_.NextRound();
        clearMessage();
        log_.add("oneohone.log.new_round");
        resetSelection();
        return maybeScheduleBot();
    };
    // The common keys come before the turn check, so they are also offered while a bot is to move
    // or the round is over.
    if (auto cmd = commonKey(key, roundOver, nextRound)) return *cmd;
    if (!humanToAct()) return Cmd::None();
    const Hand& hand = currentHand();
    if (moveHandCursor(key, cursor_, hand.size())) return Cmd::None();
    if (key == "enter" || key == " ") {
        const auto chosen = cardUnderCursor(hand, cursor_);
        if (!chosen) return Cmd::None();
        // The copy keeps the card usable for the message, since PlayCard changes the hand and the
        // two arguments below may be evaluated in either order.
        const Card card = *chosen;
        return afterHumanMove(game_.PlayCard(card), Tf("oneohone.msg.played", card.String()));
    }
    // One press takes one card. If it matches, the game plays it at once; if not, the turn stays
    // with the human, who can press again.
    if (key == "d") return afterHumanMove(game_.Draw(), T("oneohone.msg.drew"));
    return Cmd::None();
}

// A refused move leaves the turn where it was, so the error is shown and no bot is scheduled.
Cmd OneOhOneModel::afterHumanMove(Error err, std::string okMessage) {
    if (err) {
        setError(err);
        return Cmd::None();
    }
    setInfo(std::move(okMessage));
    if (playing()) resetSelection();
    return maybeScheduleBot();
}

Cmd OneOhOneModel::handleBotMove() {
    // A call made when the round is over or the human is to move changes nothing.
    if (!playing() || game_.CurrentPlayerIdx == humanIdx_) return Cmd::None();
    // Copied before the move, because afterwards current() may be another player.
    const std::string name = game_.current().Name;
    if (Error err = bot_.PlayFullTurn(game_)) {
        setErrorText(botErrorText(name, err));
        return Cmd::None();
    }
    setInfo(Tf("vesk.msg.bot_moved", name));
    // Only now is currentHand the human's, so the cursor is fitted to their cards and not to a
    // bot's.
    if (humanToAct()) resetSelection();
    return maybeScheduleBot();
}

std::string OneOhOneModel::renderPlayers() const {
    std::string out;
    for (size_t i = 0; i < game_.Players.size(); ++i) {
        const OneOhOnePlayer& p = game_.Players[i];
        // No line is highlighted once the round is over, although CurrentPlayerIdx still holds a
        // seat.
        const bool lit = playing() && int(i) == game_.CurrentPlayerIdx;
        const std::string line = Tf("oneohone.player_line", lit ? "> " : "  ", p.Name, int(p.Hand.size()), p.Score,
                                    p.Out ? T("oneohone.status.out") : std::string());
        if (i) out += "\n";
        out += lit ? turnStyle.Render(line) : line;
    }
    return out;
}

std::string OneOhOneModel::renderResult() const {
    if (!game_.Result) return "";
    const OneOhOneRoundResult& r = *game_.Result;
    // Returning here keeps the lookup below from using Winner, which is -1 in a stalemate.
    if (r.Stalemate) return errorStyle.Render(T("oneohone.result.stalemate"));
    std::string head = Tf("oneohone.result.win", game_.Players[size_t(r.Winner)].Name);
    if (r.QueenBonus) head += T("oneohone.result.queen_bonus");
    std::string out = winStyle.Render(head) + "\n";
    auto listed = [](const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); };
    for (size_t i = 0; i < game_.Players.size(); ++i) {
        const OneOhOnePlayer& p = game_.Players[i];
        std::string note;
        // Eliminated also lists players from earlier rounds, so they keep this note with a change
        // of 0 in later results.
        if (listed(r.Eliminated, int(i))) note = T("oneohone.result.eliminated");
        else if (listed(r.Reset, int(i))) note = T("oneohone.result.reset");
        const int64_t delta = i < r.ScoreDeltas.size() ? r.ScoreDeltas[i] : 0;
        out += "\n";
        out += Tf("oneohone.result.delta_line", p.Name, delta, p.Score, note);
    }
    if (r.MatchOver) {
        out += "\n\n";
        if (r.NoWinner) out += errorStyle.Render(T("oneohone.result.no_winner"));
        else out += winStyle.Render(Tf("oneohone.result.match_over", game_.Players[size_t(r.MatchWinner)].Name));
    }
    return out;
}

std::string OneOhOneModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("oneohone.title")) + "\n\n");
    f.text(renderPlayers() + "\n\n");
    // topDiscard reads the back of the pile, which must not be empty.
    const std::string top = game_.Discard.empty() ? std::string() : renderCard(game_.topDiscard());
    f.text(Tf("oneohone.status_line", top, int(game_.Stock.size())));
    // After the round the result takes the place of the hand, and the hint depends on whether
    // another round can follow.
    if (!playing()) {
        f.need(renderResult() + "\n\n");
        f.need(dimStyle.Render(T(game_.matchOver() ? "oneohone.hint.gameover_match" : "oneohone.hint.gameover")) + "\n");
        return f.str();
    }
    if (humanToAct()) {
        f.text(T("common.your_hand") + "\n");
        f.hand(handCells(currentHand(), cursor_), cursor_, handSeparator());
        f.text("\n");
        f.need(T("oneohone.hint.turn") + "\n");
    } else {
        // During a bot's turn its name is shown in place of the human's cards.
        f.need(thinkingLine(game_.current().Name));
    }
    f.need("\n");
    f.need(messageLine());
    return f.str();
}

}  // namespace kb
