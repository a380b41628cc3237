#pragma once
// What an engine's operations report as they change its state, for the game's log: each
// operation that changes something appends a small event value, and the screen takes them
// after each operation to turn them into lines.
#include <cstddef>
#include <utility>
#include <vector>

namespace kb {

template <typename Event>
struct EngineEvents {
    // Nobody may be taking them (a simulation): only the newest are kept.
    static constexpr size_t keep = 256;

    void push(Event e) {
        if (items_.size() >= keep) items_.erase(items_.begin());
        items_.push_back(std::move(e));
    }
    // The events since the last take, oldest first.
    std::vector<Event> take() { return std::exchange(items_, {}); }
    const std::vector<Event>& pending() const { return items_; }

    // Not part of the game's value: two states with equal fields are equal.
    bool operator==(const EngineEvents&) const { return true; }

private:
    std::vector<Event> items_;
};

}  // namespace kb
