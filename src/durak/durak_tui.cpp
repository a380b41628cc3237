/*
 * Lets one person play Durak against bots. A key goes through handleKey to handlePhaseKey, which
 * makes the engine move; afterHumanMove then shows the outcome and schedules a bot if one is next.
 * handleBotMove plays a single bot move and schedules another until the human is to act or the
 * match ends. currentActor turns the phase into the acting seat, and the hand, the cursor and the
 * scheduling all follow from it. logEvents turns what the engine pushed to Events into log lines,
 * and View draws from the state without changing it.
 */
#include "durak/durak_tui.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/styles.h"
#include "cards/card_screen.h"
#include "core/i18n.h"

namespace kb {

namespace {

std::vector<std::string> seatNames(int players, Rng& rng) {
    // The human's name goes first, which fits the seat 0 that NewDurakModel passes as the human's.
    std::vector<std::string> names{T("common.you")};
    for (auto& n : newDurakBotNames(players - 1, rng)) names.push_back(std::move(n));
    return names;
}

}  // namespace

std::unique_ptr<DurakModel> NewDurakModel(int players, Rng rng) {
    // A count out of range is adjusted and not refused: 1 becomes 2 and 9 becomes 6.
    players = std::clamp(players, 2, 6);
    // The names must be drawn before rng is moved into the model on the next line. The shuffle
    // does not use this rng, so a fixed one repeats the names but not the deal.
    auto names = seatNames(players, rng);
    return std::make_unique<DurakModel>(NewDurakGame(names, 0), std::move(rng));
}

std::unique_ptr<DurakModel> NewDurakModel(int players) { return NewDurakModel(players, Rng::Unpredictable()); }

DurakModel::DurakModel(DurakGameState game, Rng rng) : game_(std::move(game)), rng_(std::move(rng)) {}

// Gives -1 once the match is over, and also in the throw-in phase when there are no throwers, so
// callers check the sign before using it as an index.
int DurakModel::currentActor() const {
    switch (game_.Phase) {
        case DurakPhaseAttack: return game_.AttackerIdx;
        case DurakPhaseDefend: return game_.DefenderIdx;
        case DurakPhaseThrowIn: return game_.CurrentThrower();
        case DurakPhaseGameOver: return -1;
    }
    return -1;
}

const Hand& DurakModel::currentHand() const {
    // The method returns a reference, so it needs an empty hand that outlives the call for when
    // nobody is to act.
    static const Hand none;
    const int a = currentActor();
    return a < 0 ? none : game_.Players[size_t(a)].Hand;
}

// Moves the cursor only when it has run past the acting seat's hand: at 4 with four cards left it
// goes to 3, while at 2 it stays.
void DurakModel::resetSelection() {
    const int n = int(currentHand().size());
    if (n == 0) {
        cursor_ = 0;
    } else if (cursor_ >= n) {
        cursor_ = n - 1;
    }
}

Cmd DurakModel::maybeScheduleBot() const {
    // The chain of bot moves stops here, when the match is over or the human is to act.
    if (game_.isOver() || currentActor() == humanIdx_) return Cmd::None();
    return scheduleBot();
}

void DurakModel::logEvents() {
    using K = DurakEvent::Kind;
    auto name = [this](int64_t seat) { return SeatName(game_.Players, seat); };
    for (const DurakEvent& e : game_.Events.take()) {
        switch (e.kind) {
            case K::Attack: log_.add(SubjectKey("durak.log.attack", e.Seat == humanIdx_), {name(e.Seat), e.Card.String()}); break;
            case K::ThrowIn: log_.add(SubjectKey("durak.log.throw_in", e.Seat == humanIdx_), {name(e.Seat), e.Card.String()}); break;
            case K::Defend:
                // The order is the player, the card that was beaten, then the card that beat it;
                // the engine puts the beaten one in Cards[0].
                log_.add(SubjectKey("durak.log.defend", e.Seat == humanIdx_), {name(e.Seat), e.Cards.empty() ? "" : e.Cards[0].String(), e.Card.String()});
                break;
            case K::Pass:
                // The seat is -1 when a pass came with no throwers left, and then there is no name
                // to log.
                if (e.Seat >= 0) log_.add("durak.log.pass", {name(e.Seat)});
                break;
            case K::Take: {
                std::string cards;
                // The cards come in table order, each attack followed by the card that beat it, if
                // one did.
                for (const Card& c : e.Cards) cards += (cards.empty() ? "" : " ") + c.String();
                log_.add(SubjectKey("durak.log.take", e.Seat == humanIdx_), {name(e.Seat), cards});
                break;
            }
            case K::Bito: log_.add(SubjectKey("durak.log.bito", e.Seat == humanIdx_), {name(e.Seat)}); break;
            case K::Over:
                // Seat -1 covers both a draw and a stalemate, so the log has the same line for the
                // two.
                if (e.Seat >= 0) log_.add(SubjectKey("durak.log.fool", e.Seat == humanIdx_), {name(e.Seat)});
                else log_.add("durak.log.no_fool");
                break;
        }
    }
}

Cmd DurakModel::handleKey(const std::string& key) {
    // The human may not have the lead in the new match, so a bot has to be scheduled right after
    // the deal.
    auto startMatch = [&] {
        newMatch();
        return maybeScheduleBot();
    };
    // Tried first so that the common keys also work during a bot's turn and after the match; the
    // keys below need the human to be the one to act.
    if (auto cmd = commonKey(key, game_.isOver(), startMatch)) return *cmd;
    if (!humanToAct()) return Cmd::None();
    return handlePhaseKey(key);
}

Cmd DurakModel::handlePhaseKey(const std::string& key) {
    const Hand& hand = currentHand();
    if (moveHandCursor(key, cursor_, hand.size())) return Cmd::None();
    if (key == "enter" || key == " ") {
        const auto chosen = cardUnderCursor(hand, cursor_);
        if (!chosen) return Cmd::None();
        // The move takes this card out of the hand, so the message is built from a copy.
        const Card card = *chosen;
        if (game_.Phase == DurakPhaseDefend)
            return afterHumanMove(game_.Defend(card), Tf("durak.msg.defended", card.String()));
        // Leading and throwing in share this call, because the engine tells them apart by phase.
        return afterHumanMove(game_.ThrowIn(card), Tf("durak.msg.threw_in", card.String()));
    }
    // Each of these keys works in one phase only. The attack phase has neither, as the attacker
    // must lead a card.
    if (key == "t" && game_.Phase == DurakPhaseDefend) return afterHumanMove(game_.Take(), T("durak.msg.took"));
    if (key == "p" && game_.Phase == DurakPhaseThrowIn) return afterHumanMove(game_.Pass(), T("durak.msg.passed"));
    return Cmd::None();
}

Cmd DurakModel::afterHumanMove(Error err, std::string okMessage) {
    // A refused move changed nothing in the engine, so the human keeps the turn, the success text
    // is dropped and no bot is scheduled.
    if (err) {
        setError(err);
        return Cmd::None();
    }
    setInfo(std::move(okMessage));
    if (!game_.isOver()) resetSelection();
    return maybeScheduleBot();
}

Cmd DurakModel::handleBotMove() {
    if (game_.isOver() || currentActor() == humanIdx_) return Cmd::None();
    // Seat and name are read before the move, because afterwards currentActor may already point to
    // another seat.
    const int seat = currentActor();
    const std::string name = seat >= 0 ? game_.Players[size_t(seat)].Name : "";
    if (Error err = bot_.PlayFullTurn(game_)) {
        // Scheduling nothing here ends the chain of bot moves, so a failing move is not repeated
        // over and over.
        setErrorText(botErrorText(name, err));
        return Cmd::None();
    }
    setInfo(Tf("vesk.msg.bot_moved", name));
    if (humanToAct()) resetSelection();
    return maybeScheduleBot();
}

void DurakModel::newMatch() {
    const int players = int(game_.Players.size());
    // The number of seats carries over, while the bots draw new names from rng_.
    game_ = NewDurakGame(seatNames(players, rng_), humanIdx_);
    cursor_ = 0;
    clearMessage();
    log_.add("log.new_game");
}

std::string DurakModel::renderPlayers() const {
    const bool over = game_.isOver();
    const bool throwing = game_.Phase == DurakPhaseThrowIn;
    // Outside the throw-in phase this is -1, which matches no seat below.
    const int thrower = throwing ? game_.CurrentThrower() : -1;
    std::string out;
    for (size_t i = 0; i < game_.Players.size(); ++i) {
        const DurakPlayer& p = game_.Players[i];
        const int seat = int(i);
        const char* marker = "  ";
        if (!over) {
            // Tested first because the attacker is also a thrower: on their turn to throw in they
            // show T and not A.
            if (seat == thrower) marker = "T ";
            else if (seat == game_.AttackerIdx) marker = "A ";
            else if (seat == game_.DefenderIdx) marker = "D ";
        }
        std::string line = Tf("durak.player_line", marker, p.Name, int(p.Hand.size()),
                              p.Out ? T("durak.status_out") : std::string());
        const bool lit = seat == game_.AttackerIdx || seat == game_.DefenderIdx || seat == thrower;
        out += (lit ? turnStyle.Render(line) : line) + "\n";
    }
    return out;
}

std::string DurakModel::renderTable() const {
    if (game_.Table.empty()) return dimStyle.Render(T("vesk.table_empty"));
    std::string out;
    for (size_t i = 0; i < game_.Table.size(); ++i) {
        const auto& pair = game_.Table[i];
        if (i) out += "  ";
        // An unbeaten card shows "__" in the place of its defence.
        out += renderCard(pair.Attack) + "/" + (pair.Defend ? renderCard(*pair.Defend) : std::string("__"));
    }
    return out;
}

std::string DurakModel::renderResult() const {
    // With no Result the default has Loser -1, which reads as nobody losing and keeps the name
    // lookup below from running.
    const DurakResult r = game_.Result.value_or(DurakResult{});
    // Has to come before the next test, since a stalemate also has Loser -1 and would be shown as
    // a draw.
    if (r.Stalemate) return errorStyle.Render(T("durak.result.stalemate"));
    if (r.NoLoser || r.Loser < 0) return winStyle.Render(T("durak.result.noloser"));
    const std::string line = Tf("durak.result.loser", game_.Players[size_t(r.Loser)].Name);
    return (r.Loser == humanIdx_ ? errorStyle : winStyle).Render(line);
}

std::string DurakModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("durak.title")) + "\n\n");
    f.text(renderPlayers());
    f.text(dimStyle.Render(T("durak.legend")) + "\n\n");
    f.text(Tf("durak.status_line", renderCard(game_.TrumpCard), int(game_.Talon.size())));
    f.text(T("durak.table_label") + "\n");
    f.need(renderTable() + "\n\n");
    if (game_.isOver()) {
        f.need(renderResult() + "\n\n");
        f.need(dimStyle.Render(T("durak.hint.gameover")) + "\n");
    } else if (humanToAct()) {
        f.text(T("common.your_hand") + "\n");
        // currentHand belongs to the seat to act, so the humanToAct check above is what keeps the
        // bots' cards off the screen.
        f.hand(handCells(currentHand(), cursor_), cursor_, handSeparator());
        f.text("\n");
        const char* hint = game_.Phase == DurakPhaseAttack   ? "durak.hint.attack"
                           : game_.Phase == DurakPhaseDefend ? "durak.hint.defend"
                                                             : "durak.hint.throwin";
        f.need(T(hint) + "\n");
    } else {
        const int a = currentActor();
        // The acting seat can be -1, and then the name is left empty instead of indexing Players.
        f.need(thinkingLine(a >= 0 ? game_.Players[size_t(a)].Name : ""));
    }
    f.need("\n");
    // After the match the result above takes the place of the last move's message.
    if (!game_.isOver()) f.need(messageLine());
    return f.str();
}

}  // namespace kb
