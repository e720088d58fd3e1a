#include "scenes/ProcessContext.h"

#include <optional>

#include "data/G.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "framework/HScene.h"
#include "framework/HSceneManager.h"
#include "level/LevelGlobals.h"
#include "level/Random.h"
#include "shell/AppShell.h"
#include "shell/HJNI.h"

void ProcessContext::reset() {
    HScene::setStageObserver(nullptr);
    HSceneManager::setSceneFactory(nullptr);
    // The running scene and its nodes go first, then the singletons that held them.
    eng::Director::reset();
    AppShell::teardown();  // virtual screen, window stack, scene manager, store, UI caches
    AppShell::setLaunchSeed(std::nullopt);
    eng::Audio::end();
    eng::Settings::S().close();
    eng::FileUtils& files = eng::FileUtils::S();
    files.clearSearchPaths();
    files.setAssetRoot("");
    HJNI::setCallObserver(nullptr);
    HJNI::setLocalPayment(nullptr);
    HJNI::forgetPayConfig();
    G::G_resetPlayerState();
    G::G_resetLevelGlobals();
    G::G_random() = G::Random48();
    // Windows and nodes released by the teardown.
    eng::Director::reset();
    eng::AutoreleasePool::S().drain();
}
