#pragma once
// The run time's one loop: keys, window sizes and timers in, frames out.
#include <optional>
#include <string>

#include "tui/msg.h"

namespace kb {

// Runs model on the terminal of standard input and output until it quits. The model gets
// Init, then a size message with the real window size, before the first frame is drawn;
// after that key messages, size messages on resize and timer messages when they fall due,
// with one redraw for all the messages that arrived together. On quit the last frame stays
// on screen with the cursor below it. Returns an error text when the terminal cannot be
// used (nothing is changed then) or when the model threw; nullopt otherwise, also when
// the terminal went away. On SIGTERM, SIGHUP, SIGINT or SIGQUIT the terminal is restored
// and the signal is raised again, so the process ends as that signal says; on SIGTERM and
// SIGHUP, and when the terminal goes away or refuses output, the model's Terminating runs
// first. These signals are acted on even while the terminal takes no output (a frozen
// emulator): the frame being written is then given up. SIGTSTP restores the terminal and
// stops; on SIGCONT raw mode returns, and the whole frame is drawn again below what the shell
// wrote meanwhile (a SIGCONT without a stop the shell saw leaves the frame in place).
std::optional<std::string> RunProgram(Model& model);
// The same on the given terminal descriptors.
std::optional<std::string> RunProgram(Model& model, int inFd, int outFd);

}  // namespace kb
