/*
 * Runs one Blackjack table on the screen. A key press or a bot tick makes one move on the game
 * state, sets the message and, if a bot is to act next, schedules another tick, so bot turns form
 * a chain of single moves. The view is drawn afresh from the game state and changes nothing in it.
 */
#include "blackjack/blackjack_tui.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/styles.h"
#include "cards/bot_names.h"
#include "cards/card_screen.h"
#include "core/i18n.h"

namespace kb {

namespace {

const char* statusLabelKey(BlackjackStatus s) {
    switch (s) {
        case BlackjackStatus::BJStatusStood: return "blackjack.status.stood";
        case BlackjackStatus::BJStatusBusted: return "blackjack.status.busted";
        case BlackjackStatus::BJStatusBlackjack: return "blackjack.status.blackjack";
        default: return "blackjack.status.playing";
    }
}

// The stored outcome words name their text keys: "win" -> blackjack.outcome.win.
std::string outcomeText(const std::string& outcome) { return T("blackjack.outcome." + outcome); }

}  // namespace

BlackjackModel::BlackjackModel(BlackjackGameState game) : game_(std::move(game)) { logMessages(); }

std::unique_ptr<BlackjackModel> NewBlackjackModel(int numPlayers, int64_t startingCapital, int64_t bet) {
    // Clamped before the names are made, so between 0 and 5 bot names are asked for; the human's
    // name goes in first to match humanIdx_ 0.
    numPlayers = std::clamp(numPlayers, 1, 6);
    std::vector<std::string> names{T("common.you")};
    for (std::string& n : newBotNames(numPlayers - 1, sharedRng())) names.push_back(std::move(n));
    return std::make_unique<BlackjackModel>(NewBlackjackGame(names, 0, startingCapital, bet));
}

bool BlackjackModel::humanToAct() const {
    return !game_.roundOver() && game_.CurrentPlayerIdx == humanIdx_;
}

bool BlackjackModel::botToAct() const {
    // The current() test matters: an index of -1 differs from humanIdx_ and would pass for a bot,
    // and handleBotMove would then dereference null.
    return !game_.roundOver() && game_.current() && game_.CurrentPlayerIdx != humanIdx_;
}

Cmd BlackjackModel::maybeScheduleBot() const { return botToAct() ? scheduleBot() : Cmd::None(); }

Cmd BlackjackModel::handleKey(const std::string& key) {
    // The new round can open on a bot, since a human dealt a natural does not act, so the bot
    // chain has to be started here as well.
    auto nextRound = [&] {
        game_ = game_.NextRound();
        clearMessage();
        return maybeScheduleBot();
    };
    // Common keys come first and work even while a bot is to act; an empty result means the key
    // was not one of them and may be a move.
    if (auto cmd = commonKey(key, game_.roundOver(), nextRound)) return *cmd;
    if (!humanToAct()) return Cmd::None();

    // The move and its message key are chosen together but used apart: the message is set only
    // once the move has succeeded.
    Error (BlackjackGameState::*op)() = nullptr;
    const char* done = nullptr;
    if (key == "h") {
        op = &BlackjackGameState::Hit;
        done = "blackjack.msg.hit";
    } else if (key == "s") {
        op = &BlackjackGameState::Stand;
        done = "blackjack.msg.stand";
    } else if (key == "d") {
        op = &BlackjackGameState::DoubleDown;
        done = "blackjack.msg.double";
    } else {
        return Cmd::None();
    }
    if (Error err = (game_.*op)()) {
        setError(err);
        return Cmd::None();
    }
    setInfo(T(done));
    return maybeScheduleBot();
}

Cmd BlackjackModel::handleBotMove() {
    if (!botToAct()) return Cmd::None();  // a late tick: the human acts or the round is over
    // The name is copied before the move, because a stand or a bust can pass the turn on and
    // current() would then give another seat or null.
    const std::string name = game_.current()->Name;
    if (Error err = bot_.PlayFullTurn(game_)) {
        setErrorText(botErrorText(name, err));
        // No tick is scheduled after an error, so the same failing move is not repeated endlessly.
        return Cmd::None();
    }
    setInfo(Tf("vesk.msg.bot_moved", name));
    return maybeScheduleBot();
}

std::string BlackjackModel::renderPlayers() const {
    std::string out;
    const bool running = !game_.roundOver();
    for (size_t i = 0; i < game_.Players.size(); ++i) {
        const BlackjackPlayer& p = game_.Players[i];
        // Once the round is over no seat is marked, whatever the index still holds.
        const bool isCurrent = running && int(i) == game_.CurrentPlayerIdx;
        std::string line = Tf("blackjack.player_line", isCurrent ? "> " : "  ", p.Name, p.Bet, renderCards(p.Hand),
                              handTotal(p.Hand), T(statusLabelKey(p.Status)));
        out += (isCurrent ? turnStyle.Render(line) : line) + "\n";
    }
    return out + "\n";
}

std::string BlackjackModel::renderResult() const {
    // Result must be set; View calls this only after checking it.
    const BlackjackResult& r = *game_.Result;
    std::string out = Tf("blackjack.dealer_result", renderCards(game_.Dealer), r.DealerTotal);
    if (r.DealerBusted) out += T("blackjack.busted_suffix");
    out += "\n\n";
    for (size_t i = 0; i < game_.Players.size() && i < r.PlayerResults.size(); ++i) {
        const BlackjackPlayerResult& pr = r.PlayerResults[i];
        const std::string line = Tf("blackjack.result_line", game_.Players[i].Name, outcomeText(pr.Outcome),
                                    pr.Delta, game_.Players[i].Balance);
        // The colour follows the money and not the outcome word: -10 is drawn as an error, +10 as
        // a win and 0 as plain information.
        const Style& st = pr.Delta < 0 ? errorStyle : pr.Delta > 0 ? winStyle : infoStyle;
        out += st.Render(line) + "\n";
    }
    return out;
}

std::string BlackjackModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("blackjack.title")) + "\n\n");
    const bool over = game_.roundOver() && game_.Result;
    if (over) {
        f.text(Tf("blackjack.dealer_result", renderCards(game_.Dealer), game_.Result->DealerTotal) + "\n\n");
    } else {
        // While the round runs, the hole card stays hidden and no dealer total is shown, as the
        // total would give it away. An empty dealer hand shows two hidden cards.
        const std::string up = game_.Dealer.empty() ? dimStyle.Render("??") : renderCard(game_.Dealer[0]);
        f.text(Tf("blackjack.dealer_line", up + " " + dimStyle.Render("??")));
    }
    f.text(renderPlayers());
    if (over) {
        f.need(renderResult() + "\n");
        f.need(dimStyle.Render(T("blackjack.hint.gameover")) + "\n");
        return f.str();
    }
    if (humanToAct()) {
        f.need(T("blackjack.hint.turn") + "\n");
    } else if (const BlackjackPlayer* p = game_.current()) {
        f.need(thinkingLine(p->Name));
    }
    f.need("\n");
    f.need(messageLine());
    return f.str();
}

}  // namespace kb
