#pragma once
// The first scene's controller: after its wait it loads "Loading", and it
// starts the background music.
#include <string>

#include "platform/Object.h"

class Splash final : public tw::Behaviour<Splash> {
public:
    void Start() override;
    tw::Routine LoadScene(std::string sceneName);

    float waitForSecond = 2;
};
