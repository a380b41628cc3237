#pragma once
// Messages and commands: the values that travel between the run time and a model.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb {

struct Msg {
    enum class Kind { Key, Size, Timer };
    Kind kind = Kind::Key;
    std::string key;   // key name for Kind::Key; tag for Kind::Timer
    int width = 0;     // Kind::Size
    int height = 0;    // Kind::Size
    int64_t id = 0;    // optional payload of a timer message

    static Msg Key(std::string name) { return Msg{Kind::Key, std::move(name), 0, 0, 0}; }
    static Msg Size(int w, int h) { return Msg{Kind::Size, {}, w, h, 0}; }
    static Msg Timer(std::string tag, int64_t id = 0) { return Msg{Kind::Timer, std::move(tag), 0, 0, id}; }

    bool isKey() const { return kind == Kind::Key; }
    bool isKey(std::string_view name) const { return kind == Kind::Key && key == name; }
    bool isSize() const { return kind == Kind::Size; }
    bool isTimer(std::string_view tag) const { return kind == Kind::Timer && key == tag; }
};

// A command for the run time. Default-constructed means "none".
struct Cmd {
    enum class Kind { None, Quit, After, Batch };
    Kind kind = Kind::None;
    std::chrono::milliseconds delay{0};
    std::shared_ptr<Msg> post;   // Kind::After
    std::vector<Cmd> batch;      // Kind::Batch

    static Cmd None() { return {}; }
    static Cmd Quit() { Cmd c; c.kind = Kind::Quit; return c; }
    static Cmd After(std::chrono::milliseconds d, Msg m) {
        Cmd c; c.kind = Kind::After; c.delay = d; c.post = std::make_shared<Msg>(std::move(m)); return c;
    }
    static Cmd Batch(std::vector<Cmd> cmds) { Cmd c; c.kind = Kind::Batch; c.batch = std::move(cmds); return c; }

    bool isNone() const { return kind == Kind::None; }
    bool isQuit() const { return kind == Kind::Quit; }
};

// The model the run time drives.
class Model {
public:
    virtual ~Model() = default;
    virtual Cmd Init() = 0;
    virtual Cmd Update(const Msg& msg) = 0;
    virtual std::string View() const = 0;
    // The program is about to end on SIGTERM or SIGHUP, or because the terminal went away:
    // the last chance to keep what would be lost. Called on the loop, before the terminal is
    // restored; no more messages follow.
    virtual void Terminating() {}
};

}  // namespace kb
