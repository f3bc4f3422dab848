#pragma once
// The keys the game asks about, as "went down this frame". The backend
// (the window's events, or the script driver) presses a key; the press
// counts for the frame that follows and is cleared once that frame has run.
// Kept per engine.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/Engine.h"

namespace tw {

// The back key is the platform's Escape (a phone's back button). The
// navigation keys scroll a focused list.
enum class Key : std::uint8_t { Back, Up, Down, Left, Right, PageUp, PageDown, Home, End };

class Input {
public:
    static Input& Of(Engine& engine) { return engine.Slot<Input>(); }
    static Input& current() { return Of(Engine::Get()); }

    // --- what the game reads ---
    bool GetKeyDown(Key key) const { return down_.at(Index(key)) == Armed::ThisFrame; }
    bool BackPressed() const { return GetKeyDown(Key::Back); }

    // --- what a backend feeds, between frames ---
    // Down during the next frame (a press while a frame runs waits for the
    // one after it).
    void PressKey(Key key) { down_.at(Index(key)) = Armed::NextFrame; }
    // Called by the engine's Input phase: last frame's presses expire and
    // the pending ones become this frame's.
    void BeginFrame() {
        for (auto& k : down_) k = k == Armed::NextFrame ? Armed::ThisFrame : Armed::None;
    }

private:
    enum class Armed : std::uint8_t { None, NextFrame, ThisFrame };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    std::array<Armed, 9> down_{};
};

}  // namespace tw
