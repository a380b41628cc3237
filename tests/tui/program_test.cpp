/*
 * Runs RunProgram against a real pseudo-terminal and checks what it leaves behind: the messages
 * the model got, the bytes written, the terminal's mode and how the process ended. A test plays
 * the user from inside the model: its script runs in Update, types or resizes through the pty's
 * master, and returns the next command, so one message leads to the next without a second thread.
 * RunProgram blocks until the loop ends, and the output waits in the terminal's buffer until the
 * test drains it afterwards, so a script has to keep its frames few. Tests where a signal ends the
 * process fork first and inspect the same pty from the parent.
 */
#include "tui/program.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "fake_terminal.h"

namespace kb {
namespace {

using namespace std::chrono_literals;

// Owns both ends of the terminal and closes whichever is not -1. Holding the slave open here keeps
// the terminal alive after a forked child has ended, so its mode and its output can still be read.
struct Pty {
    int master = -1, slave = -1;
    Pty(int cols, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) ADD_FAILURE() << "openpty: " << std::strerror(errno);
        // Lets Output() stop when nothing is left: read then fails instead of waiting for more,
        // which would hang the test.
        fcntl(master, F_SETFL, O_NONBLOCK);
    }
    ~Pty() {
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }
    // ASSERT_EQ returns from Send alone, so a failed write marks the test as failed but the
    // calling script goes on.
    void Send(std::string_view bytes) const { ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    void Resize(int cols, int rows) const {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ioctl(master, TIOCSWINSZ, &ws);
    }
    // What the program wrote so far.
    std::string Output() const {
        // Reading drains the master, so a second call returns just what was written since the
        // first one.
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = read(master, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
        return out;
    }
    // The mode belongs to the terminal and not to a descriptor, so asking through this slave also
    // shows what RunProgram or a child process has set.
    termios Mode() const {
        termios t{};
        tcgetattr(slave, &t);
        return t;
    }
};

// Compares the flag words and the control characters one by one; line speeds are left out.
bool SameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// A model run by a script; it records every message.
class ScriptModel : public Model {
public:
    Cmd initCmd;
    std::function<Cmd(ScriptModel&, const Msg&)> script;
    std::vector<Msg> got;
    int inits = 0;
    // Stand until the first size message. A frame drawn before it would contain "80x24", which the
    // first test looks for in the output.
    int width = 80, height = 24;
    bool quitting = false;

    Cmd Init() override {
        ++inits;
        return initCmd;
    }
    Cmd Update(const Msg& msg) override {
        // Recorded before the script runs, so the message being handled already counts, also when
        // the script throws or raises a signal.
        got.push_back(msg);
        if (msg.isSize()) {
            width = msg.width;
            height = msg.height;
        }
        return script ? script(*this, msg) : Cmd{};
    }
    std::string View() const override {
        // One line in place of two: the last frame also has to clear the old second row.
        if (quitting) return "bye!\n";
        return "size " + std::to_string(width) + "x" + std::to_string(height) + "\nmessages " +
               std::to_string(got.size()) + "\n";
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Msg& m : got)
            if (m.isKey()) keys.push_back(m.key);
        return keys;
    }
};

TEST(RunProgram, DrivesAModelOverAPseudoTerminal) {
    Pty pty(100, 30);
    const termios before = pty.Mode();
    ScriptModel m;
    // Runs beside the chain of keys below and has to arrive exactly once before the program quits.
    m.initCmd = Cmd::After(20ms, Msg::Timer("tick"));
    bool resized = false;
    m.script = [&](ScriptModel& self, const Msg& msg) -> Cmd {
        if (msg.isSize() && msg.width == 100) {
            EXPECT_FALSE(SameMode(pty.Mode(), before)) << "raw mode is on while the model runs";
            // The two bytes of "й", d0 and b9, go out in separate writes, so the decoder has to
            // cope with half a character at the end of its input.
            pty.Send("a\x1b[A\xd0");
            pty.Send("\xb9\x1b");  // the ESC alone becomes "esc" after the wait
        } else if (msg.isKey("esc")) {
            pty.Resize(90, 20);
            raise(SIGWINCH);  // the pty is not our controlling terminal, so we send it ourselves
        } else if (msg.isSize() && msg.width == 90 && !resized) {
            // Set so that a repeated size message of 90 columns does not type a second "q", which
            // would spoil the expected key list.
            resized = true;
            pty.Send("q");
        } else if (msg.isKey("q")) {
            // The empty command in the batch must not keep the timer next to it from starting.
            return Cmd::Batch({Cmd::None(), Cmd::After(10ms, Msg::Timer("bye"))});
        } else if (msg.isTimer("bye")) {
            // Has to be set before Quit is returned, since the goodbye is expected as the last
            // frame on the screen.
            self.quitting = true;
            return Cmd::Quit();
        }
        return {};
    };

    EXPECT_EQ(RunProgram(m, pty.slave, pty.slave), std::nullopt);

    EXPECT_EQ(m.inits, 1);
    ASSERT_FALSE(m.got.empty());
    EXPECT_TRUE(m.got.front().isSize() && m.got.front().width == 100 && m.got.front().height == 30);
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"a", "up", "й", "esc", "q"}));
    EXPECT_TRUE(resized);
    EXPECT_EQ(std::count_if(m.got.begin(), m.got.end(), [](const Msg& x) { return x.isTimer("tick"); }), 1);
    EXPECT_TRUE(m.got.back().isTimer("bye"));
    EXPECT_TRUE(SameMode(pty.Mode(), before)) << "terminal mode restored";

    const std::string out = pty.Output();
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u) << "cursor hidden first";
    EXPECT_EQ(out.find("80x24"), std::string::npos) << "the first frame already has the real size";
    ASSERT_GE(out.size(), 6u);
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h") << "cursor shown last";
    // Replays the raw bytes at the size the terminal had at the end, so the checks are on what a
    // user would see and not on the escape sequences chosen.
    test::FakeTerminal screen(90, 20);
    screen.Write(out);
    const auto rows = screen.Rows();
    EXPECT_EQ(rows[0], "bye!");
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << "row " << i;
    EXPECT_EQ(screen.row(), 1) << "the prompt comes below the goodbye";
}

