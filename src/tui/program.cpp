#include "tui/program.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "tui/keys.h"
#include "tui/renderer.h"
#include "tui/style.h"
#include "tui/terminal.h"

namespace kb {

namespace {

using Clock = std::chrono::steady_clock;

bool isStop(int sig) { return sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT; }

class Loop {
public:
    // Frames go through the terminal (its own non-blocking handle), not the output descriptor.
    Loop(Model& model, Terminal& term, int in, int /*out*/) : model_(model), term_(term), in_(in) {}

    // Returns when the model quits, the terminal goes away or a stop signal came (stopSignal).
    std::optional<std::string> Run();
    // Leaves the cursor below the last frame, so what follows does not overwrite it.
    void Finish() {
        Terminal::SetEpilogue({});
        writeAll(renderer_.Finish());
    }
    int stopSignal = 0;

private:
    void deliver(const Msg& msg) {
        if (msg.isSize()) {
            width_ = msg.width;
            height_ = msg.height;
        }
        runCmd(model_.Update(msg));
    }
    void runCmd(const Cmd& cmd) {
        switch (cmd.kind) {
            case Cmd::Kind::None: break;
            case Cmd::Kind::Quit: quit_ = true; break;
            case Cmd::Kind::After:
                if (cmd.post) timers_.emplace(Clock::now() + cmd.delay, *cmd.post);
                break;
            case Cmd::Kind::Batch:
                for (const Cmd& c : cmd.batch) runCmd(c);
                break;
        }
    }
    // False when the terminal refused the bytes or a stop signal came while it did not take them.
    bool writeAll(std::string_view bytes);
    bool draw() {
        const bool written = writeAll(renderer_.Render(model_.View(), width_, height_));
        Terminal::SetEpilogue(renderer_.FinishBytes());
        return written;
    }
    // The loop ends: the model may keep its state unless SIGINT or SIGQUIT ended it.
    std::optional<std::string> end() {
        if (stopSignal != SIGINT && stopSignal != SIGQUIT) terminating();
        return std::nullopt;
    }
    // The whole frame again, from where the cursor is now (after a stop, the shell wrote below it).
    bool redrawAll() {
        renderer_ = Renderer();
        return draw();
    }
    // Stop signals, job control and window changes; false when the loop is to end.
    bool onSignals(std::vector<Msg>& batch);
    // The model's last chance to keep its state before the program ends.
    void terminating() {
        try {
            model_.Terminating();
        } catch (...) {
        }
    }

    Model& model_;
    Terminal& term_;
    int in_;
    int width_ = 80, height_ = 24;
    bool quit_ = false;
    KeyDecoder keys_;
    Renderer renderer_;
    std::multimap<Clock::time_point, Msg> timers_;  // equal deadlines keep their order
    bool contPending_ = false;
    std::vector<int> pendingSignals_;  // noted while a write waited
};

bool Loop::writeAll(std::string_view bytes) {
    const int fd = term_.writeFd();
    // On the way out a terminal that does not read gets a moment, not a wait for good.
    const Clock::time_point giveUpAt = Clock::now() + std::chrono::milliseconds(200);
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        int timeout = -1;
        if (stopSignal) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUpAt - Clock::now()).count();
            if (left <= 0) return false;
            timeout = int(left);
        }
        pollfd p[2] = {{fd, POLLOUT, 0}, {term_.signalFd(), POLLIN, 0}};
        const int ready = poll(p, stopSignal ? 1 : 2, timeout);
        if (ready > 0 && !stopSignal && p[1].revents) {
            for (int sig : term_.TakeSignals()) {
                pendingSignals_.push_back(sig);
                if (isStop(sig) && !stopSignal) stopSignal = sig;
            }
            if (stopSignal) return false;  // the save and the exit do not wait for the reader
        }
    }
    return true;
}

