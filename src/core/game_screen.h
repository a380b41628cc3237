#pragma once
// What every hosted game screen offers the shell, and what they all do alike.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/i18n.h"
#include "tui/fit.h"
#include "tui/msg.h"

namespace kb {

// Bot pacing: one bot step per botMoveMsg, posted this long after the previous step.
inline constexpr std::chrono::milliseconds botMoveDelay{500};
inline constexpr const char* botMoveMsg = "botMoveMsg";

class GameScreen : public Model {
public:
    // Set when the user asks to leave; the shell drops the game and shows the menu.
    bool backToMenu() const { return backToMenu_; }
    bool quitting() const { return quitting_; }
    const std::string& message() const { return message_; }
    bool isError() const { return isError_; }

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
    void setErrorText(const std::string& text) {
        message_ = T(text);
        isError_ = true;
    }
    void setInfo(std::string text) {
        message_ = std::move(text);
        isError_ = false;
    }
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

    // The one-shot bot timer, and whether a message is one that this screen scheduled.
    Cmd scheduleBot() const { return Cmd::After(botMoveDelay, botMove()); }
    bool isBotMove(const Msg& m) const { return m.isTimer(botMoveMsg) && m.id == timerToken_; }
    // The view when quitting.
    static std::string goodbyeView() { return T("common.goodbye"); }

    // Wraps a bot's error with its name ("бот %s: %w").
    static std::string botErrorText(const std::string& botName, Error err) {
        return Tf("бот %s: %w", botName, err ? err : "");
    }

    static int64_t newTimerToken();
    int64_t timerToken_ = newTimerToken();

    std::string message_;
    bool isError_ = false;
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
    // An empty frame of the terminal's size, for the screen to assemble its view in.
    Frame newFrame() const { return Frame(termWidth_, termHeight_); }

private:
    int termWidth_ = 80;
    int termHeight_ = 24;
};

}  // namespace kb
