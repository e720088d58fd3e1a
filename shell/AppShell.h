// AppShell: the application object and the shell's entry points that the platform calls:
// renderer start (first start launches the game, a later one rebuilds the drawing state),
// the launch sequence, background and foreground, window focus, quit, the purchase result,
// and the teardown of the game's singletons. Depends on the engine director, audio and
// caches, and on the framework and data singletons it creates and destroys.
#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

class AppShell {
public:
    // The Java renderer (or the desktop window) has a drawing surface of width x height
    // pixels. First call: the window size is set and the launch sequence runs. Later calls
    // (the drawing context was lost): rebuildDrawingState() only; no game code runs.
    static void onRendererStart(int width, int height);

    // Where the app keeps the player's progress (its own files folder) and its assets, handed
    // over by the Java side before the first renderer start; an empty text leaves that one
    // as it is. At the first start, a store without a file opens "settings.json" in the
    // handed folder; without one, in the app's files folder as the platform names it
    // (/data/data/<package>/files) when that exists; else progress stays in memory (logged).
    static void setStoragePaths(const std::string& filesDir, const std::string& assetRoot);

    // The launch sequence, once (until teardown): frame interval 1/60 s, virtual screen
    // width 640, search paths "ccs", "game", "sounds", then startLogic. Returns true.
    static bool applicationDidFinishLaunching();
    // The logic half (no drawing surface needed), in this binding order: seed the random
    // generator, load the configuration, load the saved state, ask for scene 0. Without a
    // seed the current time in whole seconds is used.
    static void startLogic();
    static void startLogic(long seed);
    // A seed for the launch sequence's logic half (tools: repeatable runs); unset = time.
    static void setLaunchSeed(std::optional<long> seed);
    static bool hasLaunched();

    // The drawing context was recreated: the render backend forgets its state (the desktop
    // backend reloads its shader programs and primitives), every loaded texture is reloaded
    // and "event_come_to_foreground" is posted to all listeners.
    static void rebuildDrawingState();

    // Background: the frame loop stops; foreground: it starts again. Audio and saved data
    // are not touched.
    static void didEnterBackground();
    static void willEnterForeground();
    // Focus gained: music, then all effects, resume; focus lost: they pause. The player's
    // sound switches are not consulted.
    static void onFocusChanged(bool hasFocus);
    // The quit request (the desktop's window close and SIGTERM come here too): work handed
    // over by other threads (a purchase result) is applied, the pending save queue is
    // written, the frame loop stops and the app ends.
    static void onQuit();
    // Runs the work other threads handed to the frame-loop thread (eng::FrameThread) now, as
    // the start of a frame would; nothing on another thread.
    static void applyHandedOverWork();
    // The outcome of the purchase started last; 1 means paid. Logs "purchase result %d";
    // the credit is applied on the frame-loop thread (queued to the next frame when this is
    // called on another thread).
    static void onPurchaseResult(int result);
    // What a result credits: defined by the purchases (windows/Purchase.cpp) in the layer
    // above and resolved inside the one library, as the scene factory is.
    static void creditPurchaseResult(int result);

    // The application object goes away: work still handed over is applied (with no scene to
    // show on), then AutoSceneSize, HWindowsManager (its lists emptied,
    // the windows not closed), HSceneManager and HPersistence (its save queues dropped) are
    // deleted, their pointers reset, and the UI kit's caches purged.
    static void teardown();

    static constexpr double kFrameInterval = 1.0 / 60;
    static constexpr float kVirtualWidth = 640.0f;
    // The bars around the game's area in a window or surface of another shape: the night blue
    // of the HUD.
    static constexpr eng::Color4B kBarColor{26, 20, 46, 255};
};
