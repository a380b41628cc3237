#pragma once
// The rules document of each game, in the current language (one file per game in rules/).
#include <string>

namespace kb {

std::string veskRules();
std::string durakRules();
std::string blackjackRules();
std::string oneOhOneRules();
std::string thousandRules();
std::string klondikeRules();
std::string checkersRules();
std::string chessRules();
std::string corpseStarchRules();
std::string goRules();
std::string minesweeperRules();
std::string wayfarerRules();

// The Russian text unless the language is English.
std::string pickLang(const char* ru, const char* en);

}  // namespace kb
