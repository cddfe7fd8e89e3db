#pragma once
// What the application pauses when the game goes to the background: the game
// scene's node, found among the running scene's children by its tag.
class GamePausable {
public:
    static constexpr int kGameSceneTag = 123;
    virtual ~GamePausable() = default;
    virtual void game_pause(bool paused) = 0;
};
