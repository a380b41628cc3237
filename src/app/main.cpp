// kestrelbox: the collection menu, the help text and the headless bot simulations.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/app_model.h"
#include "app/help.h"
#include "app/simulations.h"
#include "base/format.h"
#include "core/lang.h"
#include "tui/program.h"
#include "wayfarer/wayfarer_env.h"

namespace {

// Help and simulations write only to standard output: a failed write (a full device, a closed
// descriptor) must not end in success. One line on standard error, status 1.
int finishOutput() {
    std::cout.flush();
    const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed) return 0;
    const int err = errno;
    std::fprintf(stderr, "kestrelbox: не удалось записать в стандартный вывод: %s\n", std::strerror(err ? err : EIO));
    return 1;
}

// A closed standard output stays unusable: no file opened later may take its number and
// swallow the output as if it had been written.
void keepClosedStdoutClosed() {
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF) return;
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);  // read-only: every write fails
    if (fd >= 0 && fd != STDOUT_FILENO) {
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
}

}  // namespace

int main(int argc, char** argv) {
    keepClosedStdoutClosed();
    kb::loadWayfarerGalaxySeed();
    if (argc > 1) {
        const std::string arg = argv[1];
        if (arg == "-h" || arg == "--help" || arg == "--help-en") {
            kb::SetLanguage(arg == "--help-en" ? kb::LangEN : kb::LangRU);
            errno = 0;
            kb::printHelp(std::cout);
            return finishOutput();
        }
        errno = 0;
        if (kb::runSimulationSwitch(arg, std::cout)) return finishOutput();
    }
    auto app = kb::NewAppModel();
    if (auto err = kb::RunProgram(*app)) {
        std::cout << kb::Sprintf("ошибка TUI: %v\n", *err);
        std::cout.flush();
        return 1;
    }
    return 0;
}