std::optional<std::string> Loop::Run() {
    const auto [w, h] = term_.Size();
    runCmd(model_.Init());
    if (!quit_) deliver(Msg::Size(w, h));
    if (!draw()) return end();

    Clock::time_point escDeadline = Clock::now();
    char buf[4096];
    while (!quit_) {
        Clock::time_point now = Clock::now();
        int timeout = -1;
        auto wakeAt = [&](Clock::time_point t) {
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
            const int clamped = int(std::clamp<int64_t>(ms, 0, INT_MAX));
            timeout = timeout < 0 ? clamped : std::min(timeout, clamped);
        };
        if (!timers_.empty()) wakeAt(timers_.begin()->first);
        if (keys_.Pending()) wakeAt(escDeadline);
        if (!pendingSignals_.empty()) timeout = 0;

        pollfd fds[2] = {{in_, POLLIN, 0}, {term_.signalFd(), POLLIN, 0}};
        const int ready = poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR) return std::string("poll: ") + std::strerror(errno);
        now = Clock::now();

        std::vector<Msg> batch;
        if (keys_.Pending() && now >= escDeadline)
            for (std::string& k : keys_.Flush()) batch.push_back(Msg::Key(std::move(k)));
        if (((ready > 0 && fds[1].revents) || !pendingSignals_.empty()) && !onSignals(batch)) return end();
        if (ready > 0 && fds[0].revents) {
            const ssize_t n = read(in_, buf, sizeof buf);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return end();  // hung up
            if (n > 0) {
                for (std::string& k : keys_.Feed(std::string_view(buf, size_t(n))))
                    batch.push_back(Msg::Key(std::move(k)));
                if (keys_.Pending()) escDeadline = now + KeyDecoder::escWait;
            }
        }
        while (!timers_.empty() && timers_.begin()->first <= now) {
            batch.push_back(std::move(timers_.begin()->second));
            timers_.erase(timers_.begin());
        }

        for (const Msg& msg : batch) {
            if (quit_) break;
            deliver(msg);
        }
        // A terminal that refuses output is gone: as a hang-up.
        if (!batch.empty() && !draw()) return end();
    }
    return std::nullopt;
}

bool Loop::onSignals(std::vector<Msg>& batch) {
    bool resized = false, redraw = false;
    std::vector<int> sigs = std::move(pendingSignals_);
    pendingSignals_.clear();
    for (int sig : term_.TakeSignals()) sigs.push_back(sig);
    for (int sig : sigs) {
        if (sig == SIGWINCH) {
            resized = true;
        } else if (sig == SIGTSTP) {
            Finish();  // the shell's words go below the frame
            if (stopSignal) break;  // ended while the terminal did not take that
            term_.Suspend();
            redraw = true;
            contPending_ = true;  // the SIGCONT that woke us is noted too
        } else if (sig == SIGCONT) {
            // Only a stop the shell noticed (it took the terminal's mode back) put its words
            // below the frame; a SIGCONT without one leaves the frame where it is.
            const bool shellWrote = !contPending_ && !term_.ModeIsOurs();
            term_.Resume();
            redraw = redraw || shellWrote;
            contPending_ = false;
        } else if (!stopSignal) {
            stopSignal = sig;
        }
    }
    if (stopSignal) return false;
    if (resized) {
        const auto [nw, nh] = term_.Size();
        batch.push_back(Msg::Size(nw, nh));
    }
    if (redraw && batch.empty()) redrawAll();
    else if (redraw) renderer_ = Renderer();  // the batch's own draw shows the whole frame
    return true;
}

}  // namespace

std::optional<std::string> RunProgram(Model& model) { return RunProgram(model, STDIN_FILENO, STDOUT_FILENO); }

std::optional<std::string> RunProgram(Model& model, int inFd, int outFd) {
    SetColorMode(DetectColorMode());
    Terminal term(inFd, outFd);
    if (auto err = term.Start()) return err;
    Loop loop(model, term, inFd, outFd);
    std::optional<std::string> result;
    try {
        result = loop.Run();
    } catch (const std::exception& e) {
        result = e.what();
    } catch (...) {
        result = "неизвестная ошибка";
    }
    // The cursor moves below the frame first, then the terminal is restored, and the signal comes
    // last because it may end the process.
    loop.Finish();
    term.Restore();
    if (loop.stopSignal) raise(loop.stopSignal);  // its own action is back in place
    return result;
}

}  // namespace kb
