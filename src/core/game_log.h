#pragma once
// The log of a game: what each player did, newest last, kept as text keys with their
// arguments and translated each time it is shown. One log view serves every game: on a
// screen of its own behind logKey, and beside the game when the terminal has room.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

// The key that opens the log in every game; no game and not the shell assigns it.
inline constexpr const char* logKey = "L";

// One argument of a log entry: shown as given, or (a key) translated when shown.
struct LogArg {
    std::string text;
    bool key = false;
    LogArg(std::string t) : text(std::move(t)) {}
    LogArg(const char* t) : text(t) {}
    LogArg(std::string_view t) : text(t) {}
    LogArg(int64_t n) : text(std::to_string(n)) {}
    LogArg(int n) : text(std::to_string(n)) {}
    bool operator==(const LogArg&) const = default;
    static LogArg Key(std::string k) {
        LogArg a(std::move(k));
        a.key = true;
        return a;
    }
};

// The key of an entry whose subject is a player: key + ".you" when it is the human, so that
// both languages can say "you" with its own verb form.
inline std::string SubjectKey(std::string key, bool you) { return you ? key + ".you" : key; }

struct LogEntry {
    std::string key;  // a text key; its text takes the arguments as %s (at most four)
    std::vector<LogArg> args;
    int repeats = 1;  // the same entry added this many times in a row
    // The entry in the current language.
    std::string text() const;
};

class GameLog {
public:
    // The oldest entries go once there are more than this.
    static constexpr size_t maxEntries = 2000;

    void add(std::string key, std::initializer_list<LogArg> args = {});
    // An entry equal to the last one counts as a repeat of it ("… ×2").
    void add(LogEntry e);
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const LogEntry& operator[](size_t i) const { return entries_[i]; }
    const LogEntry& back() const { return entries_.back(); }
    // Every entry in the current language, oldest first.
    std::vector<std::string> lines() const;

private:
    std::deque<LogEntry> entries_;
};

// The log on a screen of its own: opens scrolled to the end, scrolls like the rules viewer,
// and any other key closes it.
class LogScreen {
public:
    bool isOpen() const { return open_; }
    void open(const GameLog& log, int width, int height);
    // A key while open: scrolls, or closes the screen (the key goes no further either way).
    void key(const std::string& key, const GameLog& log, int width, int height);
    std::string view(const GameLog& log, int width, int height) const;
    int scroll() const { return scroll_; }

private:
    bool open_ = false;
    int scroll_ = 0;
};

// What the log beside a game keeps from one frame to the next: its column so far, so that it
// does not move as messages come and go, and the view's rows as last measured, so that an
// unchanged row is not measured again. A new one starts afresh.
struct LogBeside {
    int left = 0;
    std::vector<std::string> rows;
    std::vector<int> columns;
};

// The game's view with the newest entries of the log beside it, when the terminal has room
// for the log right of the 80 columns every screen may use and of the view's widest line.
// Otherwise the view comes back unchanged.
std::string WithLogBeside(const std::string& view, const GameLog& log, int width, int height, LogBeside& memory);

}  // namespace kb