TEST(RunProgram, QuitIgnoresTheRestOfTheBatch) {
    Pty pty(40, 10);
    ScriptModel m;
    m.script = [&](ScriptModel& self, const Msg& msg) -> Cmd {
        // All three keys are sent at once, so "c" may already be waiting when "b" quits; it must
        // not reach the model.
        if (msg.isSize()) pty.Send("abc");
        if (msg.isKey("b")) {
            self.quitting = true;
            return Cmd::Quit();
        }
        return {};
    };
    EXPECT_EQ(RunProgram(m, pty.slave, pty.slave), std::nullopt);
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"a", "b"}));
}

TEST(RunProgram, RefusesWhatIsNoTerminalAndTouchesNothing) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    Pty pty(40, 10);
    const termios before = pty.Mode();
    ScriptModel m;
    // One descriptor is wrong at a time, the other being a real terminal, so each message is tied
    // to its own side.
    EXPECT_EQ(RunProgram(m, p[0], pty.slave), "стандартный ввод не является терминалом");
    EXPECT_EQ(RunProgram(m, pty.slave, p[1]), "стандартный вывод не является терминалом");
    EXPECT_EQ(m.inits, 0);
    EXPECT_TRUE(SameMode(pty.Mode(), before));
    EXPECT_EQ(pty.Output(), "");
    close(p[0]);
    close(p[1]);
}

TEST(RunProgram, ModelExceptionRestoresTheTerminalAndIsReported) {
    Pty pty(40, 10);
    const termios before = pty.Mode();
    ScriptModel m;
    // Thrown on the first message, when raw mode is already on; the exception's text becomes
    // RunProgram's result.
    m.script = [](ScriptModel&, const Msg&) -> Cmd { throw std::runtime_error("сломалось"); };
    EXPECT_EQ(RunProgram(m, pty.slave, pty.slave), "сломалось");
    EXPECT_TRUE(SameMode(pty.Mode(), before));
    const std::string out = pty.Output();
    EXPECT_EQ(out.substr(out.size() - 6), "\x1b[?25h");
}

