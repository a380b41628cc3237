#pragma once
#include <ostream>

namespace kb {

// The help text: banner, usage and every registered game's rules, unstyled, in the current language.
void printHelp(std::ostream& out);

}  // namespace kb
