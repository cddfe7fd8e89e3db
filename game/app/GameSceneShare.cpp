// The game scene's share: a picture of the game as it stands, dressed by the share
// layer for the kind of share, drawn off screen, saved as "snapshot.png" in the
// writable folder and handed to the host's share sheet with a message. No input
// reaches the game from the press until the host reports the sheet closed.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderTexture.h"
#include "game/app/GameLinks.h"
#include "game/app/GameScene.h"
#include "game/athlete/Player.h"
#include "game/checkpoints/CheckPoints.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/core/PlatformManager.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/GoldRushGameOver.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ResultsLayer.h"
#include "game/screens/ShareLayer.h"
#include "game/sound/SoundDirector.h"

namespace {
constexpr int kShareLayerZ = 999;
constexpr int kNewItemBackgroundZ = 2;
constexpr const char* kSnapshotFile = "snapshot.png";
const engine::Color3B kNewItemBackground{16, 163, 255};
const engine::Color3B kNewItemBorder{12, 58, 128};

// This switches the whole event dispatcher, not just the share buttons, so each way out of a share
// must end in a call with true or the game stays deaf to input.
void setInputOn(bool on) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(on); }

// What the picture hides for the moment it is drawn, shown again afterwards.
class HiddenForPicture {
public:
    // Only nodes that are visible now are recorded, so showAgain() never reveals something that
    // was hidden before the picture. Null is accepted, which lets callers pass screens that may
    // not exist.
    void hide(engine::Node* node) {
        if (!node || !node->isVisible()) return;
        node->setVisible(false);
        hidden_.emplace_back(node);
    }
    void showAgain() {
        for (const engine::RefPtr<engine::Node>& node : hidden_) node->setVisible(true);
        hidden_.clear();
    }

private:
    // The references keep the nodes alive until they are shown again.
    std::vector<engine::RefPtr<engine::Node>> hidden_;
};

// The running scene drawn into a picture of the screen's pixel size, on transparent.
engine::RenderTexture* drawScreen() {
    engine::Director* director = engine::Director::getInstance();
    // The scene is laid out in points but the texture is sized in pixels, and the world rectangle
    // ties the two together. With 640 by 960 points on a viewport of 1280 by 1920 pixels, the
    // texture is 1280 by 1920 and each point covers two pixels each way.
    const engine::Size points = director->getVisibleSize();
    const engine::Size pixels = director->getViewportInPixels().size;
    engine::RenderTexture* picture = engine::RenderTexture::create(static_cast<int>(std::lround(pixels.width)),
                                                                   static_cast<int>(std::lround(pixels.height)));
    if (!picture) return nullptr;
    picture->setWorldRect({0, 0, points.width, points.height});
    picture->clear({0, 0, 0, 0});
    picture->render(director->getRunningScene());
    return picture;
}
}  // namespace

void GameScene::didSelect_share_newitem() {
    share(SHARE_NEW_ITEM);
    SoundDirector::getInstance()->playSound(SOUND_SHARE);
}

void GameScene::didSelect_share_gamover() {
    share(SHARE_GAME_OVER);
    SoundDirector::getInstance()->playSound(SOUND_SHARE);
}

void GameScene::didSelect_share_mainmenu() {
    share(SHARE_MAIN_MENU);
    SoundDirector::getInstance()->playSound(SOUND_SHARE);
}

void GameScene::didSelect_share_results() {
    share(SHARE_RESULTS);
    SoundDirector::getInstance()->playSound(SOUND_SHARE);
}

void GameScene::didSelect_share_gameover_goldrush() {
    // Without a gold rush result screen the plain gold rush type is used.
    const bool perfect = goldRushGameOver_ && goldRushGameOver_->getPerfect();
    share(perfect ? SHARE_GOLD_RUSH_PERFECT : SHARE_GOLD_RUSH);
}

void GameScene::share(share_type type) {
    // The flag covers the time from the press to the drawn picture, so a second call during the
    // flash starts no second picture.
    if (shareComposing_) return;
    shareComposing_ = true;
    setInputOn(false);
    // Set before the flash starts, so it is in place by the time the sheet opens. The reported
    // value is ignored: input returns whether or not the player shared. The callback captures
    // nothing, so it does not need this scene to be alive.
    PlatformManager::setShareDidFinishCallBack([](bool) { setInputOn(true); });
    // The picture is composed when flashScreen() calls back, not within this method, so the type
    // is captured by value.
    SpaceDirector::getInstance()->flashScreen([this, type] { composeSharePicture(type); });
}

