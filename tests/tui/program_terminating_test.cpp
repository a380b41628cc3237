// The model's last chance before the program ends: given on SIGTERM, SIGHUP and a terminal
// that went away, not on SIGINT or SIGQUIT.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>

#include "tui/program.h"

namespace kb {
namespace {

// Raises the signal (0: none, the test closes the terminal) once the loop runs, and reports
// Terminating on a pipe.
class EndingModel : public Model {
public:
    EndingModel(int sig, int report) : sig_(sig), report_(report) {}
    Cmd Init() override { return {}; }
    Cmd Update(const Msg& msg) override {
        if (msg.isSize() && sig_) raise(sig_);
        return {};
    }
    std::string View() const override { return "frame\n"; }
    void Terminating() override { (void)!write(report_, "T", 1); }

private:
    int sig_, report_;
};

// Runs a model made from the report pipe's write end in a child process on the pty's slave.
template <class M, class... Args>
pid_t runInChild(int master, int slave, int report[2], Args... args) {
    const pid_t pid = fork();
    if (pid == 0) {
        close(report[0]);
        close(master);
        M m(args..., report[1]);
        RunProgram(m, slave, slave);
        _exit(0);
    }
    close(report[1]);
    return pid;
}

class LastChance : public testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(LastChance, IsGivenWhenTheProgramIsEndedFromOutside) {
    const auto [sig, expected] = GetParam();
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = runInChild<EndingModel>(master, slave, report, sig);
    ASSERT_GE(pid, 0);
    close(slave);
    // The first frame shows that the loop runs; without a signal, the terminal then goes away.
    std::string out;
    char buf[256];
    while (out.find("frame") == std::string::npos) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, size_t(n));
    }
    if (sig == 0) close(master);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (sig != 0) close(master);
    char got = 0;
    const bool told = read(report[0], &got, 1) == 1 && got == 'T';
    EXPECT_EQ(told, expected) << (sig ? sigabbrev_np(sig) : "hang-up");
    if (sig) {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), sig) << "the signal is still raised after the save";
    }
    close(report[0]);
}

INSTANTIATE_TEST_SUITE_P(Endings, LastChance,
                         testing::Values(std::pair{SIGTERM, true}, std::pair{SIGHUP, true}, std::pair{0, true},
                                         std::pair{SIGINT, false}, std::pair{SIGQUIT, false}),
                         [](const auto& info) {
                             return std::string(info.param.first ? sigabbrev_np(info.param.first) : "HANGUP");
                         });

// Draws a new full frame every millisecond and reports each update: on a terminal that stops
// reading, the updates stop once its buffer is full.
class FloodModel : public Model {
public:
    explicit FloodModel(int report) : report_(report) {}
    Cmd Init() override { return tick(); }
    Cmd Update(const Msg&) override {
        ++n_;
        (void)!write(report_, "u", 1);
        return tick();
    }
    std::string View() const override {
        std::string out;
        for (int row = 0; row < 24; ++row) out += std::string(70, char('a' + (n_ + row) % 26)) + "\n";
        return out;
    }
    void Terminating() override { (void)!write(report_, "T", 1); }

private:
    static Cmd tick() { return Cmd::After(std::chrono::milliseconds(1), Msg::Timer("flood")); }
    int report_;
    int n_ = 0;
};

// Reads from fd until it stays quiet for quietMs (the first byte may take up to firstMs).
std::string readFor(int fd, int quietMs, int firstMs = 0) {
    std::string got;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, got.empty() && firstMs > quietMs ? firstMs : quietMs) > 0) {
        char buf[256];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, size_t(n));
    }
    return got;
}

class StuckOutput : public testing::TestWithParam<std::pair<int, bool>> {};

// The terminal takes no more output (a frozen emulator, a stalled link): the signal is still
// acted on, the model still keeps its state, and the process ends by the signal.
TEST_P(StuckOutput, TheSignalIsActedOnAtOnce) {
    const auto [sig, saves] = GetParam();
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    tcgetattr(slave, &before);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = runInChild<FloodModel>(master, slave, report);
    ASSERT_GE(pid, 0);
    // Nobody reads the master: the updates run until the terminal's buffer is full, then stop.
    std::string got = readFor(report[0], 300, 5000);
    ASSERT_FALSE(got.empty()) << "the loop never ran";
    ASSERT_EQ(got.find('T'), std::string::npos);
    kill(pid, sig);
    int status = 0;
    pid_t done = 0;
    // Ten seconds at most; it needs far less (the wait also covers a slow teardown under load).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        got += readFor(report[0], 10);
        usleep(2000);  // the pipe may be at its end already while the process is still going
    }
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << sigabbrev_np(sig) << " was not acted on while the output was blocked";
    }
    got += readFor(report[0], 0);
    EXPECT_EQ(got.find('T') != std::string::npos, saves) << sigabbrev_np(sig);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    termios after{};
    tcgetattr(slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "the mode is put back even though the cursor could not be";
    close(report[0]);
    close(slave);
    close(master);
}

INSTANTIATE_TEST_SUITE_P(Endings, StuckOutput,
                         testing::Values(std::pair{SIGTERM, true}, std::pair{SIGHUP, true}, std::pair{SIGINT, false}),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param.first)); });

}  // namespace
}  // namespace kb
