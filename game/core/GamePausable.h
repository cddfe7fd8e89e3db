#pragma once
// What the application pauses when the game goes to the background: the game
// scene, found by its tag: the running scene itself or one of its children.
class GamePausable {
public:
    static constexpr int kGameSceneTag = 123;
    virtual ~GamePausable() = default;
    // Freezes the attempt; the game scene shows its pause menu when asked to.
    virtual void game_pause(bool withPauseLayer) = 0;
};
