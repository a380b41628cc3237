#pragma once
// The rules document of this game, in the current language.
#include <string>

namespace kb {

std::string durakRules();

}  // namespace kb
