#pragma once
// Helpers for screen tests: drive a model with keys and read its view without styles.
#include <initializer_list>
#include <string>
#include <vector>

#include "tui/msg.h"

namespace kb::test {

// Sends each key in turn; returns the command of the last one.
Cmd Press(Model& m, std::initializer_list<const char*> keys);
Cmd Press(Model& m, const std::string& key);
// The view with every escape sequence removed.
std::string Plain(const Model& m);
// The plain view split into lines (without the empty piece after the last newline).
std::vector<std::string> PlainLines(const Model& m);
// True when the command (or one inside a batch) is an "after" posting a timer with this tag.
bool PostsTimer(const Cmd& c, const std::string& tag);
bool IsQuit(const Cmd& c);

}  // namespace kb::test