TEST(RunProgram, HangupEndsTheLoop) {
    Pty pty(40, 10);
    ScriptModel m;
    m.script = [&](ScriptModel&, const Msg& msg) -> Cmd {
        if (msg.isSize()) {
            close(pty.master);
            // Keeps the destructor from closing the same number again, which may by then belong to
            // another file.
            pty.master = -1;
        }
        return {};
    };
    EXPECT_EQ(RunProgram(m, pty.slave, pty.slave), std::nullopt);
    // Just the size message: the hang-up ends the loop without passing anything further to the
    // model, and counts as a normal end, not an error.
    EXPECT_EQ(m.got.size(), 1u);
}

// A signal arrives while the model runs: in a child process, since it ends that process.
class SignalExit : public testing::TestWithParam<int> {};

TEST_P(SignalExit, RestoresTheTerminalAndEndsByTheSignal) {
    const int sig = GetParam();
    Pty pty(40, 10);
    const termios before = pty.Mode();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Several of the tested signals dump core by default; the limit is set in the child, so
        // the test process keeps its own.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);  // a sanitizer's report of the raised SIGSEGV
        ScriptModel m;
        m.script = [sig](ScriptModel&, const Msg& msg) -> Cmd {
            if (msg.isSize()) sig == SIGABRT ? std::abort() : void(raise(sig));
            return {};
        };
        RunProgram(m, pty.slave, pty.slave);
        // Reached only if the signal did not end the child; the status checks below then fail.
        // _exit also skips the exit handlers and stdio buffers copied from the test process.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(SameMode(pty.Mode(), before)) << "signal " << sig;
    // A sanitizer may handle SIGSEGV itself and exit with an error code, so an ordinary exit is
    // accepted here as long as it is not 0.
    if (sig == SIGSEGV && WIFEXITED(status)) {
        EXPECT_NE(WEXITSTATUS(status), 0) << "a sanitizer took the fault over";
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << ", status " << status;
        EXPECT_EQ(WTERMSIG(status), sig);
    }
    EXPECT_NE(pty.Output().find("\x1b[?25h"), std::string::npos) << "cursor shown again";
}

// Every signal whose default action ends the process, the asynchronous ones included.
INSTANTIATE_TEST_SUITE_P(Signals, SignalExit,
                         testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGUSR1, SIGUSR2, SIGALRM,
                                         SIGXCPU, SIGSYS, SIGTRAP, SIGVTALRM, SIGPROF, SIGSTKFLT, SIGPWR),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// A signal that ends the program once a frame is on screen leaves the cursor at the start of
// the row below the frame, where the shell's prompt then goes, not inside the frame.
TEST(RunProgram, AnEndingSignalLeavesTheCursorBelowTheFrame) {
    Pty pty(40, 10);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ScriptModel m;
        // The timer's message follows the size message, so a frame is on screen by then. The
        // signal is raised inside Update, before a frame with the second message could be drawn,
        // hence "messages 1" below.
        m.initCmd = Cmd::After(0ms, Msg::Timer("end"));
        m.script = [](ScriptModel&, const Msg& msg) -> Cmd {
            if (msg.isTimer("end")) raise(SIGUSR1);
            return {};
        };
        RunProgram(m, pty.slave, pty.slave);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    test::FakeTerminal screen(40, 10);
    screen.Write(pty.Output());
    EXPECT_EQ(screen.Rows()[0], "size 40x10");
    EXPECT_EQ(screen.Rows()[1], "messages 1");
    // The frame fills rows 0 and 1, so the prompt belongs at row 2, column 0.
    EXPECT_EQ(screen.row(), 2);
    EXPECT_EQ(screen.col(), 0);
}

