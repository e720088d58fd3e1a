// PlaceholderScene: what the ids of scenes still to be built open (3 stage map, 4 level):
// a plain screen that names the scene it stands for. The back key returns to the title
// menu, so a player is never stuck on it. Depends on HScene.
#pragma once

#include "engine/Touch.h"
#include "framework/HScene.h"

class PlaceholderScene : public HScene, public eng::KeypadDelegate {
public:
    // `standsFor`: the scene id it takes the place of.
    static PlaceholderScene* create(M_SCENE standsFor);

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    const char* getSceneClassName() const override { return "PlaceholderScene"; }
    M_SCENE standsFor() const { return m_standsFor; }

protected:
    explicit PlaceholderScene(M_SCENE standsFor) : m_standsFor(standsFor) {}

private:
    M_SCENE m_standsFor;
    bool m_leaving = false;
};
