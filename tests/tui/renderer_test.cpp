#include "tui/renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "fake_terminal.h"
#include "tui/style.h"
#include "tui/text.h"

namespace kb {
namespace {

const std::string EL = "\x1b[K";
const std::string NL = "\r\n";

TEST(Renderer, FirstFrameWritesEveryLine) {
    Renderer r;
    EXPECT_EQ(r.Render("title\n\nbody\n", 20, 10), "title" + EL + NL + EL + NL + "body" + EL + NL);
}

TEST(Renderer, UnchangedFrameWritesNothing) {
    Renderer r;
    r.Render("a\nb\n", 20, 10);
    EXPECT_EQ(r.Render("a\nb\n", 20, 10), "");
    EXPECT_EQ(r.Render("a\nb", 20, 10), "");  // a missing last newline changes nothing
}

TEST(Renderer, OneChangedLineIsTheOnlyOneWritten) {
    Renderer r;
    r.Render("menu\n> one\n  two\nhint\n", 20, 10);
    EXPECT_EQ(r.Render("menu\n  one\n> two\nhint\n", 20, 10),
              "\x1b[3A" + std::string("  one") + EL + NL + "> two" + EL + NL + "\x1b[1B");
    EXPECT_EQ(r.Render("menu\n  one\n> two\nHINT\n", 20, 10), "\x1b[1A" + std::string("HINT") + EL + NL);
}

TEST(Renderer, ShorterFrameClearsBelow) {
    Renderer r;
    r.Render("a\nb\nc\n", 20, 10);
    EXPECT_EQ(r.Render("a\n", 20, 10), "\x1b[2A\x1b[J");
    EXPECT_EQ(r.Render("", 20, 10), "\x1b[1A\x1b[J");
    EXPECT_EQ(r.Render("x\n", 20, 10), "x" + EL + NL);
}

TEST(Renderer, LongerFrameAppends) {
    Renderer r;
    r.Render("a\n", 20, 10);
    EXPECT_EQ(r.Render("a\nb\n", 20, 10), "b" + EL + NL);
}

TEST(Renderer, TallFrameKeepsTheFirstRowsThatFit) {
    Renderer r;
    // Every row is used; the cursor rests on the last one, so nothing scrolls.
    EXPECT_EQ(r.Render("1\n2\n3\n4\n5\n", 20, 4), "1" + EL + NL + "2" + EL + NL + "3" + EL + NL + "4" + EL + "\r");
    EXPECT_EQ(r.Render("1\n2\n3\n4\nchanged below the cut\n", 20, 4), "");
    EXPECT_EQ(r.Render("1\n2\n3\nfour\n", 20, 4), "four" + EL + "\r");
    EXPECT_EQ(r.Render("one\n2\n3\nfour\n", 20, 4), "\x1b[3Aone" + EL + NL + "\x1b[2B");
    EXPECT_EQ(r.Finish(), NL);  // whatever follows goes below the frame
}

TEST(Renderer, WideLinesAreClippedAtTheWidth) {
    Renderer r;
    EXPECT_EQ(r.Render("abcdefgh\nпривет мир\nok\n", 6, 10),
              "abcdef" + NL + "привет" + NL + "ok" + EL + NL);  // a full row needs no erase
    Renderer styled;
    EXPECT_EQ(styled.Render("\x1b[1mbold text\x1b[0m\n", 4, 10), "\x1b[1mbold\x1b[0m" + NL);
}

TEST(Renderer, ResizeRedrawsFromTheTop) {
    Renderer r;
    r.Render("a\nb\n", 20, 10);
    EXPECT_EQ(r.Render("a\nb\n", 30, 10), "\x1b[H\x1b[J" + std::string("a") + EL + NL + "b" + EL + NL);
    EXPECT_EQ(r.Render("a\nb\n", 30, 8), "\x1b[H\x1b[J" + std::string("a") + EL + NL + "b" + EL + NL);
}

TEST(Renderer, GoodbyeLeavesTheCursorBelowIt) {
    Renderer r;
    test::FakeTerminal t(20, 6);
    t.Write(r.Render("menu\n> one\n  two\n", 20, 6));
    t.Write(r.Render("See you!\n", 20, 6));
    EXPECT_EQ(t.Rows(), (std::vector<std::string>{"See you!", "", "", "", "", ""}));
    EXPECT_EQ(t.row(), 1);
    EXPECT_EQ(t.col(), 0);
}

TEST(ClipLine, SkipsEscapesAndDropsWhatWouldMoveTheCursor) {
    int w = -1;
    EXPECT_EQ(ClipLine("a\tb\rc\x7f", 10, &w), "abc");
    EXPECT_EQ(w, 3);
    EXPECT_EQ(ClipLine("a\x1b[2Jb\x1b[5;5Hc", 10), "abc");
    EXPECT_EQ(ClipLine("ab\x1b[1;31", 10), "ab");  // unfinished escape
    EXPECT_EQ(ClipLine("\x1b[31mab\x1b[0m", 2), "\x1b[31mab\x1b[0m");  // fits: kept as is
    EXPECT_EQ(ClipLine("\x1b[31mabc\x1b[0m", 2, &w), "\x1b[31mab\x1b[0m");
    EXPECT_EQ(w, 2);
    EXPECT_EQ(ClipLine("♠♥♦♣", 3), "♠♥♦");
    EXPECT_EQ(ClipLine("10 💣💣💣", 8, &w), "10 💣💣");  // emoji take two columns
    EXPECT_EQ(w, 7);
    EXPECT_EQ(ClipLine("漢字かな", 5, &w), "漢字");
    EXPECT_EQ(w, 4);
}

// Random frames and sizes drawn on a fake terminal: after every frame the screen shows
// exactly the frame (cut and clipped) from the top row, nothing below it, and the screen
// never scrolled.
TEST(Renderer, ScreenAlwaysShowsExactlyTheFrame) {
    const std::vector<std::string> pieces = {
        "", "a", "ab cd", "Привет, мир", "♠♥♦♣", "0123456789012345678901234567890123456789",
        Style().Bold().Render("жирный текст"), Style().Fg(3).Bg(4).Render("цветной и длинный текст строки"),
        "x" + Style().Reverse().Render("[курсор]") + "y", "мины: 10 💣💣💣💣💣💣💣💣💣💣",
    };
    std::mt19937 rng(7);
    int width = 20, height = 8;
    test::FakeTerminal term(width, height);
    Renderer r;
    std::vector<std::string> lines;
    for (int step = 0; step < 1500; ++step) {
        if (rng() % 10 == 0) {
            const int w = 3 + int(rng() % 30), h = 1 + int(rng() % 12);
            if (w != width || h != height) term.Resize(width = w, height = h, true);
        }
        if (rng() % 3 == 0 || lines.empty()) {
            lines.assign(rng() % (height + 3), "");
            for (auto& l : lines) l = pieces[rng() % pieces.size()];
        } else if (rng() % 4 == 0) {
            lines.pop_back();
        } else {
            lines[rng() % lines.size()] = pieces[rng() % pieces.size()];
        }
        std::string frame;
        for (const auto& l : lines) frame += l + "\n";
        term.Write(r.Render(frame, width, height));
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        const size_t shown = std::min(lines.size(), size_t(height));
        std::vector<std::string> want;
        for (size_t i = 0; i < shown; ++i) {
            std::string plain = StripAnsi(ClipLine(lines[i], width));
            while (!plain.empty() && plain.back() == ' ') plain.pop_back();
            want.push_back(plain);
        }
        want.resize(height, "");
        ASSERT_EQ(term.Rows(), want) << "step " << step << " size " << width << "x" << height;
        ASSERT_EQ(term.row(), int(shown) == height ? height - 1 : int(shown)) << "step " << step;
        ASSERT_EQ(term.col(), 0);
        ASSERT_EQ(term.scrolled(), 0) << "step " << step;
    }
}

}  // namespace
}  // namespace kb
