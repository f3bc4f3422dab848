#pragma once
// Story and level selection: builds the story buttons once and handles the
// presses on story buttons and level rows. Registers only when no live
// instance exists and lives with its scene.
#include "platform/Object.h"

class GameStoryAndLevel final : public tw::Behaviour<GameStoryAndLevel> {
public:
    static GameStoryAndLevel* instance();
    static void Bind(tw::Operations<GameStoryAndLevel>& ops);

    void Awake() override;
    void Start() override { CreatGameStoryButton(); }

    void CreatGameStoryButton();
    // Without an index: the pressed button's name is the index.
    void StoryButtonClicked();
    void StoryButtonClicked(int index);
    void LevelButtonClicked();
    void LevelButtonClicked(int index);
};
