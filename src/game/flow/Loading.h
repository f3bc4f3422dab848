#pragma once
// The "Loading" scene's controller: tips every second, a spinner and a
// breathing ring every frame, then after 3 seconds and its own wait the
// menu, or the training on a run that has not been through it.
#include <string>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class Loading final : public tw::Behaviour<Loading> {
public:
    void Start() override;
    void Update() override;

    tw::Routine JustWaitForSeconds();
    tw::Routine LoadScene(std::string sceneName);
    // One step of the ring's breathing; per frame, not per second.
    void changeSize();
    void UpdateGameTips();

    bool growing() const { return up; }

    float waitForSecond = 0;
    tw::Ref<tw::ui::RectTransform> rectComponent;  // the spinner
    tw::Ref<tw::ui::Image> imageComp;               // the ring
    float rotateSpeed = 200;   // degrees per second
    float openSpeed = 0.005f;  // fill per frame
    float closeSpeed = 0.01f;  // fill per frame
    tw::Ref<tw::ui::Text> Tips;

    static constexpr float kFixedWait = 3.0f;

private:
    bool up = false;
};