// SIGPIPE and SIGXFSZ end nothing while the program runs: the write fails with its error,
// and the terminal and the signals' own actions are back afterwards.
TEST(RunProgram, BrokenPipesAndFileSizeLimitsAreWriteErrors) {
    Pty pty(40, 10);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int p[2];
        if (pipe(p) != 0) _exit(10);
        // With no reader left, a write to p[1] fails with EPIPE and would raise SIGPIPE.
        close(p[0]);
        char path[] = "/tmp/kb_fsize_XXXXXX";
        const int file = mkstemp(path);
        if (file < 0) _exit(11);
        // The file lives on through its descriptor and vanishes with the child, however that ends.
        unlink(path);
        // Of 64 bytes the first write can store 16 and report success; the second then starts at
        // the limit and fails with EFBIG.
        const rlimit small{16, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &small);
        int pipeErr = 0, fileErr = 0;
        ScriptModel m;
        m.script = [&](ScriptModel& self, const Msg& msg) -> Cmd {
            if (!msg.isSize()) return {};
            const std::string data(64, 'x');
            if (write(p[1], data.data(), data.size()) < 0) pipeErr = errno;
            if (write(file, data.data(), data.size()) < 0) fileErr = errno;
            if (write(file, data.data(), data.size()) < 0) fileErr = errno;  // the first may stop at the limit
            self.quitting = true;
            return Cmd::Quit();
        };
        RunProgram(m, pty.slave, pty.slave);
        struct sigaction pipeAct {}, fsizeAct {};
        sigaction(SIGPIPE, nullptr, &pipeAct);
        sigaction(SIGXFSZ, nullptr, &fsizeAct);
        // Each exit code names the step that failed, since the child's own checks cannot reach the
        // parent's test result: 10 and 11 are the setup, 20 to 22 the results.
        if (pipeErr != EPIPE) _exit(20);
        if (fileErr != EFBIG) _exit(21);
        if (pipeAct.sa_handler != SIG_DFL || fsizeAct.sa_handler != SIG_DFL) _exit(22);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A SIGCONT with no stop before it (kill -CONT) leaves the frame where it is; one after a stop
// the shell saw (it took the terminal's mode back and wrote its lines) draws it again below.
TEST(RunProgram, ContinueRedrawsOnlyAfterARealStop) {
    Pty pty(40, 10);
    const termios cooked = pty.Mode();
    ScriptModel m;
    int step = 0;
    m.script = [&](ScriptModel& self, const Msg& msg) -> Cmd {
        // The step guard keeps a later size message from starting the sequence again.
        if (msg.isSize() && step == 0) {
            step = 1;
            // The mode is still raw here, so these must not cause a redraw; the 30 ms timer leaves
            // the loop time to act on them before the shell's part.
            for (int i = 0; i < 3; ++i) raise(SIGCONT);
            return Cmd::After(30ms, Msg::Timer("shell"));
        }
        if (msg.isTimer("shell")) {
            // As a shell does when the job stops: its own mode back, then fg sends SIGCONT.
            tcsetattr(pty.slave, TCSANOW, &cooked);
            raise(SIGCONT);
            return Cmd::After(30ms, Msg::Timer("bye"));
        }
        if (msg.isTimer("bye")) {
            EXPECT_FALSE(SameMode(pty.Mode(), cooked)) << "raw mode taken back";
            self.quitting = true;
            return Cmd::Quit();
        }
        return {};
    };
    ASSERT_EQ(RunProgram(m, pty.slave, pty.slave), std::nullopt);
    const std::string out = pty.Output();
    size_t frames = 0;
    // The size line stays the same while the message count changes, so it appears again only when
    // the whole frame is redrawn; the goodbye frame does not contain it.
    for (size_t at = out.find("size 40x10"); at != std::string::npos; at = out.find("size 40x10", at + 1)) ++frames;
    EXPECT_EQ(frames, 2u) << "the first frame, and once again after the shell's stop";
}

}  // namespace
}  // namespace kb
