#include "support/screen.h"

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

}  // namespace kb::test
