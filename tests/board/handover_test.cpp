// A gem handed over to a slot that still holds a stale drawing: the target must list only
// sprites that live (those of the stale drawing are freed with it).
#include <gtest/gtest.h>

#include "harness/BoardDriver.h"
#include "board/GemObject.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "level/LevelValues.h"

TEST(GemHandOver, TargetWithAStaleDrawingListsOnlyTheSpritesItReceives) {
    eng::setLogToStderr(false);
    BoardDriver driver;  // a clean engine
    eng::RefPtr<eng::Layer> gems(eng::Layer::create());
    eng::RefPtr<eng::Layer> effects(eng::Layer::create());
    eng::RefPtr<GemObject> from(GemObject::create()), to(GemObject::create());
    for (GemObject* g : {from.get(), to.get()}) {
        g->setGemLayer(gems.get());
        g->setEffectLayer(effects.get());
    }
    from->newGem(lv::makeGem(GEM_BEE, COLOR_2));
    to->newGem(lv::makeGem(GEM_BEE, COLOR_3));  // left behind, as an out-of-range map can leave it
    ASSERT_FALSE(to->sprites.empty());
    const auto handed = from->sprites;

    from->toGemObject(to.get());
    eng::AutoreleasePool::S().drain();

    EXPECT_EQ(to->sprites, handed);
    for (const auto& s : to->sprites) EXPECT_EQ(s->getParent(), to->node.get());
    to->Bomb();  // a bee flies away: acts on every listed sprite
    driver.frames(3);
    eng::setLogToStderr(true);
}
