#include "tui/keys.h"

namespace kb {

namespace {

constexpr unsigned char escByte = 0x1b;
constexpr size_t maxParams = 32;  // longer parameter lists are no key of ours

bool isParam(unsigned char b) { return b >= 0x20 && b <= 0x3f; }  // parameters and intermediates
bool isFinal(unsigned char b) { return b >= 0x40 && b <= 0x7e; }

bool plainNumbers(const std::string& p) {
    if (p.size() >= maxParams) return false;
    for (char c : p)
        if (!(c == ';' || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Arrow, home and end finals of CSI and SS3 (a-d: rxvt's modified arrows).
const char* letterKey(unsigned char final) {
    switch (final) {
        case 'A': case 'a': return "up";
        case 'B': case 'b': return "down";
        case 'C': case 'c': return "right";
        case 'D': case 'd': return "left";
        case 'H': return "home";
        case 'F': return "end";
        default: return nullptr;
    }
}

// CSI n ~ (vt220 style, also with a modifier: "5;5").
const char* tildeKey(const std::string& params) {
    int n = 0;
    for (char c : params) {
        if (c == ';') break;
        n = n * 10 + (c - '0');
        if (n > 99) return nullptr;
    }
    switch (n) {
        case 1: case 7: return "home";
        case 4: case 8: return "end";
        case 5: return "pgup";
        case 6: return "pgdown";
        default: return nullptr;
    }
}

}  // namespace

std::vector<std::string> KeyDecoder::Feed(std::string_view bytes) {
    std::vector<std::string> out;
    for (char c : bytes) step(static_cast<unsigned char>(c), out);
    return out;
}

std::vector<std::string> KeyDecoder::Flush() {
    std::vector<std::string> out;
    if (state_ == State::Esc) out.emplace_back("esc");
    state_ = State::Ground;
    seq_.clear();
    return out;
}

void KeyDecoder::finishCsi(unsigned char final, std::vector<std::string>& out) {
    if (!plainNumbers(seq_)) return;  // private (?, <, >) or overlong: a reply, not a key
    const char* name = final == '~' ? tildeKey(seq_) : letterKey(final);
    if (final >= 'a' && final <= 'd' && !seq_.empty()) name = nullptr;  // rxvt's come bare
    if (name) out.emplace_back(name);
}

void KeyDecoder::step(unsigned char b, std::vector<std::string>& out) {
    switch (state_) {
        case State::Ground: {
            const bool afterCr = afterCr_;
            afterCr_ = false;
            if (b == escByte) {
                state_ = State::Esc;
            } else if (b == '\r') {
                out.emplace_back("enter");
                afterCr_ = true;
            } else if (b == '\n') {
                if (!afterCr) out.emplace_back("enter");
            } else if (b == 0x03) {
                out.emplace_back("ctrl+c");
            } else if (b == '\t') {
                out.emplace_back("tab");
            } else if (b == 0x7f || b == 0x08) {
                out.emplace_back("backspace");
            } else if (b >= 0x20 && b < 0x7f) {
                out.emplace_back(1, char(b));
            } else if (b >= 0xc2 && b <= 0xf4) {
                need_ = b < 0xe0 ? 1 : b < 0xf0 ? 2 : 3;
                seq_.assign(1, char(b));
                state_ = State::Utf8;
            }
            // other control bytes and stray UTF-8 bytes are dropped
            return;
        }
        case State::Esc:
            seq_.clear();
            switch (b) {
                case '[': state_ = State::Csi; return;
                case 'O': state_ = State::Ss3; return;
                case ']': case 'P': case 'X': case '^': case '_': state_ = State::String; return;
                case escByte: out.emplace_back("esc"); return;  // the first ESC stood alone
                default:
                    state_ = State::Ground;  // Alt+key: the key alone
                    step(b, out);
                    return;
            }
        case State::Csi:
        case State::Ss3:
            if (isParam(b)) {
                if (seq_.size() < maxParams) seq_ += char(b);
                return;
            }
            if (isFinal(b)) {
                const bool csi = state_ == State::Csi;
                state_ = State::Ground;
                if (csi && b == '[' && seq_.empty()) {
                    state_ = State::LinuxFkey;  // Linux console F1-F5: ESC [ [ A..E
                } else if (csi) {
                    finishCsi(b, out);
                } else if (b == 'M') {
                    out.emplace_back("enter");  // keypad Enter in application mode
                } else if (const char* name = letterKey(b); name && plainNumbers(seq_)) {
                    out.emplace_back(name);
                }
                return;
            }
            break;  // a byte that cannot be inside a sequence: resynchronise on it
        case State::String:  // OSC, DCS, ...: swallowed up to BEL or ESC backslash
            if (b == 0x07) state_ = State::Ground;
            if (b == escByte) state_ = State::StringEsc;
            return;
        case State::StringEsc:
            state_ = b == '\\' ? State::Ground : b == escByte ? State::StringEsc : State::String;
            return;
        case State::LinuxFkey:
            if (isFinal(b)) {
                state_ = State::Ground;
                return;
            }
            break;
        case State::Utf8: {
            bool ok = b >= 0x80 && b <= 0xbf;
            if (ok && seq_.size() == 1) {  // no overlong forms, surrogates or values past U+10FFFF
                const unsigned char lead = seq_[0];
                ok = !(lead == 0xe0 && b < 0xa0) && !(lead == 0xed && b > 0x9f) &&
                     !(lead == 0xf0 && b < 0x90) && !(lead == 0xf4 && b > 0x8f);
            }
            if (!ok) break;
            seq_ += char(b);
            if (--need_ > 0) return;
            state_ = State::Ground;
            const bool c1Control = seq_.size() == 2 && (unsigned char)seq_[0] == 0xc2 && b < 0xa0;
            if (!c1Control) out.push_back(seq_);
            seq_.clear();
            return;
        }
    }
    // The unfinished sequence is dropped and the byte starts afresh.
    state_ = State::Ground;
    seq_.clear();
    step(b, out);
}

}  // namespace kb
