#pragma once
// The decision rules the Vesk bots are built from.
#include <cstdint>
#include <utility>

#include "base/random.h"
#include "vesk/game.h"

namespace kb {

// Hand cards (other than card itself) of its rank, plus those of its suit 1 or 2 ranks away.
int64_t cardPotential(const Hand& hand, const Card& card);
// The candidate would be part of a set or a run of the hand with it added.
bool wouldFormMeld(const Hand& hand, const Card& candidate);

// Drops when the hand weighs at most dropRiskThreshold (in PhaseDraw only).
std::pair<bool, Error> maybeBotDrop(GameState& g);
// Takes the discard only when it would form a meld.
Error simpleDrawDecision(GameState& g);
// Also takes the discard when its potential against the hand is at least 2.
Error mediumDrawDecision(GameState& g);

// The highest card among those of potential 0 (or the whole hand); earliest on ties.
Card chooseDiscardSimple(const Hand& hand);
// Lowest potential, then highest value, then earliest.
Card deadestCard(const Hand& hand);
// The best discard by potential and value, or with 15 % probability the second best.
Card chooseDiscardWithNoise(const Hand& hand, Rng& rng);

// Lays the longest meld of the hand again and again; returns how many were laid.
int layAllAvailableMelds(GameState& g);
// Adds hand cards to table melds until nothing more fits.
void tryExtendTableMelds(GameState& g);

}  // namespace kb
