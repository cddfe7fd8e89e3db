#pragma once
// The decoration laid over the game while the share picture is taken: the logo,
// "TRY TO BEAT MY SCORE!", the best score, the hashtag and, for some pictures, the
// athlete in a throwing pose. Each part is made on its first request, so a picture
// holds only the parts it asks for; the player never sees the layer on its own.
#include "engine/core/Layer.h"
#include "engine/core/Vec2.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/athlete/Player.h"

class ShareLayer : public engine::Layer {
public:
    static ShareLayer* create();
    bool init() override;

    engine::Sprite* getFrame() const { return frame_; }
    engine::Sprite* getTitleSprite();
    engine::Label* getcommentLabel();
    engine::Label* getHashtagLabel();
    // Borders the score, comment and hashtag made so far, keeping their colours: bare,
    // they faded into a bright ground behind them.
    void borderLabels(engine::Color3B border);
    engine::Label* getscoreLabel();
    Player* getPlayer();

    float get_track_pos_y() const;
    engine::Vec2 get_player_pos_default() const;

    ShareLayer() = default;

private:
    // A centred label in the share picture's font, in the frame.
    engine::Label* frameLabel(const char* text, float fontSize);

    engine::Sprite* frame_ = nullptr;  // children of the layer or the frame
    engine::Sprite* title_ = nullptr;
    engine::Label* comment_ = nullptr;
    engine::Label* hashtag_ = nullptr;
    engine::Label* score_ = nullptr;
    Player* player_ = nullptr;
};
