/*
 * Checks a decoder that turns terminal bytes into key names. A table pairs byte strings with the
 * keys expected from them, and each row is decoded both whole and cut between all its bytes, so
 * the result may not depend on how reads split the input. Smaller tests drive one decoder by hand,
 * because they need Flush at a chosen moment or state that lasts from one Feed to the next. The
 * last test has no expected keys: it compares two ways of cutting random bytes and checks the form
 * of what comes out.
 */
#include "tui/keys.h"

#include <gtest/gtest.h>

#include <random>

#include "key_check.h"

namespace kb {
namespace {

using test::Decode;
using test::DecodeChunks;
using Keys = std::vector<std::string>;

// The keys must match exactly and in order, so an empty list says that the bytes are swallowed
// without a trace. The bytes are a std::string so that a row can be put together, as the overlong
// parameters are.
struct KeyCase {
    const char* what;
    std::string bytes;
    Keys keys;
};

// What xterm, tmux, rxvt and the Linux console send for the keys we know, and for some we
// must swallow.
const KeyCase kCases[] = {
    {"xterm up", "\x1b[A", {"up"}},
    {"xterm down", "\x1b[B", {"down"}},
    {"xterm right", "\x1b[C", {"right"}},
    {"xterm left", "\x1b[D", {"left"}},
    {"application up", "\x1bOA", {"up"}},
    {"application down", "\x1bOB", {"down"}},
    {"application right", "\x1bOC", {"right"}},
    {"application left", "\x1bOD", {"left"}},
    {"xterm home", "\x1b[H", {"home"}},
    {"xterm end", "\x1b[F", {"end"}},
    {"application home", "\x1bOH", {"home"}},
    {"application end", "\x1bOF", {"end"}},
    {"pgup", "\x1b[5~", {"pgup"}},
    {"pgdown", "\x1b[6~", {"pgdown"}},
    {"tmux/linux home", "\x1b[1~", {"home"}},
    {"tmux/linux end", "\x1b[4~", {"end"}},
    {"rxvt home", "\x1b[7~", {"home"}},
    {"rxvt end", "\x1b[8~", {"end"}},
    {"ctrl+up", "\x1b[1;5A", {"up"}},
    {"shift+left", "\x1b[1;2D", {"left"}},
    {"alt+shift+end", "\x1b[1;4F", {"end"}},
    {"ctrl+pgdown", "\x1b[6;5~", {"pgdown"}},
    {"old SS3 modifier", "\x1bO5A", {"up"}},
    {"rxvt ctrl+up", "\x1bOa", {"up"}},
    {"rxvt shift+down", "\x1b[b", {"down"}},
    {"keypad enter", "\x1bOM", {"enter"}},
    {"enter CR", "\r", {"enter"}},
    {"enter LF", "\n", {"enter"}},
    {"CR LF is one enter", "\r\n", {"enter"}},
    {"two CRs", "\r\r", {"enter", "enter"}},
    {"two LFs", "\n\n", {"enter", "enter"}},
    {"LF CR", "\n\r", {"enter", "enter"}},
    {"two CR LF", "\r\n\r\n", {"enter", "enter"}},
    {"ctrl+c", "\x03", {"ctrl+c"}},
    {"space", " ", {" "}},
    {"tab", "\t", {"tab"}},
    {"backspace DEL", "\x7f", {"backspace"}},
    {"backspace BS", "\x08", {"backspace"}},
    {"letters keep case", "qG1", {"q", "G", "1"}},
    {"cyrillic", "йЁ", {"й", "Ё"}},
    {"suit sign", "♠", {"♠"}},
    {"four-byte character", "😀", {"😀"}},
    {"lone esc", "\x1b", {"esc"}},
    {"esc esc", "\x1b\x1b", {"esc", "esc"}},
    {"alt+x is x", "\x1bx", {"x"}},
    {"alt+cyrillic", "\x1bж", {"ж"}},
    {"alt+enter", "\x1b\r", {"enter"}},
    {"other control bytes", "\x01\x02\x1a\x1c\x1f\x00", {}},
    {"F1 xterm", "\x1bOP", {}},
    {"F5 xterm", "\x1b[15~", {}},
    {"F12 with ctrl", "\x1b[24;5~", {}},
    {"ctrl+F1", "\x1b[1;5P", {}},
    {"insert", "\x1b[2~", {}},
    {"delete", "\x1b[3~", {}},
    {"shift+tab", "\x1b[Z", {}},
    {"linux F1", "\x1b[[A", {}},
    {"linux F5 then key", "\x1b[[Eq", {"q"}},
    {"focus report", "\x1b[I", {}},
    {"mouse report", "\x1b[<0;10;20M", {}},
    {"device attributes reply", "\x1b[?62;22c", {}},
    {"modifyOtherKeys", "\x1b[27;5;106~", {}},
    {"kitty key", "\x1b[106;5u", {}},
    {"OSC reply with ST", "\x1b]11;rgb:0000/0000/0000\x1b\\k", {"k"}},
    {"OSC reply with BEL", "\x1b]0;title\x07j", {"j"}},
    {"DCS reply", "\x1bP1$r0m\x1b\\", {}},
    {"overlong parameters", "\x1b[" + std::string(100, '1') + "~x", {"x"}},
    {"invalid byte", "\xff", {}},
    {"stray continuation", "\x80\xbf", {}},
    {"overlong slash", "\xc0\xaf", {}},
    {"overlong 3-byte", "\xe0\x80\x80", {}},
    {"surrogate", "\xed\xa0\x80", {}},
    {"past U+10FFFF", "\xf4\x90\x80\x80", {}},
    {"C1 control NEL", "\xc2\x85", {}},
    {"no-break space", "\xc2\xa0", {"\xc2\xa0"}},
    {"truncated then ascii", "\xd0q", {"q"}},
    {"truncated then esc seq", "\xd0\x1b[A", {"up"}},
    {"sequence cut by esc", "\x1b[1;\x1b[B", {"down"}},
    {"sequence then text", "\x1b[Ajk", {"up", "j", "k"}},
    {"mixed run", "j\x1b[Bй \r\x03", {"j", "down", "й", " ", "enter", "ctrl+c"}},
};

TEST(KeyDecoder, TerminalSequences) {
    for (const KeyCase& c : kCases) {
        EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
        // Cuts start at 1, since a cut at 0 would only add an empty piece, and DecodeChunks adds
        // the end itself. ESC [ A gets the cuts 1 and 2, which makes three reads of one byte.
        std::vector<size_t> everyByte;
        for (size_t i = 1; i < c.bytes.size(); ++i) everyByte.push_back(i);
        EXPECT_EQ(DecodeChunks(c.bytes, everyByte), c.keys) << c.what << ", one byte per read";
    }
}

// An ESC may be the key itself or the start of a sequence, so Feed holds it back and Pending says
// so. More bytes or a Flush settle which it was, and both ways must leave nothing pending.
TEST(KeyDecoder, LoneEscWaitsForFlush) {
    KeyDecoder d;
    EXPECT_EQ(d.Feed("\x1b"), Keys{});
    EXPECT_TRUE(d.Pending());
    EXPECT_EQ(d.Feed("[A"), Keys{"up"});  // the rest came in time
    EXPECT_FALSE(d.Pending());
    EXPECT_EQ(d.Feed("\x1b"), Keys{});
    EXPECT_EQ(d.Flush(), Keys{"esc"});
    EXPECT_FALSE(d.Pending());
    EXPECT_EQ(d.Feed("["), Keys{"["});  // after the wait a bracket is just a bracket
}

TEST(KeyDecoder, FlushDropsUnfinishedInput) {
    // In turn: a CSI without and with parameters, an SS3, an OSC without its end, and characters
    // of two and four bytes that lack their last one. Unlike a lone ESC, none of these turns into
    // a key on Flush.
    for (const char* partial : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b]0;title", "\xd0", "\xf0\x9f\x98"}) {
        KeyDecoder d;
        EXPECT_EQ(d.Feed(partial), Keys{}) << partial;
        EXPECT_TRUE(d.Pending()) << partial;
        EXPECT_EQ(d.Flush(), Keys{}) << partial;
        EXPECT_EQ(d.Feed("a"), Keys{"a"}) << partial;  // nothing left over swallows the next key
    }
}

// Enter is reported at once on the CR, so the decoder has to remember that CR into the next Feed
// to swallow its LF. The memory is good for one LF: the second is an enter of its own.
TEST(KeyDecoder, CrLfSplitAcrossReadsIsOneEnter) {
    KeyDecoder d;
    EXPECT_EQ(d.Feed("\r"), Keys{"enter"});
    EXPECT_EQ(d.Feed("\n"), Keys{});
    EXPECT_EQ(d.Feed("\n"), Keys{"enter"});
}

// Random byte strings rich in the bytes that start and end sequences, decoded whole and in
// random pieces: the same keys, and each one a known name or one printable character.
TEST(KeyDecoder, RandomInputInRandomPieces) {
    // ESC stands three times to make it likelier. The second part holds the bytes of whole
    // characters, then a C1 control, an invalid byte and the start of a surrogate; since single
    // bytes are picked, most characters come out broken.
    const std::string alphabet = std::string("\x1b\x1b\x1b[[O]P~;;0156789ABCDHFMPZabq \r\n\t\x03\x07\\\x7f") +
                                 "\xd0\xb9\xd1\x91\xe2\x99\xa0\xf0\x9f\x98\x80\xc2\x80\xff\xed\xa0";
    // The standard fixes the output of mt19937, so with this seed a failing round comes back on
    // the next run.
    std::mt19937 rng(20240601);
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 47, so empty input is covered too.
        std::string bytes(rng() % 48, '\0');
        for (char& c : bytes) c = rng() % 8 ? alphabet[rng() % alphabet.size()] : char(rng());
        std::vector<size_t> cuts(rng() % 6);
        // Cuts may be 0, repeat or come in any order: DecodeChunks sorts them, and equal ones
        // become an empty Feed that must not disturb the state. The check for empty bytes avoids a
        // modulo by zero.
        for (size_t& cut : cuts) cut = bytes.empty() ? 0 : rng() % bytes.size();
        const Keys whole = Decode(bytes);
        ASSERT_EQ(DecodeChunks(bytes, cuts), whole) << testing::PrintToString(bytes);
        for (const std::string& k : whole) ASSERT_TRUE(test::IsKeyName(k)) << testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace kb
