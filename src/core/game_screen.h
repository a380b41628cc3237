#pragma once
// What every hosted game screen offers the shell, and what they all do alike.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/game_log.h"
#include "base/error.h"
#include "tui/fit.h"
#include "tui/msg.h"
#include "base/test_hooks.h"

namespace kb {

// Bot pacing: one bot step per botMoveMsg, posted this long after the previous step.
inline constexpr std::chrono::milliseconds botMoveDelay{500};
inline constexpr const char* botMoveMsg = "botMoveMsg";
// The pacing in use: botMoveDelay, unless a test build was asked for a shorter one.
inline std::chrono::milliseconds botPacing() {
    static const std::chrono::milliseconds d = testhooks::botDelay().value_or(botMoveDelay);
    return d;
}

// Moves a cursor on a size×size board for "up"/"k", "down"/"j", "left"/"h", "right"/"l",
// clamped to the board. Returns false (cursor untouched) for any other key.
bool MoveBoardCursor(std::string_view key, int64_t& row, int64_t& col, int64_t size);

class GameScreen : public Model {
public:
    // Set when the user asks to leave; the shell drops the game and shows the menu.
    bool backToMenu() const { return backToMenu_; }
    bool quitting() const { return quitting_; }
    const std::string& message() const { return message_; }
    bool isError() const { return isError_; }
    // What each player did, newest last (the shell shows it).
    const GameLog& log() const { return log_; }

    // ---- Timers of this screen only ----
    // The shell does not cancel timers when a game is left, so a bot timer of an earlier
    // screen can reach this one; each screen tags its timers with its own token and acts
    // only on messages that carry it.
    int64_t timerToken() const { return timerToken_; }
    // The bot message this screen's timer posts (tests deliver it by hand).
    Msg botMove() const { return Msg::Timer(botMoveMsg, timerToken_); }

protected:
    // Shows err's translation as an error; a text that is no key is shown unchanged.
    void setError(Error err) { setErrorText(err ? err : ""); }
    void setErrorText(const std::string& text);
    void setInfo(std::string text) {
        message_ = std::move(text);
        isError_ = false;
        if (logMessages_ && !message_.empty()) log_.add("%s", {message_});
    }
    // For a game whose messages are what it has to tell: every information message it shows
    // goes to its log too, so none is lost when the next one replaces it.
    void logMessages() { logMessages_ = true; }
    void clearMessage() {
        message_.clear();
        isError_ = false;
    }
    void leaveToMenu() { backToMenu_ = true; }
    void setQuitting() { quitting_ = true; }

    // "! " + text in the error style, or the text in the info style; empty when no message.
    std::string messageLine() const;
    // The keys every game screen treats alike: "ctrl+c" quits, "q" leaves for the menu, and
    // once the game is over "n" starts anew while every other key does nothing.
    // Returns the command when the key was handled here.
    template <typename StartNew>
    std::optional<Cmd> commonKey(const std::string& key, bool over, StartNew&& startNew) {
        if (key == "ctrl+c") {
            setQuitting();
            return Cmd::Quit();
        }
        if (key == "q") {
            leaveToMenu();
            return Cmd::None();
        }
        if (over) return key == "n" ? Cmd(startNew()) : Cmd::None();
        return std::nullopt;
    }

    // The keys of a board whose pieces are picked up and put down (draughts, chess): the cursor
    // keys, "esc" to let go of the pick, and "enter" or space: with nothing picked, the
    // cursor's square is picked when one of the player's pieces there has a move (otherwise the
    // error says why); on the pick it lets go; elsewhere moveTo(pick, cursor) plays the move.
    template <typename Pos, typename OwnPiece, typename HasMoves, typename MoveTo>
    Cmd boardPickKey(const std::string& key, Pos& cursor, std::optional<Pos>& picked, OwnPiece&& ownPiece,
                     HasMoves&& hasMoves, Error noPiece, Error noMove, MoveTo&& moveTo) {
        if (MoveBoardCursor(key, cursor.Row, cursor.Col, 8)) return Cmd::None();
        if (key == "esc") {
            picked.reset();
            clearMessage();
            return Cmd::None();
        }
        if (key != "enter" && key != " ") return Cmd::None();
        if (!picked) {
            if (!ownPiece(cursor)) {
                setError(noPiece);
            } else if (!hasMoves(cursor)) {
                setError(noMove);
            } else {
                picked = cursor;
                clearMessage();
            }
            return Cmd::None();
        }
        if (*picked == cursor) {
            picked.reset();
            return Cmd::None();
        }
        return moveTo(*picked, cursor);
    }

    // The one-shot bot timer, and whether a message is one that this screen scheduled.
    Cmd scheduleBot() const { return Cmd::After(botPacing(), botMove()); }
    bool isBotMove(const Msg& m) const { return m.isTimer(botMoveMsg) && m.id == timerToken_; }
    // The view when quitting.
    static std::string goodbyeView();

    // Wraps a bot's error with its name ("бот %s: %w").
    static std::string botErrorText(const std::string& botName, Error err);

    static int64_t newTimerToken();
    int64_t timerToken_ = newTimerToken();

    std::string message_;
    bool isError_ = false;
    bool logMessages_ = false;
    GameLog log_;
    bool quitting_ = false;
    bool backToMenu_ = false;

    // ---- The terminal's size (every screen fits the terminal it runs in) ----
public:
    // The shell gives the real size as it builds the game, before Init, and again on every
    // resize, so the first frame is laid out for the real window. Until then the run time's
    // assumption of 80 × 24 holds.
    void setTerminalSize(int width, int height) {
        if (width > 0) termWidth_ = width;
        if (height > 0) termHeight_ = height;
    }
    int termWidth() const { return termWidth_; }
    int termHeight() const { return termHeight_; }

protected:
    // Takes the size of a window-size message (a game driven without the shell gets it so).
    bool takeSize(const Msg& msg) {
        if (!msg.isSize()) return false;
        setTerminalSize(msg.width, msg.height);
        return true;
    }
    // An empty frame of the terminal's size, for the screen to assemble its view in; its
    // windows stay where this screen's last frame had them.
    Frame newFrame() const { return Frame(termWidth_, termHeight_, &fitMemory_); }

private:
    int termWidth_ = 80;
    int termHeight_ = 24;
    mutable FitMemory fitMemory_;  // where the last frame's windows stood: view state, not game state
};

// A game whose opponents are bots paced by botMoveMsg: a key goes to handleKey, this screen's
// bot timer to handleBotMove, a size is kept; then logEvents turns what the engine reported
// into log lines.
class BotPacedScreen : public GameScreen {
public:
    Cmd Update(const Msg& msg) override {
        Cmd cmd = Cmd::None();
        if (msg.isKey()) cmd = handleKey(msg.key);
        else if (isBotMove(msg)) cmd = handleBotMove();
        else takeSize(msg);
        logEvents();
        return cmd;
    }

protected:
    virtual Cmd handleKey(const std::string& key) = 0;
    virtual Cmd handleBotMove() = 0;
    virtual void logEvents() {}
};

}  // namespace kb
