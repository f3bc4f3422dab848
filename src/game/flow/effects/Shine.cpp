/*
 * Runs an endless chain of tweens: each finished sweep puts the strip back at -_offset and calls
 * Animate for the next, with a newly drawn duration and delay.
 */
#include "game/flow/effects/Shine.h"

#include "platform/Engine.h"
#include "platform/Tween.h"

void Shine::Animate() {
    tw::GameObject& strip = *_shine;  // a missing strip ends the step, logged
    tw::Random& rnd = engine().random();
    tw::tween::Move move;
    move.axis = tw::tween::Axis::X;
    move.to = _offset;
    move.duration = rnd.Range(_minSpeed, _maxSpeed);  // drawn before the delay
    move.delay = rnd.Range(_minDelay, _maxDelay);
    move.ease = tw::tween::Ease::Linear;
    // The callback can outlive the component or the strip, so it checks both before use.
    tw::Ref<Shine> self(this);
    move.onComplete = [self] {
        Shine* s = self.get();
        if (!s || !s->_shine) return;
        tw::Transform& t = s->_shine->transform();
        tw::Vec3 back = t.localPosition;
        back.x = -s->_offset;
        t.localPosition = back;
        s->Animate();
    };
    tw::tween::MoveLocal(strip, std::move(move));
}
