#pragma once
// Keeps a control on screen only while a rewarded video can be shown. The
// control is this object's children: the check itself must keep running
// while the control is hidden, so it sits on the holder.
#include "platform/Object.h"

class IsRewardedVideoAvailable final : public tw::Behaviour<IsRewardedVideoAvailable> {
public:
    void Update() override;
};
