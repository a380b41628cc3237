// The model's last chance before the program ends: given on SIGTERM, SIGHUP and a terminal
// that went away, not on SIGINT or SIGQUIT.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

class LastChance : public testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(LastChance, IsGivenWhenTheProgramIsEndedFromOutside) {
    const auto [sig, expected] = GetParam();
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(report[0]);
        close(master);
        EndingModel m(sig, report[1]);
        RunProgram(m, slave, slave);
        _exit(0);
    }
    close(report[1]);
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

}  // namespace
}  // namespace kb
