// Scene, Layer and LayerColor. A Scene is the root of what the director shows; a Layer can
// take touches (registered while it runs) and the back key; a LayerColor fills its content
// size with a colour. Depends on Node, Touch.
#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

namespace eng {

// Content size = the design size; anchor (0.5, 0.5), ignored for position.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    ~Layer() override;

    // Registers a targeted receiver while the layer runs (onEnter/onExit).
    void setTouchEnabled(bool on);
    void setTouchPriority(int priority);
    void setSwallowsTouches(bool on);
    // Receives the back key while the layer runs.
    void setKeypadEnabled(bool on);

    void onEnter() override;
    void onExit() override;

    // Defaults: claim nothing; ignore keys.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    bool init() override;

protected:
    Layer();
    // Adds this layer to the touch dispatcher (override to register differently).
    virtual void registerWithTouchDispatcher();

    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;
};

class LayerColor : public Layer {
public:
    // Full design size when no size is given. The colour's alpha is the layer's opacity.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    void draw(DrawList& list, const AffineTransform& toWorld) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, float width, float height);
};

}  // namespace eng
