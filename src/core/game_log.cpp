#include "core/game_log.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/i18n.h"
#include "core/styles.h"
#include "tui/fit.h"
#include "tui/text.h"

namespace kb {

namespace {
// The screens are laid out for 80 columns (their messages may take all of them), so the log
// stands right of that at least, and a wider line pushes it further.
constexpr int screenWidth = 80;
// Room the log beside a game needs: a gap after the game's widest line, and a column wide
// enough for an entry to read as one.
constexpr int besideGap = 3;
constexpr int besideMinWidth = 28;
constexpr int besideMaxWidth = 60;

std::string argText(const LogArg& a) { return a.key ? T(a.text) : a.text; }

// The log's entries wrapped to width, as lines, oldest first.
std::vector<std::string> wrappedLines(const GameLog& log, int width) {
    std::vector<std::string> out;
    for (const std::string& e : log.lines())
        for (std::string& l : WrapLine(e, width)) out.push_back(std::move(l));
    if (out.empty()) out.push_back(dimStyle.Render(T("log.empty")));
    return out;
}

// The hint with its scroll note, for the page that starts at start (0-based) of total lines.
std::string hintText(int start, int end, int total, bool scrolls) {
    std::string hint = T("log.hint");
    if (scrolls) hint += "  " + Tf("log.scroll_info", start + 1, end, total);
    return hint;
}

// Lines of the log screen's page: what the title, its blank and the hint (as wrapped, with
// the widest scroll note it can have) leave, and at least three.
int pageRows(int total, int width, int height) {
    const int widest = total + 1000;
    const int hintRows = int(WrapLine(hintText(widest, widest, widest, true), width).size());
    return std::max(3, height - 2 - hintRows);
}
int maxScroll(const GameLog& log, int width, int height) {
    const int total = int(wrappedLines(log, width).size());
    return std::max(0, total - pageRows(total, width, height));
}
}  // namespace

std::string LogEntry::text() const {
    const std::string f = T(key);
    std::string out;
    switch (args.size()) {
        case 0: out = Sprintf(f); break;
        case 1: out = Sprintf(f, argText(args[0])); break;
        case 2: out = Sprintf(f, argText(args[0]), argText(args[1])); break;
        case 3: out = Sprintf(f, argText(args[0]), argText(args[1]), argText(args[2])); break;
        default: out = Sprintf(f, argText(args[0]), argText(args[1]), argText(args[2]), argText(args[3])); break;
    }
    if (repeats > 1) out += " ×" + std::to_string(repeats);
    return out;
}

void GameLog::add(std::string key, std::initializer_list<LogArg> args) { add(LogEntry{std::move(key), args}); }

void GameLog::add(LogEntry e) {
    if (!entries_.empty() && entries_.back().key == e.key && entries_.back().args == e.args) {
        ++entries_.back().repeats;
        return;
    }
    entries_.push_back(std::move(e));
    while (entries_.size() > maxEntries) entries_.pop_front();
}

std::vector<std::string> GameLog::lines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const LogEntry& e : entries_) out.push_back(e.text());
    return out;
}

void LogScreen::open(const GameLog& log, int width, int height) {
    open_ = true;
    scroll_ = maxScroll(log, width, height);
}

void LogScreen::key(const std::string& key, const GameLog& log, int width, int height) {
    const int page = pageRows(int(wrappedLines(log, width).size()), width, height);
    if (key == "k" || key == "up") scroll_ -= 1;
    else if (key == "j" || key == "down") scroll_ += 1;
    else if (key == "b" || key == "pgup") scroll_ -= page;
    else if (key == "f" || key == " " || key == "pgdown") scroll_ += page;
    else if (key == "g" || key == "home") scroll_ = 0;
    else if (key == "G" || key == "end") scroll_ = maxScroll(log, width, height);
    else {
        open_ = false;
        return;
    }
    scroll_ = std::clamp(scroll_, 0, maxScroll(log, width, height));
}

std::string LogScreen::view(const GameLog& log, int width, int height) const {
    const std::vector<std::string> lines = wrappedLines(log, width);
    const int total = int(lines.size());
    const int page = pageRows(total, width, height);
    // Entries may have come while the screen was open: the page stays where it was.
    const int start = std::clamp(scroll_, 0, std::max(0, total - page));
    const int end = std::min(start + page, total);
    Frame f(width, height);
    f.title(menuTitleStyle.Render(T("log.title")) + "\n\n");
    std::string body;
    for (int i = start; i < end; ++i) body += lines[size_t(i)] + "\n";
    f.need(body);
    f.need(menuHintStyle.Render(hintText(start, end, total, total > page)) + "\n");
    return f.str();
}

namespace {
// The memory's widths made those of rows, each taken over from the last frame where the row is
// the same.
void measure(const std::vector<std::string_view>& rows, LogBeside& memory) {
    memory.rows.resize(rows.size());
    memory.columns.resize(rows.size(), -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (memory.columns[i] < 0 || memory.rows[i] != rows[i]) {
            memory.rows[i].assign(rows[i]);
            memory.columns[i] = Columns(rows[i]);
        }
    }
}
}  // namespace

std::string WithLogBeside(const std::string& view, const GameLog& log, int width, int height, LogBeside& memory) {
    int& left = memory.left;
    if (width < fitMinWidth || height < fitMinHeight) return view;
    // Too narrow for a panel beside even the narrowest screen: skip measuring every row.
    if (width - (screenWidth + besideGap) < besideMinWidth) return view;
    // The view's rows as they stand, each measured once.
    std::vector<std::string_view> rows = SplitLineViews(view);
    if (rows.back().empty()) rows.pop_back();
    measure(rows, memory);
    const std::vector<int>& columns = memory.columns;
    int widest = screenWidth;
    for (int c : columns) widest = std::max(widest, c);
    left = std::max(left, widest + besideGap);
    const int room = std::min(width - left, besideMaxWidth);
    if (room < besideMinWidth || int(rows.size()) > height) return view;

    // The newest entries that fit under the header, in at most height rows; only those are
    // put into words, so a long log costs a frame no more than a short one.
    const size_t fit = size_t(height - 1);
    std::vector<std::string> newest;  // newest line first
    for (size_t i = log.size(); i-- > 0 && newest.size() < fit;) {
        const std::vector<std::string> wrapped = WrapLine(log[i].text(), room);
        for (auto it = wrapped.rbegin(); it != wrapped.rend() && newest.size() < fit; ++it) newest.push_back(*it);
    }
    if (log.empty()) newest.push_back(dimStyle.Render(T("log.empty")));
    std::vector<std::string> panel{dimStyle.Render(Tf("log.beside", logKey))};
    panel.insert(panel.end(), newest.rbegin(), newest.rend());

    std::string out;
    out.reserve(view.size() + panel.size() * size_t(left + room + 16));
    const size_t n = std::max(rows.size(), panel.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string_view row = i < rows.size() ? rows[i] : std::string_view();
        out += row;
        if (i < panel.size()) {
            // Close whatever style the game's line left open, so it stops at the line's end.
            if (row.find('\x1b') != std::string_view::npos) out += "\x1b[0m";
            out.append(size_t(left - (i < rows.size() ? columns[i] : 0)), ' ');
            out += panel[i];
        }
        out += '\n';
    }
    return out;
}

}  // namespace kb
