/*
 * Builds one scene from coloured rectangles, a logo and a label, then lets the engine's actions
 * animate it without any per-frame code here. At launch the bands, track, title and input
 * listeners are added to the scene before the director runs it. Sizes and positions are fractions
 * of the visible size, read once at launch. The background and foreground handlers pause and
 * resume the director and the audio as a pair.
 */
#include "hosts/desktop/DemoApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

#include <cstdio>

namespace desktop {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Vec2;

// A sprite with no picture: the texture rectangle gives it its size and the colour its look.
engine::Sprite* block(float width, float height, Color3B colour) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect(Rect(0, 0, width, height));
    sprite->setColor(colour);
    return sprite;
}

// `bottom` is the lower edge, measured up from the bottom of the parent, and the band starts at
// the parent's left edge.
engine::LayerColor* band(engine::Node* parent, Color4B colour, float bottom, float height, float width) {
    engine::LayerColor* layer = engine::LayerColor::create(colour, width, height);
    layer->setPosition(0, bottom);
    parent->addChild(layer);
    return layer;
}

void addTrack(engine::Node* scene, float w, float h) {
    const float trackBottom = 0.38f * h;
    const float trackHeight = 0.14f * h;
    band(scene, Color4B(213, 1, 1, 255), trackBottom, trackHeight, w);
    // The white line is centred on the track: it starts at 0.48 of the track's height and is 0.04
    // thick. With h = 1000 the track spans 380 to 520 and the line is centred on 450.
    band(scene, Color4B(255, 255, 255, 255), trackBottom + trackHeight * 0.48f, trackHeight * 0.04f, w);

    // Speed-up marks sliding past, as the track scrolls under a runner.
    const float spacing = w / 3;
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* mark = block(w * 0.08f, trackHeight * 0.3f, Color3B(255, 220, 0));
        mark->setPosition(w + i * spacing, trackBottom + trackHeight * 0.25f);
        auto* slide = engine::MoveBy::create(2.0f, Vec2{-4 * spacing, 0});
        // Takes no time and is equal and opposite to the slide, so the mark is back at its start
        // before the sequence repeats.
        auto* back = engine::MoveBy::create(0.0f, Vec2{4 * spacing, 0});
        mark->runAction(engine::RepeatForever::create(engine::Sequence::create(slide, back)));
        scene->addChild(mark);
    }

    engine::Sprite* runner = block(w * 0.06f, 0.12f * h, Color3B(20, 40, 160));
    // Anchored at the middle of its lower edge, so the position below is where the runner's feet
    // stand.
    runner->setAnchorPoint(Vec2{0.5f, 0});
    runner->setPosition(w * 0.3f, trackBottom + trackHeight * 0.55f);
    // No sideways movement, only a hop of 0.02 h every half second, so the runner stays in place
    // however long it repeats.
    runner->runAction(engine::RepeatForever::create(engine::JumpBy::create(0.5f, Vec2{0, 0}, 0.02f * h, 1)));
    scene->addChild(runner);
}

// The logo (when the assets are built) and a line saying what this is.
void addTitle(engine::Node* scene, float w, float h) {
    // Has to come before the logo is created, since its name is given relative to the search path.
    engine::FileUtils::getInstance().setSearchPaths({"HD"});
    engine::Sprite* logo = engine::Sprite::create("main_menu/logo.png");
    // A logo that could not be loaded is taken to have zero width. The test leaves it out of the
    // scene and also keeps the division below from dividing by zero.
    if (logo->getContentSize().width > 0) {
        // Scales to 0.6 of the screen's width whatever the picture's size: at w = 1000, a logo 400
        // wide gets a scale of 1.5.
        logo->setScale(0.6f * w / logo->getContentSize().width);
        logo->setPosition(w / 2, 0.82f * h);
        // The two factors multiply to 1, so the pulse returns to the scale set above instead of
        // growing with each repeat.
        logo->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleBy::create(0.8f, 1.05f), engine::ScaleBy::create(0.8f, 1 / 1.05f))));
        scene->addChild(logo);
    }
    engine::Label* note = engine::Label::createWithTTF("Engine demo: the game is not built yet",
                                                       "fonts/NotoSans-Regular.ttf", 0.04f * w);
    note->setTextColor(Color4B(255, 255, 255, 255));
    note->setAnchorPoint(Vec2{0.5f, 0.5f});
    note->setPosition(w / 2, 0.67f * h);
    scene->addChild(note);
}

void listenForInput(engine::Scene* scene, float size) {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // The closure holds `scene` as a plain pointer, so it must not run once the scene is gone; the
    // listener is registered against that same scene.
    touches->onTouchBegan = [scene, size](engine::Touch* touch, engine::Event*) {
        engine::Sprite* dot = block(size, size, Color3B(255, 255, 255));
        dot->setPosition(touch->getLocation());
        // RemoveSelf runs after the fade, so spent dots do not pile up in the scene.
        dot->runAction(engine::Sequence::create(engine::FadeOut::create(0.6f), engine::RemoveSelf::create()));
        // The order of 10 puts dots above the rest of the scene, which is added without one.
        scene->addChild(dot, 10);
        return true;
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) engine::Platform::requestQuit();
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
}

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    std::printf("Halvern Sports: the game itself is not built yet; showing the engine demo scene.\n");
    std::fflush(stdout);

    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60);
    const engine::Size size = director->getVisibleSize();
    const float w = size.width;
    const float h = size.height;

    engine::Scene* scene = engine::Scene::create();
    // The three bands meet without gaps: field from 0 to 0.52 h, stands to 0.62 h, sky to the top.
    // The track's upper edge, 0.38 h + 0.14 h, meets the field's.
    band(scene, Color4B(110, 190, 240, 255), 0.62f * h, 0.38f * h, w);  // sky
    band(scene, Color4B(90, 90, 110, 255), 0.52f * h, 0.10f * h, w);    // stands
    band(scene, Color4B(60, 170, 80, 255), 0, 0.52f * h, w);            // field
    addTrack(scene, w, h);
    addTitle(scene, w, h);
    listenForInput(scene, 0.04f * w);
    director->runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    engine::AudioEngine::getInstance().pauseAllEffects();
}

// Undoes applicationDidEnterBackground in reverse, with the sound resumed before the animation
// starts.
void DemoApplication::applicationWillEnterForeground() {
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
    engine::AudioEngine::getInstance().resumeAllEffects();
    engine::Director::getInstance()->startAnimation();
}

}  // namespace desktop
