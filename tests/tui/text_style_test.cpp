/*
 * Pins down the text helpers: what Sprintf returns for each verb and argument kind, how widths and
 * lines are counted, and which escapes Style writes in each colour mode. Most checks are tables
 * whose results are computed while the table is built and compared in a loop afterwards. The
 * Sprintf and text tests need no setup, while the style tests change a process-wide colour mode
 * and, in one case, the environment, and must put both back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tui/style.h"
#include "base/format.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

TEST(Sprintf, VerbsAndFlagsOfTheTexts) {
    EXPECT_EQ(Sprintf("%d", 42), "42");
    EXPECT_EQ(Sprintf("%s и %s", "раз", "два"), "раз и два");
    EXPECT_EQ(Sprintf("%v", "x"), "x");
    EXPECT_EQ(Sprintf("%v|%v|%-4v|%v", 7, 2.5, int64_t(-3), true), "7|2.5|-3  |true");  // %v takes any value
    // A null C string prints as empty text instead of being dereferenced.
    EXPECT_EQ(Sprintf("%s", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Sprintf("бот %s: %w", "Ира", "нет хода"), "бот Ира: нет хода");
    EXPECT_EQ(Sprintf("%+d|%+d|%+d", 5, -5, 0), "+5|-5|+0");
    EXPECT_EQ(Sprintf("[%-2d]", 7), "[7 ]");
    // A width is a minimum: longer values are never cut.
    EXPECT_EQ(Sprintf("[%-2d]", 123), "[123]");
    EXPECT_EQ(Sprintf("[%-24s]", "Иван"), "[Иван                    ]");  // pads by characters
    EXPECT_EQ(Sprintf("[%-24s]", "Ivan"), "[Ivan                    ]");
    EXPECT_EQ(Sprintf("[%+-4d]", 3), "[+3  ]");
    // The sign counts towards the width, so "-12" gets a single space of padding.
    EXPECT_EQ(Sprintf("[%+-4d]", -12), "[-12 ]");
    EXPECT_EQ(Sprintf("[%8.1f]", 3.14159), "[     3.1]");
    EXPECT_EQ(Sprintf("%.1f", 2.26), "2.3");
    EXPECT_EQ(Sprintf("100%%"), "100%");
    EXPECT_EQ(Sprintf("%d%%", 50), "50%");
}

enum PlainEnum { PlainThree = 3 };
// Has short underneath and prints as a number, unlike LetterEnum below, whose char base makes it
// print as a letter.
enum class ScopedEnum : short { Two = 2 };

// The arguments travel type-erased to the one formatting function; each kind keeps its type.
TEST(Sprintf, EveryKindOfArgumentKeepsItsType) {
    const std::string text = "строка";
    const std::string_view view = "вид";
    // The verb decides how the kept type is read. %d takes an unsigned value as signed of the same
    // size, so the largest 64-bit value gives -1, and 'A' gives 65 with %d but a letter with %c
    // and %v. A float is not shown as its widened double, so 0.1f prints as 0.1 and not with the
    // extra digits of the nearest double.
    const std::pair<std::string, std::string> cases[] = {
        {Sprintf("%u|%d|%x", 4000000000u, uint64_t(18446744073709551615ull), 255u), "4000000000|-1|ff"},
        {Sprintf("%c|%d|%v", 'A', 'A', 'A'), "A|65|A"},
        {Sprintf("%d|%d|%v", short(-7), static_cast<unsigned char>(200), static_cast<signed char>(-5)), "-7|200|-5"},
        {Sprintf("%d|%v|%d", PlainThree, PlainThree, ScopedEnum::Two), "3|3|2"},
        {Sprintf("%v|%.2f|%v", 0.1f, 0.1f, 1e21), "0.1|0.10|1e+21"},
        {Sprintf("%.3Lf|%v", 1.5L, 2.25L), "1.500|2.25"},
        {Sprintf("%s|%s|%-5s|", text, view, std::string("ab")), "строка|вид|ab   |"},
        {Sprintf("%d|%s|%v", true, false, false), "1|false|false"},
        {Sprintf("%ld|%lld|%lu", long(-9), -10ll, 11ul), "-9|-10|11"},
        {Sprintf("%5.1f%%", 99.95), "100.0%"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

// The char base puts this enum in the character kind: %s and %v give "B", while %d gives 66.
enum class LetterEnum : char { B = 'B' };

// Every argument kind with every verb gives one result, whatever {fmt} the system has:
// 9 formats a truth value with %s, 10 and 11 refuse it, and so on. "=" means the text comes
// back as written (the verb does not fit the kind).
TEST(Sprintf, EveryKindWithEveryVerbGivesOneResult) {
    // The order matters: each expected row below lists its results in this same order. It is
    // static so that the lambda can use it without a capture.
    static const std::vector<std::string> verbs = {"%d",  "%5d", "%-5d|", "%05d", "%+d", "%x",  "%#o",
                                                   "%u",  "%c",  "%3c",   "%s",   "%-6s|", "%.2s", "%v",
                                                   "%w",  "%.1f", "%e",   "%g",   "%ld"};
    auto all = [](const auto& v) {
        std::vector<std::string> r;
        for (const auto& f : verbs) {
            const std::string got = Sprintf(f, v);
            // Sprintf returns the format itself when the verb does not suit the value, so equality
            // with the format marks a refusal.
            r.push_back(got == f ? "=" : got);
        }
        return r;
    };
    using Row = std::vector<std::string>;
    // Small integers are widened to 32 bits first, so -5 as a signed char is fffffffb in hex.
    // 4000000000 with %d wraps to 4000000000 - 4294967296 = -294967296. %c takes a code point, so
    // 0x416 gives Ж, while negative values, very large ones and truth values are refused. %.2s
    // cuts by characters, not bytes: "строка" becomes "ст". 2.25 with %.1f is an exact tie and
    // goes to the even digit, 2.2.
    const std::pair<Row, Row> cases[] = {
        {all(true), {"1", "    1", "1    |", "00001", "+1", "1", "01", "1", "=", "=", "true", "true  |", "tr", "true", "true", "=", "=", "=", "1"}},
        {all(false), {"0", "    0", "0    |", "00000", "+0", "0", "0", "0", "=", "=", "false", "false |", "fa", "false", "false", "=", "=", "=", "0"}},
        {all('A'), {"65", "   65", "65   |", "00065", "+65", "41", "0101", "65", "A", "  A", "A", "A     |", "A", "A", "A", "=", "=", "=", "65"}},
        {all(LetterEnum::B), {"66", "   66", "66   |", "00066", "+66", "42", "0102", "66", "B", "  B", "B", "B     |", "B", "B", "B", "=", "=", "=", "66"}},
        {all(static_cast<signed char>(-5)), {"-5", "   -5", "-5   |", "-0005", "-5", "fffffffb", "037777777773", "4294967291", "=", "=", "-5", "-5    |", "-5", "-5", "-5", "=", "=", "=", "-5"}},
        {all(static_cast<unsigned char>(200)), {"200", "  200", "200  |", "00200", "+200", "c8", "0310", "200", "È", "  È", "200", "200   |", "20", "200", "200", "=", "=", "=", "200"}},
        {all(short(-7)), {"-7", "   -7", "-7   |", "-0007", "-7", "fffffff9", "037777777771", "4294967289", "=", "=", "-7", "-7    |", "-7", "-7", "-7", "=", "=", "=", "-7"}},
        {all(0x416), {"1046", " 1046", "1046 |", "01046", "+1046", "416", "02026", "1046", "Ж", "  Ж", "1046", "1046  |", "10", "1046", "1046", "=", "=", "=", "1046"}},
        {all(4000000000u), {"-294967296", "-294967296", "-294967296|", "-294967296", "-294967296", "ee6b2800", "035632624000", "4000000000", "=", "=", "4000000000", "4000000000|", "40", "4000000000", "4000000000", "=", "=", "=", "-294967296"}},
        {all(-10ll), {"-10", "  -10", "-10  |", "-0010", "-10", "fffffffffffffff6", "01777777777777777777766", "18446744073709551606", "=", "=", "-10", "-10   |", "-1", "-10", "-10", "=", "=", "=", "-10"}},
        {all(UINT64_MAX), {"-1", "   -1", "-1   |", "-0001", "-1", "ffffffffffffffff", "01777777777777777777777", "18446744073709551615", "=", "=", "18446744073709551615", "18446744073709551615|", "18", "18446744073709551615", "18446744073709551615", "=", "=", "=", "-1"}},
        {all(PlainThree), {"3", "    3", "3    |", "00003", "+3", "3", "03", "3", "\x03", "  \x03", "3", "3     |", "3", "3", "3", "=", "=", "=", "3"}},
        {all(ScopedEnum::Two), {"2", "    2", "2    |", "00002", "+2", "2", "02", "2", "\x02", "  \x02", "2", "2     |", "2", "2", "2", "=", "=", "=", "2"}},
        {all(0.1f), {"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "0.1", "0.1   |", "0.", "0.1", "0.1", "0.1", "1.000000e-01", "0.1", "="}},
        {all(2.5), {"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "2.5", "2.5   |", "2.", "2.5", "2.5", "2.5", "2.500000e+00", "2.5", "="}},
        {all(1e21), {"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "1e+21", "1e+21 |", "1e", "1e+21", "1e+21", "1000000000000000000000.0", "1.000000e+21", "1e+21", "="}},
        {all(2.25L), {"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "2.25", "2.25  |", "2.", "2.25", "2.25", "2.2", "2.250000e+00", "2.25", "="}},
        {all("ab"), {"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "ab", "ab    |", "ab", "ab", "ab", "=", "=", "=", "="}},
        {all(static_cast<const char*>(nullptr)), {"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "", "      |", "", "", "", "=", "=", "=", "="}},
        {all(std::string("строка")), {"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "строка", "строка|", "ст", "строка", "строка", "=", "=", "=", "="}},
        {all(std::string_view("вид")), {"=", "=", "=", "=", "=", "=", "=", "=", "=", "=", "вид", "вид   |", "ви", "вид", "вид", "=", "=", "=", "="}},
    };
    // at() throws if an expected row is shorter than the verb list, where plain indexing would
    // read past its end.
    for (size_t row = 0; row < std::size(cases); ++row)
        for (size_t v = 0; v < verbs.size(); ++v)
            EXPECT_EQ(cases[row].first.at(v), cases[row].second.at(v)) << "row " << row << ", verb " << verbs[v];
}

// Several arguments, numbered ones, '*' widths and texts that do not fit their arguments.
TEST(Sprintf, ArgumentsAreTakenInOrderOrByNumber) {
    // A star takes its width or precision from the argument before the value: 4, 7 gives "   7". A
    // negative width means left alignment, so -3, 7 gives "7  ". Numbered verbs may take the
    // arguments in any order.
    const std::pair<std::string, std::string> cases[] = {
        {Sprintf("%d|%s|%v", true, false, false), "1|false|false"},
        {Sprintf("%2$s %1$s", "мир", "привет"), "привет мир"},
        {Sprintf("[%*d|%-*s]", 4, 7, 3, "я"), "[   7|я  ]"},
        {Sprintf("[%*d]", -3, 7), "[7  ]"},
        {Sprintf("[%.*f]", 2, 3.14159), "[3.14]"},
        {Sprintf("%d", 1, 2), "1"},  // extra arguments are left out
        {Sprintf("%02lld:%02u", 5ll, 7u), "05:07"},
        {Sprintf("%+-5d|%x|%X", 3, 255, 255), "+3   |ff|FF"},
        {Sprintf("%5.1f%%", 99.95), "100.0%"},
        {Sprintf("%.1f", 2.26), "2.3"},
        {Sprintf("%a", 0.0), "%a"},  // hex floats differ between the libraries, so none
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
    // Each text gets the single argument 1. "%*d" uses it up as the width and has no value left,
    // "%3$s" asks for a third argument, and %q and %p are not accepted verbs.
    for (const char* malformed : {"%", "100%", "%d %d", "%q", "%p", "%*d", "%3$s", "%.*s"})
        EXPECT_EQ(Sprintf(malformed, 1), malformed);
}

TEST(Sprintf, MalformedTextShowsAsWritten) {
    EXPECT_EQ(Sprintf("%d", "не число"), "%d");
    // The first verb has its argument, yet it is not filled in: one failure returns the whole text
    // unchanged, never half formatted.
    EXPECT_EQ(Sprintf("%d %d", 1), "%d %d");
}

TEST(Text, WidthsCountCodePointsNotBytesOrEscapes) {
    EXPECT_EQ(test::CodePoints("привет"), 6);
    EXPECT_EQ(test::CodePoints("A♠"), 2);
    // The escapes count as nothing, which leaves three letters and the exclamation mark.
    EXPECT_EQ(test::VisibleWidth("\x1b[1;38;5;196mКот\x1b[0m!"), 4);
    EXPECT_EQ(test::PadRight("Кот", 5), "Кот  ");
    // The padding goes after the reset, so a background or underline would not extend into it.
    EXPECT_EQ(test::PadRight("\x1b[1mab\x1b[0m", 3), "\x1b[1mab\x1b[0m ");
    // Text that is already wider than asked comes back uncut.
    EXPECT_EQ(test::PadRight("длинное", 3), "длинное");
}

TEST(Text, SplitLinesKeepsTheEmptyLastPiece) {
    // There is always one piece more than there are line breaks, so even empty text gives one
    // piece. Callers that want only real rows have to drop the empty last one.
    EXPECT_EQ(SplitLines("a\nb\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(SplitLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(SplitLines("\n\n"), (std::vector<std::string>{"", "", ""}));
}

class StyleTest : public testing::Test {
protected:
    // Runs after each test of this fixture, even one that stopped at a fatal assertion, so a
    // reduced colour mode never reaches other tests.
    void TearDown() override { SetColorMode(ColorMode::Full); }
};

TEST_F(StyleTest, RendersEachLineWithItsOwnEscapes) {
    SetColorMode(ColorMode::Full);
    const Style s = Style().Fg(196).Bg(17).Bold();
    // The style is closed before each line break and opened again after it, and empty lines get no
    // escapes at all. Bold comes first although it was set last: the order of the codes is fixed
    // and does not follow the calls.
    EXPECT_EQ(s.Render("ab\n\ncd\n"), "\x1b[1;38;5;196;48;5;17mab\x1b[0m\n\n\x1b[1;38;5;196;48;5;17mcd\x1b[0m\n");
    EXPECT_EQ(Style().Italic().Underline().Faint().Reverse().Render("x"), "\x1b[2;3;4;7mx\x1b[0m");
    // A style with nothing set adds no escapes, not even a reset.
    EXPECT_EQ(Style().Render("plain"), "plain");
    EXPECT_EQ(StripAnsi(s.Render("ab\ncd")), "ab\ncd");
}

TEST_F(StyleTest, NoColorKeepsAttributesAndDumbTerminalGetsNone) {
    SetColorMode(ColorMode::NoColor);
    EXPECT_EQ(Style().Fg(1).Bold().Render("x"), "\x1b[1mx\x1b[0m");
    // With its colours removed this style has nothing left to write, so the text comes back bare;
    // bold in the case above still needs its pair of escapes.
    EXPECT_EQ(Style().Fg(1).Bg(2).Render("x"), "x");
    SetColorMode(ColorMode::None);
    EXPECT_EQ(Style().Fg(1).Bold().Reverse().Render("x"), "x");
}

TEST_F(StyleTest, DetectColorModeReadsTheEnvironment) {
    const char* oldTerm = std::getenv("TERM");
    const char* oldNoColor = std::getenv("NO_COLOR");
    // Copies the values, because the pointers from getenv may become invalid once setenv or
    // unsetenv runs. Afterwards the old pointers only tell whether a variable was set.
    const std::string term = oldTerm ? oldTerm : "", noColor = oldNoColor ? oldNoColor : "";
    // A null pointer stands for an unset variable, which is different from one set to an empty
    // string. The table also shows that a dumb terminal wins over NO_COLOR, and that a missing
    // TERM still gives full colour.
    struct Case {
        const char* term;
        const char* noColor;
        ColorMode want;
    } cases[] = {
        {"xterm-256color", nullptr, ColorMode::Full},
        {"xterm-256color", "1", ColorMode::NoColor},
        {"xterm-256color", "", ColorMode::Full},  // set but empty does not count
        {"dumb", nullptr, ColorMode::None},
        {"dumb", "1", ColorMode::None},
        {nullptr, nullptr, ColorMode::Full},
    };
    for (const Case& c : cases) {
        // The last argument of setenv makes it overwrite; without it the value of the previous
        // case would stay.
        c.term ? setenv("TERM", c.term, 1) : unsetenv("TERM");
        c.noColor ? setenv("NO_COLOR", c.noColor, 1) : unsetenv("NO_COLOR");
        EXPECT_EQ(DetectColorMode(), c.want) << (c.term ? c.term : "-") << " " << (c.noColor ? c.noColor : "-");
    }
    // A variable that was unset before is removed again rather than set to empty text, so the rest
    // of the process sees the environment it started with.
    oldTerm ? setenv("TERM", term.c_str(), 1) : unsetenv("TERM");
    oldNoColor ? setenv("NO_COLOR", noColor.c_str(), 1) : unsetenv("NO_COLOR");
}

}  // namespace
}  // namespace kb
