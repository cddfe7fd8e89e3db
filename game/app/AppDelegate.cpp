#include "game/app/AppDelegate.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "game/app/PreloadScreen.h"
#include "game/app/SpaceDirector.h"

void AppDelegate::initGLContextAttrs() {
    engine::Application::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // The runner has made the view already and set its design resolution to the
    // frame (show-all); keep both as they are.
    if (director->getDesignResolutionSize().width <= 0) {
        const engine::Size frame = director->getFrameSize();
        director->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::ShowAll);
    }
    director->setAnimationInterval(1.0f / 60.0f);

    auto space = SpaceDirector::getInstance();
    engine::FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
    director->setContentScaleFactor(space->getContentScaleFactor());

    auto* scene = engine::Scene::create();
    scene->addChild(PreloadScreen::create());
    director->runWithScene(scene);
    scene->runAction(engine::Sequence::create({
        engine::DelayTime::create(kSplashSeconds),
        engine::CallFunc::create([this] { didFinishLaunchingSplashScreen(); }),
    }));
    return true;
}

void AppDelegate::didFinishLaunchingSplashScreen() {
    if (afterSplash_) afterSplash_();
}

void AppDelegate::applicationDidEnterBackground() {}
void AppDelegate::applicationWillEnterForeground() {}
