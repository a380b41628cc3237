/*
 * Turns key presses and scheduled bot moves into calls on one ThousandGameState and draws that
 * state as text. A key goes first through the handling shared with other screens, then past a
 * check that the human is to act, then to the handler for the phase. After a move maybeScheduleBot
 * starts a bot if the turn has passed to one, and handleBotMove ends the same way, so bots follow
 * one another until the human must act or the hand ends. The cursor and the bid on offer live in
 * the model, not in the game, so they are brought back into line after moves.
 */
#include "thousand/thousand_tui.h"

#include <utility>
#include <vector>

#include "core/styles.h"
#include "cards/card_screen.h"
#include "core/i18n.h"

namespace kb {

// The human's name goes in first, at index 0, which is the value humanIdx_ keeps; the two bot
// names follow. The generator serves the bot names here, while the shuffler is handed on to the
// game.
std::unique_ptr<ThousandModel> NewThousandModel(Rng& rng, ThousandShuffler shuffler) {
    std::vector<std::string> names{T("common.you")};
    for (auto& n : newThousandBotNames(2, rng)) names.push_back(std::move(n));
    return std::make_unique<ThousandModel>(NewThousandGame(names, 0, std::move(shuffler)));
}

std::unique_ptr<ThousandModel> NewThousandModel() { return NewThousandModel(sharedRng(), {}); }

ThousandModel::ThousandModel(ThousandGameState game) : game_(std::move(game)) {}

std::string suitName(Suit s) {
    switch (s) {
        case Suit::Clubs: return T("thousand.suit.clubs");
        case Suit::Diamonds: return T("thousand.suit.diamonds");
        case Suit::Hearts: return T("thousand.suit.hearts");
        case Suit::Spades: return T("thousand.suit.spades");
    }
    return "?";
}

// Each phase keeps its actor in a different place. The -1 matches no seat, so a comparison with
// humanIdx_ fails by itself, but code that indexes Players must test for it first, as currentHand
// does.
int64_t ThousandModel::actorForPhase() const {
    switch (game_.Phase) {
        case ThousandPhaseBidding: return game_.CurrentBidderIdx;
        case ThousandPhaseDiscard: return game_.DeclarerIdx;
        case ThousandPhaseTrick: return game_.currentTrickActor();
        case ThousandPhaseHandOver: return -1;
    }
    return -1;
}

// Returns a reference, so the case without an actor needs a hand that outlives the call: the
// static empty one. Otherwise it is the actor's live hand inside the game, a bot's as well as the
// human's, and it changes when the game does.
const Hand& ThousandModel::currentHand() const {
    static const Hand none;
    const int64_t a = actorForPhase();
    return a < 0 ? none : game_.Players[size_t(a)].Hand;
}

std::string ThousandModel::seatName(int64_t seat) const {
    return SeatName(game_.Players, seat);
}

// Keeps the cursor where it is unless the hand has become too short for it. With the cursor at 6
// and six cards left it moves to 5; an empty hand gives 0.
void ThousandModel::resetSelection() {
    const int64_t n = int64_t(currentHand().size());
    if (n == 0) cursor_ = 0;
    else if (cursor_ >= n) cursor_ = n - 1;
}

// Returning None is what ends a run of bot moves: nothing more is scheduled until a key handler or
// a new hand comes back here.
Cmd ThousandModel::maybeScheduleBot() const {
    if (handOver() || actorForPhase() == humanIdx_) return Cmd::None();
    return scheduleBot();
}

namespace {
std::string cardList(const std::vector<Card>& cards) {
    std::string out;
    for (const Card& c : cards) out += (out.empty() ? "" : " ") + c.String();
    return out;
}
// Passes the translation key itself, unlike suitName, which gives the text already translated.
LogArg suitKey(Suit s) {
    switch (s) {
        case Suit::Clubs: return LogArg::Key("thousand.suit.clubs");
        case Suit::Diamonds: return LogArg::Key("thousand.suit.diamonds");
        case Suit::Hearts: return LogArg::Key("thousand.suit.hearts");
        case Suit::Spades: return LogArg::Key("thousand.suit.spades");
    }
    return LogArg("?");
}
}  // namespace

void ThousandModel::logEvents() {
    using K = ThousandEvent::Kind;
    // The events carry seat numbers, so names are looked up here. Where the wording differs for
    // the human, SubjectKey is told whether the event's seat is humanIdx_.
    for (const ThousandEvent& e : game_.Events.take()) {
        const std::string who = seatName(e.Seat);
        switch (e.kind) {
            case K::Bid: log_.add("thousand.log.bid", {who, e.Amount}); break;
            case K::Pass: log_.add("thousand.log.pass", {who}); break;
            case K::Declarer: log_.add(SubjectKey("thousand.log.declarer", e.Seat == humanIdx_), {who, e.Amount, cardList(e.Cards)}); break;
            case K::Discard:
                // A card one bot gives the other stays hidden from the player.
                if (e.Seat == humanIdx_)
                    log_.add("thousand.log.gave.you", {who, seatName(e.Other), e.Card.String()});
                else if (e.Other == humanIdx_)
                    log_.add("thousand.log.gave_you", {who, e.Card.String()});
                else
                    log_.add("thousand.log.gave_hidden", {who, seatName(e.Other)});
                break;
            case K::Play: log_.add("thousand.log.play", {who, e.Card.String()}); break;
            case K::Marriage: log_.add(SubjectKey("thousand.log.marriage", e.Seat == humanIdx_), {who, suitKey(e.suit), e.Amount}); break;
            case K::Trick: log_.add(SubjectKey("thousand.log.trick", e.Seat == humanIdx_), {who, cardList(e.Cards), e.Amount}); break;
            case K::HandOver: log_.add(SubjectKey(e.Made ? "thousand.log.made" : "thousand.log.failed", e.Seat == humanIdx_), {who, e.Amount}); break;
        }
    }
}

Cmd ThousandModel::handleKey(const std::string& key) {
    // The callback for starting the next hand, which does nothing once the match is over. NextHand
    // must come first: the cursor reset and the bot check both read the hand and the phase that it
    // sets up.
    auto nextHand = [&] {
        if (game_.Result && game_.Result->MatchOver) return Cmd::None();
        game_.NextHand();
        clearMessage();
        log_.add("thousand.log.new_hand");
        resetSelection();
        return maybeScheduleBot();
    };
    // A value here means the key was dealt with, so the phase handlers don't see it. This comes
    // before the turn check because shared keys must work during a bot's turn and after the hand.
    if (auto cmd = commonKey(key, handOver(), nextHand)) return *cmd;
    if (!humanToAct()) return Cmd::None();
    switch (game_.Phase) {
        case ThousandPhaseBidding: return handleBiddingKey(key);
        case ThousandPhaseDiscard: return handleDiscardKey(key);
        case ThousandPhaseTrick: return handleTrickKey(key);
        case ThousandPhaseHandOver: break;
    }
    return Cmd::None();
}

Cmd ThousandModel::handleBiddingKey(const std::string& key) {
    // The model starts with 0 on offer, so the first key raises it to the opening minimum before
    // the key itself counts: a first "up" gives the minimum plus one step.
    if (bidAmount_ < thousandMinOpeningBid) bidAmount_ = thousandMinOpeningBid;
    if (key == "up" || key == "right" || key == "k" || key == "l") {
        bidAmount_ += thousandBidStep;
    } else if (key == "down" || key == "left" || key == "h" || key == "j") {
        // The floor is the opening minimum, not the current high bid. Whether the amount can be
        // bid is left to game_.Bid, whose error is shown.
        if (bidAmount_ > thousandMinOpeningBid) bidAmount_ -= thousandBidStep;
    } else if (key == "enter") {
        const int64_t amount = bidAmount_;
        // A refused bid leaves the offer and the turn as they were, so the player can change the
        // amount and try again; no bot is scheduled.
        if (Error err = game_.Bid(amount)) {
            setError(err);
            return Cmd::None();
        }
        setInfo(Tf("thousand.msg.bid", amount));
        // Puts the next offer one step above the high bid as it stands after this bid.
        if (!handOver()) bidAmount_ = game_.HighBid + thousandBidStep;
        resetSelection();
        return maybeScheduleBot();
    } else if (key == "p") {
        if (Error err = game_.Pass()) {
            setError(err);
            return Cmd::None();
        }
        setInfo(T("thousand.msg.passed"));
        resetSelection();
        return maybeScheduleBot();
    }
    return Cmd::None();
}

// Movement keys are used up first and give no card. The card is returned by value because the
// caller then changes the hand it came from.
std::optional<Card> ThousandModel::chosenCard(const std::string& key) {
    const Hand& hand = currentHand();
    if (moveHandCursor(key, cursor_, hand.size())) return std::nullopt;
    if ((key == "enter" || key == " ") && !hand.empty()) {
        // Clamps the cursor before it is used as an index; the test above has made sure that the
        // hand isn't empty.
        resetSelection();
        return hand[size_t(cursor_)];
    }
    return std::nullopt;
}

Cmd ThousandModel::handleDiscardKey(const std::string& key) {
    const std::optional<Card> card = chosenCard(key);
    if (!card) return Cmd::None();
    if (Error err = game_.DiscardCard(*card)) {
        setError(err);
        return Cmd::None();
    }
    setInfo(Tf("thousand.msg.gave_card", card->String()));
    // The hand may now be shorter, so a cursor that stood on its last card has to step back.
    resetSelection();
    // The declarer keeps the turn until both cards are given.
    if (game_.Phase == ThousandPhaseDiscard) return Cmd::None();
    return maybeScheduleBot();
}

Cmd ThousandModel::handleTrickKey(const std::string& key) {
    const std::optional<Card> card = chosenCard(key);
    if (!card) return Cmd::None();
    if (Error err = game_.PlayCard(*card)) {
        setError(err);
        return Cmd::None();
    }
    setInfo(Tf("thousand.msg.played", card->String()));
    // Once the hand is over currentHand is empty, and a reset would merely send the cursor to 0.
    if (!handOver()) resetSelection();
    return maybeScheduleBot();
}

Cmd ThousandModel::handleBotMove() {
    // A scheduled move can arrive when no bot is to act, so the turn is checked again here.
    if (handOver() || actorForPhase() == humanIdx_) return Cmd::None();
    // The name is read before the move, since afterwards actorForPhase may give another seat.
    const std::string name = seatName(actorForPhase());
    // An error stops the chain: its text stays on screen and no further bot is scheduled.
    if (Error err = bot_.PlayFullTurn(game_)) {
        setErrorText(botErrorText(name, err));
        return Cmd::None();
    }
    setInfo(Tf("vesk.msg.bot_moved", name));
    if (humanToAct()) {
        resetSelection();
        // Prepares the offer for the human's turn. While the high bid plus a step is still below
        // the opening minimum, the minimum is offered instead.
        bidAmount_ = game_.HighBid + thousandBidStep;
        if (bidAmount_ < thousandMinOpeningBid) bidAmount_ = thousandMinOpeningBid;
    }
    return maybeScheduleBot();
}

std::string ThousandModel::renderPlayers() const {
    const bool over = handOver();
    const int64_t actor = actorForPhase();
    std::string out;
    for (size_t i = 0; i < game_.Players.size(); ++i) {
        const ThousandPlayer& p = game_.Players[i];
        const bool acting = !over && int64_t(i) == actor;
        const std::string role =
            game_.DeclarerIdx >= 0 && int64_t(i) == game_.DeclarerIdx ? T("thousand.declarer_tag") : "";
        const std::string line = Tf("thousand.player_line", acting ? "> " : "  ", p.Name, int64_t(p.Hand.size()),
                                    p.HandPoints, p.Score, role);
        if (i) out += "\n";
        out += acting ? turnStyle.Render(line) : line;
    }
    return out;
}

std::string ThousandModel::renderTrick() const {
    if (game_.CurrentTrick.empty()) return dimStyle.Render(T("thousand.trick_not_started"));
    std::string out;
    for (size_t i = 0; i < game_.CurrentTrick.size(); ++i) {
        const thousandTrickPlay& t = game_.CurrentTrick[i];
        if (i) out += "  ";
        out += seatName(t.PlayerIdx) + ":" + renderCard(t.Card);
    }
    return out;
}

std::string ThousandModel::renderResult() const {
    if (!game_.Result) return "";
    const ThousandHandResult& r = *game_.Result;
    const std::string name = seatName(r.DeclarerIdx);
    std::string out = r.Made ? winStyle.Render(Tf("thousand.result.made", name, r.FinalBid))
                             : errorStyle.Render(Tf("thousand.result.failed", name, r.FinalBid));
    out += "\n";
    for (size_t i = 0; i < game_.Players.size(); ++i) {
        // A seat with no entry in ScoreDeltas is shown with a change of 0.
        const int64_t delta = i < r.ScoreDeltas.size() ? r.ScoreDeltas[i] : 0;
        out += '\n';
        out += Tf("thousand.result.delta_line", game_.Players[i].Name, delta, game_.Players[i].Score);
    }
    if (r.MatchOver) {
        out += "\n\n";
        out += winStyle.Render(Tf("thousand.result.match_over", seatName(r.MatchWinner)));
    }
    return out;
}

// Builds the frame from top to bottom and changes nothing in the game. The choice of call matters
// on a small window: Frame can drop title and text lines, but keeps need lines that aren't blank.
std::string ThousandModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("thousand.title")) + "\n\n");
    f.text(renderPlayers() + "\n\n");
    if (handOver()) {
        f.need(renderResult() + "\n\n");
        const bool matchOver = game_.Result && game_.Result->MatchOver;
        f.need(dimStyle.Render(T(matchOver ? "thousand.hint.gameover_match" : "thousand.hint.gameover")) + "\n");
        return f.str();
    }
    if (game_.Phase == ThousandPhaseBidding) {
        const std::string bidder =
            game_.HighBidderIdx >= 0 ? seatName(game_.HighBidderIdx) : T("thousand.no_bidder");
        f.text(Tf("thousand.bidding_status", game_.HighBid, bidder));
    } else {
        const std::string trump = game_.TrumpSet ? suitName(game_.TrumpSuit) : T("thousand.trump_unset");
        f.text(Tf("thousand.play_status", game_.FinalBid, seatName(game_.DeclarerIdx), trump));
        if (game_.Phase == ThousandPhaseTrick) f.need(T("thousand.trick_label") + " " + renderTrick() + "\n");
        f.text("\n");
    }
    // The hand is drawn only on the human's turn because currentHand follows the actor: without
    // this test a bot's cards would appear on screen.
    if (humanToAct()) {
        f.text(T("thousand.your_hand") + "\n");
        f.hand(handCells(currentHand(), int(cursor_)), int(cursor_), handSeparator());
        f.text("\n");
        if (game_.Phase == ThousandPhaseBidding) f.need(Tf("thousand.hint.bid", bidAmount_));
        else f.need(T(game_.Phase == ThousandPhaseDiscard ? "thousand.hint.discard" : "thousand.hint.trick") + "\n");
        f.need(dimStyle.Render(T("thousand.hint.menu")) + "\n");
    } else {
        f.need(thinkingLine(seatName(actorForPhase())));
    }
    f.need("\n");
    f.need(messageLine());
    return f.str();
}

}  // namespace kb
