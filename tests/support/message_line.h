#pragma once
// The message line of a game screen: an error as "! " and the text in the error style, any
// other message as the text in the info style.
#include <gtest/gtest.h>

#include <string>

#include "core/game_screen.h"
#include "core/styles.h"

namespace kb::test {

inline ::testing::AssertionResult ShowsMessage(const GameScreen& m, bool error) {
    if (m.message().empty()) return ::testing::AssertionFailure() << "no message";
    if (m.isError() != error)
        return ::testing::AssertionFailure() << "\"" << m.message() << "\" is " << (m.isError() ? "an error" : "information");
    const std::string want = error ? errorStyle.Render("! " + m.message()) : infoStyle.Render(m.message());
    const std::string other = error ? infoStyle.Render(m.message()) : errorStyle.Render("! " + m.message());
    if (want == other) return ::testing::AssertionFailure() << "the two styles look alike";
    const std::string view = m.View();
    if (view.find(want) == std::string::npos)
        return ::testing::AssertionFailure() << "the view lacks \"" << want << "\":\n" << view;
    if (view.find(other) != std::string::npos)
        return ::testing::AssertionFailure() << "the view shows the message in the other style";
    return ::testing::AssertionSuccess();
}

}  // namespace kb::test
