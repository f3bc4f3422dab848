#pragma once
// The tween package's worker: one per tweened object, stepping its tweens
// on game time each frame.
#include <vector>

#include "platform/Tween.h"

namespace tw::tween {

class TweenRunner final : public Behaviour<TweenRunner> {
public:
    void Update() override;

    int Add(Move move);
    void Remove(int id);
    int count() const { return static_cast<int>(tweens_.size()); }

private:
    struct Running {
        int id = 0;
        Move move;
        float waited = 0;
        float elapsed = 0;
        bool started = false;
        float from = 0;
    };
    float Coordinate(Axis axis) const;
    void SetCoordinate(Axis axis, float value);

    std::vector<Running> tweens_;
    int nextId_ = 1;
};

}  // namespace tw::tween
