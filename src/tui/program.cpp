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

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(size_t(n));
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, -1);
        } else if (n < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

class Loop {
public:
    Loop(Model& model, Terminal& term, int in, int out) : model_(model), term_(term), in_(in), out_(out) {}

    // Returns when the model quits, the terminal goes away or a stop signal came (stopSignal).
    std::optional<std::string> Run();
    // Leaves the cursor below the last frame, so what follows does not overwrite it.
    void Finish() { writeAll(out_, renderer_.Finish()); }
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
    bool draw() { return writeAll(out_, renderer_.Render(model_.View(), width_, height_)); }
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
    int in_, out_;
    int width_ = 80, height_ = 24;
    bool quit_ = false;
    KeyDecoder keys_;
    Renderer renderer_;
    std::multimap<Clock::time_point, Msg> timers_;  // equal deadlines keep their order
    bool contPending_ = false;
};

std::optional<std::string> Loop::Run() {
    const auto [w, h] = term_.Size();
    runCmd(model_.Init());
    if (!quit_) deliver(Msg::Size(w, h));
    if (!draw()) return std::nullopt;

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

        pollfd fds[2] = {{in_, POLLIN, 0}, {term_.signalFd(), POLLIN, 0}};
        const int ready = poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR) return std::string("poll: ") + std::strerror(errno);
        now = Clock::now();

        std::vector<Msg> batch;
        if (keys_.Pending() && now >= escDeadline)
            for (std::string& k : keys_.Flush()) batch.push_back(Msg::Key(std::move(k)));
        if (ready > 0 && fds[1].revents && !onSignals(batch)) return std::nullopt;
        if (ready > 0 && fds[0].revents) {
            const ssize_t n = read(in_, buf, sizeof buf);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {  // hung up
                terminating();
                return std::nullopt;
            }
            if (n > 0) {
                for (std::string& k : keys_.Feed(std::string_view(buf, size_t(n))))
                    batch.push_back(Msg::Key(std::move(k)));
                if (keys_.Pending()) escDeadline = now + KeyDecoder::kEscWait;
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
        if (!batch.empty() && !draw()) return std::nullopt;
    }
    return std::nullopt;
}

bool Loop::onSignals(std::vector<Msg>& batch) {
    bool resized = false, redraw = false;
    for (int sig : term_.TakeSignals()) {
        if (sig == SIGWINCH) {
            resized = true;
        } else if (sig == SIGTSTP) {
            Finish();  // the shell's words go below the frame
            term_.Suspend();
            redraw = true;
            contPending_ = true;  // the SIGCONT that woke us is noted too
        } else if (sig == SIGCONT) {
            term_.Resume();
            redraw = redraw || !contPending_;
            contPending_ = false;
        } else {
            stopSignal = sig;
        }
    }
    if (stopSignal) {
        if (stopSignal == SIGTERM || stopSignal == SIGHUP) terminating();
        return false;
    }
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
    loop.Finish();
    term.Restore();
    if (loop.stopSignal) raise(loop.stopSignal);  // its own action is back in place
    return result;
}

}  // namespace kb
