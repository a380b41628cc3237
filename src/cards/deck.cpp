/*
 * Builds ordered decks, shuffles them and deals from the front. Shuffle runs ShuffleWith on
 * SecureUniform, which takes 64-bit words from one shared SecureSource, created at first use. That
 * source serves words from a buffer it refills, or from a seeded generator when a test seed is
 * present.
 */
#include "cards/deck.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "base/test_hooks.h"

namespace kb {

namespace {

// Secure bytes are read in bulk and handed out eight at a time. A test build may replace
// them with a seeded stream so deals repeat (base/test_hooks.h).
class SecureSource {
public:
    SecureSource() {
        if (auto s = testhooks::nextSeed()) fixed_.emplace(*s);
    }
    uint64_t Next() {
        if (fixed_) return (*fixed_)();
        if (pos_ == bufferWords) refill();
        return buf_[pos_++];
    }

private:
    static constexpr size_t bufferWords = 64;
    void refill() {
        auto* p = reinterpret_cast<unsigned char*>(buf_);
        size_t got = 0;
        while (got < sizeof buf_) {
            ssize_t n = getrandom(p + got, sizeof buf_ - got, 0);
            if (n < 0) {
                if (errno == EINTR) continue;
                std::fputs("secure random source failed\n", stderr);
                std::abort();
            }
            // getrandom may deliver fewer than the 512 bytes asked for, so got tracks where the
            // next call continues.
            got += size_t(n);
        }
        pos_ = 0;
    }
    uint64_t buf_[bufferWords];
    // Starts at the end, so the first Next finds the buffer used up and fills it before reading.
    size_t pos_ = bufferWords;
    std::optional<std::mt19937_64> fixed_;
};

SecureSource& source() {
    static SecureSource s;
    return s;
}

Deck build(std::initializer_list<Rank> ranks) {
    Deck d;
    for (Suit s : allSuits)
        for (Rank r : ranks) d.cards.push_back(Card{s, r});
    return d;
}

}  // namespace

uint64_t SecureUniform(uint64_t bound) {
    if (bound <= 1) return 0;
    // Reject the top partial block so every residue is equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    while (true) {
        uint64_t x = source().Next();
        // limit is a multiple of bound: for bound 8 it is 2^64 - 8, so the top eight values are
        // drawn again.
        if (x < limit) return x % bound;
    }
}

void Deck::Shuffle() { ShuffleWith(SecureUniform); }

void Deck::ShuffleWith(const std::function<uint64_t(uint64_t)>& uniform) {
    // The test sees i before the decrement: three cards give i = 2, then 1, asking for uniform(3)
    // and uniform(2). Zero or one card skips the loop.
    for (size_t i = cards.size(); i-- > 1;) {
        size_t j = size_t(uniform(i + 1));
        std::swap(cards[i], cards[j]);
    }
}

std::pair<Card, bool> Deck::Draw() {
    if (cards.empty()) return {Card{Suit::Clubs, 0}, false};
    Card c = cards.front();
    cards.erase(cards.begin());
    return {c, true};
}

Hand Deck::DrawN(int64_t n) {
    // Must come before the cast: -1 as size_t is huge and would deal the whole deck.
    if (n < 0) n = 0;
    size_t k = std::min(size_t(n), cards.size());
    Hand out(cards.begin(), cards.begin() + long(k));
    cards.erase(cards.begin(), cards.begin() + long(k));
    return out;
}

Deck NewDeck() { return build({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}); }
Deck NewDurakDeck() { return build({6, 7, 8, 9, 10, 11, 12, 13, 1}); }
Deck NewThousandDeck() { return build({9, 11, 12, 13, 10, 1}); }

}  // namespace kb
