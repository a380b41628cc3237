#pragma once
// Helpers for screen tests: drive a model with keys and read its view without styles.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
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

// Runs of spaces as one space.
std::string CollapseSpaces(std::string_view text);
// A plain view's rows joined by single spaces, runs of spaces collapsed: a line reads the same
// here whether the screen shows it whole or wrapped onto the rows after it.
std::string Flowing(const std::string& plain);
// Columns of the widest row of a plain view.
int WidestRow(const std::string& plain);
// The whole of `line` (spaces collapsed) is on screen and no row is wider than `width`.
::testing::AssertionResult ShowsWholeLine(const Model& m, std::string_view line, int width);

}  // namespace kb::test
