#pragma once
// Terminal input bytes to key names ("up", "enter", "esc", "ctrl+c", "q", "й", ...).
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

// A byte-at-a-time decoder: keys split across reads are put back together, and the result
// does not depend on how the bytes were chunked.
//
// Names: "up" "down" "left" "right" "pgup" "pgdown" "home" "end" "enter" "esc" "ctrl+c"
// "tab" "backspace", " " for space, and any other printable character as itself (UTF-8).
// Modified arrows and keys (ctrl+up, shift+home) report the plain key. Alt+key (ESC and a
// key in one go) reports the key alone. Other control bytes, invalid UTF-8 and unknown
// escape sequences (function keys, insert, delete, terminal replies) are dropped whole.
class KeyDecoder {
public:
    // How long a lone ESC waits for the rest of a sequence before it counts as "esc".
    static constexpr std::chrono::milliseconds escWait{30};

    // Decodes the complete keys in bytes; an unfinished key is held for the next call.
    std::vector<std::string> Feed(std::string_view bytes);
    // True while an ESC, an escape sequence or a UTF-8 character is unfinished.
    bool Pending() const { return state_ != State::Ground; }
    // Called when no more bytes came within escWait: a held lone ESC becomes "esc",
    // anything else unfinished is dropped.
    std::vector<std::string> Flush();

private:
    enum class State { Ground, Esc, Csi, Ss3, String, StringEsc, LinuxFkey, Utf8 };
    void step(unsigned char b, std::vector<std::string>& out);
    void finishCsi(unsigned char final, std::vector<std::string>& out);

    State state_ = State::Ground;
    std::string seq_;      // parameters of a CSI/SS3 sequence, or the UTF-8 bytes so far
    int need_ = 0;         // UTF-8 continuation bytes still expected
    bool afterCr_ = false; // a LF right after a CR is the same Enter
};

}  // namespace kb
