#pragma once
// The countdown relay on each offer screen: enabling it starts the
// countdown; the countdown's end events hand over to the controller.
#include "platform/Object.h"

class RemaninTimeEnd final : public tw::Behaviour<RemaninTimeEnd> {
public:
    static void Bind(tw::Operations<RemaninTimeEnd>& ops);

    void OnEnable() override;
    void RemaningTimeCompleteForLevelFail();
    void RemaningTimeCompleteFor2XReward();
    void StopAnimation();
};
