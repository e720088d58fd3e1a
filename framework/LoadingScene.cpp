/*
 * Stands between two scenes while the next one's pictures load. Load() fetches the target's
 * picture list, keeps the target alive and puts the loading scene on stage. onEnter() starts the
 * loads, OnLoadOver() counts them, and update() calls switchToTarget() once the count is full and
 * no save is being flushed. With an empty list onEnter() switches straight away.
 */
#include "framework/LoadingScene.h"

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/ui/LayoutReader.h"
#include "framework/AutoSceneSize.h"

LoadingScene* LoadingScene::create() { return createWith(new LoadingScene()); }

LoadingScene::~LoadingScene() {
    // Still set only if the target was never shown, as switchToTarget() nulls it.
    if (m_target) m_target->release();
}

void LoadingScene::Load(HScene* scene) {
    if (!scene) return;
    eng::Director& director = eng::Director::S();
    director.getTouchDispatcher()->removeAllDelegates();
    LoadingScene* loading = LoadingScene::create();
    if (!loading) return;
    // Fills the target's list, so it must run before getResourceList() is read.
    scene->loadResource();
    loading->setList(scene->getResourceList());
    // The factory's scene is autoreleased and would be gone when the pool drains, while loading
    // can take many frames.
    scene->retain();
    loading->m_target = scene;
    // Set first: as the first scene it enters at once, and may hand over to the target inside.
    const bool first = G::g_currentScene == nullptr;
    G::g_currentScene = loading;
    if (first)
        director.runWithScene(loading);
    else
        director.replaceScene(loading);
}

void LoadingScene::setList(const std::vector<std::string>& list) {
    m_list = list;
    m_loaded = 0;
    m_total = int(m_list.size());
    eng::log(" total %d", m_total);
}

void LoadingScene::OnLoadOver(eng::Texture* /*texture*/) {
    // Stops at the total and ignores completions arriving after the switch, when the count is -1.
    if (m_loaded >= 0 && m_loaded < m_total) m_loaded += 1;
    eng::log("Loading:%d/%d", m_loaded, m_total);
}

void LoadingScene::onEnter() {
    eng::Scene::onEnter();  // not HScene's: no window layer, no window stack
    notifyOnStage(this);
    unscheduleAllSelectors();
    if (m_list.empty()) {
        switchToTarget();
        return;
    }
    buildLoadingScreen();
    // Failed loads are counted as well, so a missing picture does not hold up the switch.
    for (const std::string& path : m_list) eng::TextureCache::S().addImageAsync(path, this, &LoadingScene::OnLoadOver);
    eng::log("endAddData");
    if (!G::g_has_first_saved) HPersistence::S().AsynchSaveToFile();
    scheduleUpdate();
}

void LoadingScene::buildLoadingScreen() {
    m_layoutLayer = eng::ui::UILayer::create();
    addChild(m_layoutLayer);
    eng::ui::Widget* root = eng::ui::loadLayout("Loading.json");
    if (root) m_layoutLayer->addWidget(root);
    eng::log("startLoadingAnim");
    AutoSceneSize& screen = AutoSceneSize::S();
    if (eng::ui::Widget* top = eng::ui::seekWidgetByName(root, "top")) top->setPosition(screen.centerX, screen.top);
    if (eng::ui::Widget* loading = eng::ui::seekWidgetByName(root, "loading")) {
        loading->setPosition(screen.center());
        if (eng::ui::Widget* a = eng::ui::seekWidgetByName(loading, "a"))
            a->runAction(eng::RepeatForever::create(eng::RotateBy::create(7.0f, -360.0f)));
    }
    eng::log("endLoadingAnim");
}

void LoadingScene::update(float dt) {
    // No HScene tick here: the loading scene has no windows.
    HPersistence::S().update(dt);
    if (m_loaded != m_total) return;
    // A save queued in onEnter() may outlast the pictures: at 3 of 3 loaded the switch still waits
    // for a later frame, with persistence ticked above each time.
    if (HPersistence::S().isFlushing()) return;
    // The total is never negative, so later ticks stop at the comparison above.
    m_loaded = -1;  // the switch happens once
    switchToTarget();
}

void LoadingScene::switchToTarget() {
    if (!m_target) return;
    HScene* target = m_target;
    // Cleared so the destructor does not release the target a second time; the reference itself is
    // given up last, once the director has its own.
    m_target = nullptr;
    eng::Director::S().replaceScene(target);  // the director holds it from here on
    G::g_currentScene = target;
    target->release();
}

void LoadingScene::onExit() {
    eng::Scene::onExit();
    m_list.clear();
    m_list.shrink_to_fit();
}
