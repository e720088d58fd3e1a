// Building the board: the level's colours and caps, the board origin and cell positions,
// the copies of the map arrays, the drawing layers on the scene, the blocks, the starting
// gems and the clipping stencil. Depends on GameLogic_refresh and the engine's nodes.
#pragma once

#include "board/GameLogic_refresh.h"
#include "engine/ClippingNode.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

constexpr float CELL_SIZE = 71.0f;

// z-orders of the drawing layers on the scene.
enum BOARD_Z {
    Z_BACKGROUND = 0,
    Z_BOTTOM_BATCH = 2,
    Z_MID_BATCH = 3,
    Z_GEM_LAYER = 4,
    Z_TOP_BATCH = 5,
    Z_UI_LAYER = 6,
    Z_EFFECT_LAYER = 7,
    Z_EFFECT_CLIP = 10,
    Z_MASK_CLIP = 11,
    Z_POPUP_LAYER = 11,
    Z_MARK_LAYER = 12,
    Z_COMBO_LAYER = 20,
};

class GameLogic_init : public GameLogic_refresh {
public:
    ~GameLogic_init() override;

    // The scene the drawing layers go on (the running scene when none is set).
    void setScene(eng::Node* s);
    eng::Node* getScene() const { return scene.get(); }
    // Centre of cell pos on screen.
    eng::Vec2 GetBlockPos(int pos);

    int maxColor = 0;
    eng::Vec2 boardOrigin;             // centre of cell 0
    eng::Node* windowLayer = nullptr;  // the scene's window layer (owned by the scene)
    // The board's own drawing layers (on the scene, removed with the board); the rest are
    // protected below.
    eng::RefPtr<eng::SpriteBatchNode> bottomBatch;  // z 2
    eng::RefPtr<eng::SpriteBatchNode> midBatch;     // z 3
    eng::RefPtr<eng::Layer> gemLayer;               // z 4
    eng::RefPtr<eng::SpriteBatchNode> topBatch;     // z 5

protected:
    friend class BoardProbe;

    // Hook 11.
    int colorsInPlay() const override { return maxColor; }
    // Hook 6: queue an explosion (the special-explosion layer implements it).
    virtual void DoSpecialBomb(SPECIAL_BOMB_TYPE type, GEM_COLOR color, int pos, float delay) = 0;

    // Creates the drawing layers and adds them to the scene.
    void initLayers();
    // The goals, limits, score and caps from the board's settings.
    void LoadMap(int stage);
    void initBlockOffset();
    void initBlock();
    void initGem();
    void initClip();
    // Adds the square of cell pos to a clipping node's stencil.
    void clip(eng::ClippingNode* node, int pos);
    // Cells of the playing area: a bottom kind other than none or a spawner.
    bool isPlayingCell(int pos) const;

    int maxGoldCount = 0;
    int maxGemTimeCount = 0;
    int maxGemEggCount = 0;
    int maxTimeBombCount = 0;

    // The other drawing layers, and the scene they are on.
    eng::RefPtr<eng::Node> scene;
    eng::RefPtr<eng::Layer> uiLayer;                // z 6, the HUD
    eng::RefPtr<eng::Layer> effectLayer;            // z 7: explosions, bees, flying gems
    eng::RefPtr<eng::ClippingNode> effectClip;      // z 10: stencil = the board's cells
    eng::RefPtr<eng::SpriteBatchNode> specialEffectBatch;  // in effectClip: beams
    eng::RefPtr<eng::ClippingNode> maskClip;        // z 11, inverted: the tool mask
    eng::RefPtr<eng::Layer> popupLayer;             // z 11: score pop-ups
    eng::RefPtr<eng::Layer> markLayer;              // z 12: second interface layer
    eng::RefPtr<eng::Layer> comboLayer;             // z 20: combo labels

    GameLogic_init() = default;
};
