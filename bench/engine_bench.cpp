// Engine stepping cost: 1,000 nodes each running three actions, one frame per iteration
// (with and without building the headless draw list); a log call with the log off.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"

using namespace eng;

namespace {

void setUpScene(int nodes, bool sprites) {
    Director::reset();
    setLogToStderr(false);
    Scene* scene = Scene::create();
    Director::S().runWithScene(scene);
    Texture* tex = Texture::create(4, 4, std::vector<uint8_t>(64, 255), "bench");
    for (int i = 0; i < nodes; ++i) {
        Node* n = sprites ? Sprite::createWithTexture(tex) : Node::create();
        n->setPosition(float(i % 40) * 16, float(i / 40) * 40);
        scene->addChild(n);
        n->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0))})));
        n->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
        n->runAction(Repeat::create(Sequence::create({FadeTo::create(0.3f, 80), DelayTime::create(0.1f),
                                                      FadeTo::create(0.3f, 255), CallFunc::create([] {})}),
                                    1000000));
    }
    Director::S().mainLoop(1.0f / 60);
}

void BM_EngineStep1000NodesThreeActions(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    setUpScene(1000, draw);
    static_cast<HeadlessBackend*>(Director::S().getRenderBackend())->setBuildDrawList(draw);
    for (auto _ : state) Director::S().mainLoop(1.0f / 60);
    state.SetLabel(draw ? "sprites, draw list built" : "nodes, no draw list");
    Director::reset();
}
BENCHMARK(BM_EngineStep1000NodesThreeActions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A log call with every output off (the game's log muted, no file, no sink), as the board
// makes them while a benchmark, the bot or a scenario runs without --log.
void BM_LogCallWhenOff(benchmark::State& state) {
    setLogToStderr(false);
    int i = 0;
    for (auto _ : state) {
        ++i;
        eng::log("hole rise: depth %d, %d s left", i, 60 - (i & 31));
    }
    setLogToStderr(true);
}
BENCHMARK(BM_LogCallWhenOff);

}  // namespace