// Dresses the live scene, draws it off screen and undoes the changes, all within one call, so the
// dressed scene is not shown as a normal frame. A change added for the picture must be undone
// between drawScreen() and the save.
void GameScene::composeSharePicture(share_type type) {
    const std::string message = share_message::text(type, Game::getRandomGameHashTag(), game_links::kStorePage,
                                                    Game::getInstance()->getGoldRushCoins());
    analytics_events::send("SHARE", "BUTTON_PRESS", share_message::analyticsLabel(type));

    ShareLayer* decoration = ShareLayer::create();
    addChild(decoration, kShareLayerZ);
    HiddenForPicture hidden;
    // Stays null except for a new item with its layer open, and that is how the clean-up below
    // knows whether there is a background to remove.
    engine::RefPtr<engine::Sprite> background;
    const float sceneHeight = getContentSize().height;
    Player* athlete = gameplayLayer_->player;

    switch (type) {
        case SHARE_NEW_ITEM:
        case SHARE_GAME_OVER:
        case SHARE_MAIN_MENU: {
            engine::Sprite* title = decoration->getTitleSprite();
            engine::Label* score = decoration->getscoreLabel();
            engine::Label* comment = decoration->getcommentLabel();
            decoration->getHashtagLabel();
            // The athlete is checked here because its triangle is asked from it; the menu case
            // below can pass the pointer unchecked, since hide() accepts null.
            if (type == SHARE_GAME_OVER && athlete) hidden.hide(athlete->getTriangle());
            if (type == SHARE_MAIN_MENU) {
                hidden.hide(athlete);
                decoration->getPlayer();
            }
            if (type == SHARE_NEW_ITEM) {
                if (newItemsLayer_) {
                    const engine::Size screen = getContentSize();
                    // A sprite without an image, given a rectangle of the scene's size, serves as
                    // a plain coloured sheet. The anchor at (0, 0) makes it cover the layer from
                    // the lower left corner.
                    background = engine::Sprite::create();
                    background->setTextureRect({0, 0, screen.width, screen.height});
                    background->setColor(kNewItemBackground);
                    background->setAnchorPoint({0, 0});
                    newItemsLayer_->addChild(background.get(), kNewItemBackgroundZ);
                }
                comment->setString("LOOK WHAT I'VE GOT!");
                // Centred under the title at a quarter of the height: in a scene 1920 high the
                // comment stands at 480.
                comment->setPosition(title->getPositionX(), 0.25f * sceneHeight);
                score->setVisible(false);
            }
            break;
        }
        case SHARE_RESULTS:
            decoration->getHashtagLabel();
            if (resultsLayer_) {
                hidden.hide(resultsLayer_->getShareButton());
                hidden.hide(resultsLayer_->getLeaderboardsButton());
                hidden.hide(resultsLayer_->getBackButton());
            }
            break;
        case SHARE_GOLD_RUSH:
        case SHARE_GOLD_RUSH_PERFECT: {
            decoration->getHashtagLabel();
            engine::Sprite* title = decoration->getTitleSprite();
            engine::Label* comment = decoration->getcommentLabel();
            // A checkpoint index of 3 reads "CHECKPOINT 3" with "REACHED!" on the line below.
            comment->setString("CHECKPOINT " + std::to_string(CheckPoints::get_checkpoint_index()) + "\nREACHED!");
            applyInk(comment, inkOnGround());  // white, with a border over the pale gold ground
            comment->setPosition(title->getPositionX(), 0.25f * sceneHeight);
            break;
        }
    }

    // The gold rush result stands higher in the picture, clear of its bar.
    engine::Sprite* result = nullptr;
    engine::Vec2 resultPlace;
    if ((type == SHARE_GOLD_RUSH || type == SHARE_GOLD_RUSH_PERFECT) && goldRushGameOver_) {
        hidden.hide(goldRushGameOver_->getBottomButtons());
        result = goldRushGameOver_->getResultSprite();
        // Remembered before the move, because the sprite belongs to the live result screen and is
        // put back after the drawing. For the other types result stays null and nothing is moved.
        resultPlace = result->getPosition();
        result->setPosition(goldRushGameOver_->getResultSprite_share());
    }

    // The new item's picture lies on blue; the others on the scenery's ground.
    decoration->borderLabels(type == SHARE_NEW_ITEM ? kNewItemBorder : inkOnGround().outline);
    // Hidden for every type, on top of what the cases above have hidden. Those that do not exist
    // or are already invisible are passed over.
    hidden.hide(hudLayer_);
    hidden.hide(gameOver_);
    hidden.hide(mainMenu_);
    // The reference holds the picture through the clean-up and the save; it is null when the
    // texture could not be created.
    engine::RefPtr<engine::RenderTexture> picture(drawScreen());
    hidden.showAgain();
    decoration->removeFromParent();
    if (background) background->removeFromParent();
    if (result) result->setPosition(resultPlace);

    // From here on the switched-off input alone holds back another share, until the sheet is
    // reported closed or one of the failures below turns it on.
    shareComposing_ = false;
    // Without a saved picture or a share sheet no report of the sheet closing would come.
    if (!picture) {
        setInputOn(true);
        return;
    }
    // An empty path means nothing was saved, and the sheet is then not even tried. If the sheet
    // does not open, input returns at once; if it opens, input waits for the callback set in
    // share().
    picture->saveToFile(kSnapshotFile, [&message](engine::RenderTexture*, const std::string& path) {
        if (path.empty() || !PlatformManager::share(path, message)) setInputOn(true);
    });
}
