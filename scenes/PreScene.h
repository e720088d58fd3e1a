// PreScene: the platform-logo screen, the first scene. It shows the logo on a plain panel
// for two seconds, then asks once for the title menu. Depends on HScene, AutoSceneSize, UI kit.
#pragma once

#include "framework/HScene.h"

class PreScene : public HScene {
public:
    static PreScene* create();

    void onEnter() override;
    // The HScene tick, then the display time runs down; on the first frame it is below zero
    // the title menu is asked for, once.
    void update(float dt) override;

    const char* getSceneClassName() const override { return "PreScene"; }
    float getRemainingTime() const { return m_remaining; }

    static constexpr float kDisplaySeconds = 2.0f;

protected:
    PreScene() = default;

private:
    float m_remaining = kDisplaySeconds;
    bool m_asked = false;
};
