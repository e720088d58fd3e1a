// The engine's built-in test scene of the desktop game (`tiddok --test-scene`): sprites from a
// sheet made in code (tinted, faded, turned, scaled, anchored, flipped, additive), a batch of
// sprites of one texture, colour rectangles, a nested clipping node and an inverted board
// mask, two running actions. Needs no asset. Depends on the engine and AutoSceneSize.
#pragma once

namespace eng {
class Scene;
}

namespace desktop {

// Builds the scene for the director's current design size. The mouse moves a marker; the
// back key ends the game; "event_come_to_foreground" is logged.
eng::Scene* createTestScene();

}  // namespace desktop
