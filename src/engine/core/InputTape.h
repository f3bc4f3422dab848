#pragma once
// Where a recorded game hears its input: each call into the input the
// logic consumes (keys, buttons, pointer and finger events, sticks, focus)
// announces itself as one line while a recording runs. Only the outermost
// call is written (a finger routed to the pointer is one event), and only
// between steps or in a step's input hooks: what the game itself feeds
// during its update is made again on replay.
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <functional>
#include <string>

#include "platform/Engine.h"

namespace tw {

// Floats written so they read back to the same bits.
inline std::string TapeNum(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
inline std::string TapeHex(std::string_view bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out.empty() ? "-" : out;
}

class InputTape {
public:
    // The step that will consume the call, and its line.
    using Sink = std::function<void(std::int64_t step, const std::string& line)>;

    static InputTape& Of(Engine& engine) { return engine.Slot<InputTape>(); }
    void SetSink(Sink sink) { sink_ = std::move(sink); }

    // The backend's events being polled: the input hooks' other calls are
    // the game's own.
    class Polling {
    public:
        explicit Polling(Engine& engine) : tape_(Of(engine)) { tape_.polling_ = true; }
        ~Polling() { tape_.polling_ = false; }
        Polling(const Polling&) = delete;
        Polling& operator=(const Polling&) = delete;

    private:
        InputTape& tape_;
    };

    class Entry {
    public:
        template <class Line>
        Entry(Engine& engine, Line&& line) : tape_(Of(engine)) {
            if (tape_.sink_ && tape_.depth_ == 0) {
                const StepPart part = engine.stepPart();
                if (part == StepPart::Between || (part == StepPart::Input && tape_.polling_)) {
                    tape_.sink_(engine.frameCount() + (part == StepPart::Between ? 1 : 0), line());
                }
            }
            ++tape_.depth_;
        }
        ~Entry() { --tape_.depth_; }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        InputTape& tape_;
    };

private:
    Sink sink_;
    int depth_ = 0;
    bool polling_ = false;
};

}  // namespace tw
