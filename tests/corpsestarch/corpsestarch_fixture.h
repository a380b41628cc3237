#pragma once
// A fixture for tests that run the whole game: its own save directory and English texts;
// and a way to reach the timer messages the game posts.
#include <memory>
#include <vector>

#include "core/i18n.h"
#include "corpsestarch/corpsestarch_tui.h"
#include "corpsestarch_test_dir.h"
#include "tui/msg.h"

namespace kb::test {

class CorpseStarchModelTest : public CorpseStarchDirTest {
protected:
    void SetUp() override {
        CorpseStarchDirTest::SetUp();
        SetLanguage(LangEN);
    }
    void TearDown() override {
        SetLanguage(LangRU);
        CorpseStarchDirTest::TearDown();
    }
};

// The timer message a command posts (the first one with this tag).
inline const Msg* posted(const Cmd& c, const char* tag) {
    if (c.kind == Cmd::Kind::After && c.post && c.post->isTimer(tag)) return c.post.get();
    for (const Cmd& x : c.batch)
        if (const Msg* m = posted(x, tag)) return m;
    return nullptr;
}

}  // namespace kb::test
