#pragma once
// A shine strip sweeping along its local x axis, again and again, with a
// random pause before each sweep and a random sweep duration.
#include "platform/Object.h"
#include "platform/Ref.h"

class Shine final : public tw::Behaviour<Shine> {
public:
    void Start() override { Animate(); }
    void Animate();

    tw::Ref<tw::GameObject> _shine;  // the moving strip
    float _offset = 0;               // end of each sweep; sweeps start at -_offset
    float _minSpeed = 1, _maxSpeed = 1;  // bounds of one sweep's duration, seconds
    float _minDelay = 0, _maxDelay = 0;  // bounds of the pause before a sweep, seconds
};
