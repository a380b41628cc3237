#pragma once
// The terminal while a program runs: raw mode, hidden cursor, signals, window size.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb {

// One at a time per process (the signal handlers share its saved state).
// Start puts the terminal in raw mode (no echo, no line editing, ctrl+c and ctrl+s arrive
// as bytes) and hides the cursor. Restore, run by the destructor and at exit, puts back the
// saved mode and the cursor. Every other signal whose default action ends the process (faults,
// SIGABRT, SIGUSR1, SIGALRM, SIGXCPU, ...) restores the terminal and goes on to its previous
// action. SIGPIPE and SIGXFSZ are ignored meanwhile, so such writes fail with their error.
// SIGWINCH, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP and SIGCONT are only noted in a
// self-pipe for the loop to read.
class Terminal {
public:
    Terminal(int inFd, int outFd) : in_(inFd), out_(outFd) {}
    ~Terminal() { Restore(); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // An error text when the descriptors are not a terminal or the mode cannot be set;
    // the terminal is then left as it was.
    std::optional<std::string> Start();
    void Restore();
    // For SIGTSTP: puts the terminal back as it was and shows the cursor, then stops the
    // process; returns once it is continued, with raw mode and the hidden cursor back.
    void Suspend();
    // For SIGCONT: raw mode and the hidden cursor again (a shell may have reset them).
    void Resume();
    // Whether the terminal is still in the mode Start set: false after a shell took it over
    // while the process was stopped.
    bool ModeIsOurs() const;
    // Where frames go: a non-blocking open of the output terminal when one could be made
    // (nonBlocking), else the output descriptor itself.
    int writeFd() const { return outW_ >= 0 ? outW_ : out_; }
    bool nonBlocking() const { return outW_ >= 0; }
    // Bytes that take the cursor below the frame on screen (at most 32), written before the
    // cursor is shown again when a signal ends the program; empty once the frame is left.
    static void SetEpilogue(std::string_view bytes);

    // Readable when signals arrived; TakeSignals drains it and returns their numbers.
    int signalFd() const { return pipe_[0]; }
    std::vector<int> TakeSignals();
    // Columns and rows; 80 x 24 when the size cannot be read.
    std::pair<int, int> Size() const;

private:
    int in_, out_;
    int pipe_[2] = {-1, -1};
    int outW_ = -1;
    bool started_ = false;
};

}  // namespace kb
