#include "tui/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "tui/style.h"

namespace kb {

namespace {

// Shared with the signal handlers, which may only use async-signal-safe calls.
termios g_saved;
termios g_raw;
volatile sig_atomic_t g_active = 0;
int g_ttyFd = -1;
int g_outFd = -1;  // a non-blocking description of the output when one could be opened
int g_pipeWrite = -1;

constexpr int notedSignals[] = {SIGWINCH, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT};
// Faults and aborts: the terminal is put back, then the previous action runs.
constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Every other signal whose default action ends the process: the same while that default is in
// place (a handler someone else set, a profiler's SIGPROF, is left alone).
constexpr int endingSignals[] = {SIGTRAP, SIGSYS,  SIGXCPU,   SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#ifdef SIGSTKFLT
                           SIGSTKFLT,
#endif
#ifdef SIGPWR
                           SIGPWR,
#endif
};
// Ignored while the terminal is ours, so that a write past a file size limit or into a closed
// pipe fails with its error (which the caller reports) instead of killing the session.
constexpr int ignoredSignals[] = {SIGPIPE, SIGXFSZ};
struct sigaction g_old[NSIG];
bool g_installed[NSIG];

// Where a signal that ends the program leaves the cursor: below the frame, for the shell.
char g_epilogue[32];
volatile sig_atomic_t g_epilogueSize = 0;

constexpr char showCursor[] = "\x1b[?25h";
constexpr char hideCursor[] = "\x1b[?25l";
// A terminal without escapes (TERM=dumb) would print them: its cursor stays as it is.
volatile sig_atomic_t g_cursorCodes = 1;

// A few bytes to the terminal; one that takes nothing for a while gets them never, so a
// frozen reader cannot hold up the exit. Async-signal-safe.
void writeBriefly(const char* bytes, size_t n) {
    for (int waits = 0; n > 0 && waits < 3;) {
        const ssize_t w = write(g_outFd, bytes, n);
        if (w > 0) {
            bytes += w;
            n -= size_t(w);
        } else if (w < 0 && errno == EAGAIN) {
            pollfd p{g_outFd, POLLOUT, 0};
            poll(&p, 1, 100);
            ++waits;
        } else if (!(w < 0 && errno == EINTR)) {
            return;
        }
    }
}

void restoreTty() {
    if (!g_active) return;
    const int saved = errno;
    g_active = 0;
    tcsetattr(g_ttyFd, TCSANOW, &g_saved);
    if (g_epilogueSize > 0) writeBriefly(g_epilogue, size_t(g_epilogueSize));
    g_epilogueSize = 0;
    if (g_cursorCodes) writeBriefly(showCursor, sizeof showCursor - 1);
    errno = saved;
}

void onNoted(int sig) {
    // The interrupted code may be about to read errno, which write can overwrite.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(sig);
    (void)!write(g_pipeWrite, &b, 1);
    errno = saved;
}

void onFatal(int sig) {
    restoreTty();
    sigaction(sig, &g_old[sig], nullptr);  // SA_NODEFER: the previous action runs at once
    raise(sig);
}

void install(int sig, void (*handler)(int), int flags, bool onlyOverDefault = false) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_flags = flags;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, nullptr, &g_old[sig]);
    if (onlyOverDefault && ((g_old[sig].sa_flags & SA_SIGINFO) || g_old[sig].sa_handler != SIG_DFL)) return;
    // A signal the parent chose to ignore (nohup) stays ignored.
    if (sig != SIGWINCH && sig != SIGCONT && handler != SIG_IGN && g_old[sig].sa_handler == SIG_IGN) return;
    sigaction(sig, &sa, nullptr);
    g_installed[sig] = true;
}

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A second, non-blocking open of the output terminal: a write to it never waits for a reader
// that stopped reading (a frozen emulator), so a signal can still be acted on. -1 when the
// terminal cannot be opened again.
int openNonBlocking(int fd) {
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int w = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (w >= 0) {
            struct stat a {}, b {};
            if (isatty(w) && fstat(w, &a) == 0 && fstat(fd, &b) == 0 && a.st_rdev == b.st_rdev) return w;
            close(w);
        }
        const char* tty = ttyname(fd);
        if (!tty) break;
        name = tty;
    }
    return -1;
}

bool sameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace

std::optional<std::string> Terminal::Start() {
    if (started_) return std::nullopt;
    if (!isatty(in_)) return "стандартный ввод не является терминалом";
    if (!isatty(out_)) return "стандартный вывод не является терминалом";
    if (g_active) return "терминал уже занят";
    termios saved;
    if (tcgetattr(in_, &saved) != 0) return errnoText("tcgetattr");
    termios raw = saved;
    raw.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return errnoText("pipe");

    g_saved = saved;
    g_raw = raw;
    g_ttyFd = in_;
    outW_ = openNonBlocking(out_);
    g_outFd = outW_ >= 0 ? outW_ : out_;
    g_pipeWrite = pipe_[1];
    if (tcsetattr(in_, TCSANOW, &raw) != 0) {
        std::string err = errnoText("tcsetattr");
        close(pipe_[0]);
        close(pipe_[1]);
        pipe_[0] = pipe_[1] = -1;
        if (outW_ >= 0) close(outW_);
        outW_ = -1;
        return err;
    }
    g_active = 1;
    started_ = true;
    static const bool atExit = std::atexit(restoreTty) == 0;  // exit() skips destructors
    (void)atExit;
    for (int sig : notedSignals) install(sig, onNoted, SA_RESTART);
    for (int sig : fatalSignals) install(sig, onFatal, SA_NODEFER);
    for (int sig : endingSignals) install(sig, onFatal, SA_NODEFER, true);
    for (int sig : ignoredSignals) install(sig, SIG_IGN, 0);
    g_cursorCodes = GetColorMode() != ColorMode::None;
    if (g_cursorCodes) writeBriefly(hideCursor, sizeof hideCursor - 1);
    return std::nullopt;
}

void Terminal::Restore() {
    if (!started_) return;
    started_ = false;
    // Signals that come meanwhile wait until the terminal is back and the old actions are in place.
    sigset_t all, old;
    sigemptyset(&all);
    for (int sig : notedSignals) sigaddset(&all, sig);
    sigprocmask(SIG_BLOCK, &all, &old);
    for (int sig = 0; sig < NSIG; ++sig)
        if (g_installed[sig]) {
            sigaction(sig, &g_old[sig], nullptr);
            g_installed[sig] = false;
        }
    restoreTty();
    g_pipeWrite = -1;
    close(pipe_[0]);
    close(pipe_[1]);
    pipe_[0] = pipe_[1] = -1;
    g_outFd = -1;
    if (outW_ >= 0) close(outW_);
    outW_ = -1;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void Terminal::Suspend() {
    if (!started_ || !g_installed[SIGTSTP]) return;
    restoreTty();
    // With the default action in place, raising the signal stops us right here.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction mine {};
    sigaction(SIGTSTP, &dfl, &mine);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &mine, nullptr);  // continued: ours again
    Resume();
}

void Terminal::Resume() {
    if (!started_) return;
    if (tcsetattr(in_, TCSANOW, &g_raw) != 0) return;
    g_active = 1;
    if (g_cursorCodes) writeBriefly(hideCursor, sizeof hideCursor - 1);
}

bool Terminal::ModeIsOurs() const {
    termios now;
    return started_ && tcgetattr(in_, &now) == 0 && sameMode(now, g_raw);
}

std::vector<int> Terminal::TakeSignals() {
    std::vector<int> sigs;
    unsigned char buf[64];
    ssize_t n;
    // Signals come out in the order they were written, repeats included. After Restore the
    // descriptor is -1, so read fails and the list is empty.
    while ((n = read(pipe_[0], buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n; ++i) sigs.push_back(buf[i]);
    return sigs;
}

std::pair<int, int> Terminal::Size() const {
    for (int fd : {out_, in_}) {
        winsize ws{};
        // A terminal may report success with a size of zero, so that answer is passed over too.
        if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) return {ws.ws_col, ws.ws_row};
    }
    return {80, 24};
}

void Terminal::SetEpilogue(std::string_view bytes) {
    g_epilogueSize = 0;  // a signal meanwhile writes nothing rather than half
    if (bytes.size() > sizeof g_epilogue) return;
    std::copy(bytes.begin(), bytes.end(), g_epilogue);
    g_epilogueSize = sig_atomic_t(bytes.size());
}

}  // namespace kb
