/*
 * Feeds keys to a model through Update and judges the screen that View then returns, with escapes
 * stripped. A line check goes through Plain, then Flowing and CollapseSpaces for the wording, and
 * WidestRow for the width. Commands are inspected and not run, with batches searched however deep
 * they nest.
 */
#include "support/screen.h"

#include <algorithm>
#include <memory>

#include "tui/fit.h"
#include "tui/style.h"
#include "tui/text.h"

namespace kb::test {

Cmd Press(Model& m, std::initializer_list<const char*> keys) {
    Cmd last;
    for (const char* k : keys) last = m.Update(Msg::Key(k));
    return last;
}

Cmd Press(Model& m, const std::string& key) { return m.Update(Msg::Key(key)); }

std::string Plain(const Model& m) { return StripAnsi(m.View()); }

std::vector<std::string> PlainLines(const Model& m) {
    auto lines = SplitLines(Plain(m));
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

bool PostsTimer(const Cmd& c, const std::string& tag) {
    // An "after" answers at once, by its own message; one that posts nothing counts as no timer.
    if (c.kind == Cmd::Kind::After) return c.post && c.post->isTimer(tag);
    if (c.kind == Cmd::Kind::Batch)
        for (const Cmd& x : c.batch)
            if (PostsTimer(x, tag)) return true;
    return false;
}

bool IsQuit(const Cmd& c) {
    if (c.isQuit()) return true;
    if (c.kind == Cmd::Kind::Batch)
        for (const Cmd& x : c.batch)
            if (IsQuit(x)) return true;
    return false;
}

std::string CollapseSpaces(std::string_view text) {
    std::string out;
    // A space is dropped only when the output already ends in one, so a leading run stays as a
    // single space and still counts when a line is searched for.
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

std::string Flowing(const std::string& plain) {
    std::string joined;
    for (const std::string& row : SplitLines(plain)) joined += row + " ";
    return CollapseSpaces(joined);
}

int WidestRow(const std::string& plain) {
    int widest = 0;
    for (const std::string& row : SplitLines(plain)) widest = std::max(widest, Columns(row));
    return widest;
}

::testing::AssertionResult ShowsWholeLine(const Model& m, std::string_view line, int width) {
    const std::string plain = Plain(m);
    if (Flowing(plain).find(CollapseSpaces(line)) == std::string::npos)
        return ::testing::AssertionFailure() << "not on screen whole: \"" << line << "\"\n" << plain;
    if (WidestRow(plain) > width)
        return ::testing::AssertionFailure() << "a row is " << WidestRow(plain) << " columns wide, over " << width
                                             << "\n" << plain;
    return ::testing::AssertionSuccess();
}

}  // namespace kb::test
