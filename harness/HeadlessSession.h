// A headless run of the game for the command-line tools (the scenario runner, UI scripts):
// the engine set up over an asset folder and a data folder (a fresh temporary one unless
// given) with a fixed window, the texture loader's thread off and no draw list, and torn down
// again however the run ends. Touches for the run go through the engine's touch queue; the
// calls made towards the Java side are recorded for the dumps (JavaCallLog).
// Depends on the engine director, file lookup, settings and texture cache, and AppShell.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Settings.h"

class HeadlessSession {
public:
    HeadlessSession() = default;
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
    ~HeadlessSession() { close(); }

    // False with a one-line reason when no temporary data folder can be made, or when another
    // game is using the data folder (one game per folder: it is claimed until close).
    bool open(const std::string& assetDir, const std::string& dataDir, int windowW, int windowH,
              std::string& error);
    // Tears the game's singletons and the engine down; removes a temporary data folder.
    void close();
    const std::string& dataDir() const { return dataDir_; }

    // One frame of the director at dt.
    static void frame(float dt);
    // Down and up at a design point (origin bottom-left), queued for the next frame.
    static void queueTap(const eng::Vec2& design);
    static void queueTouch(char phase, const eng::Vec2& design);  // 'b' down, 'm' move, 'e' up

private:
    std::string dataDir_, tempDir_;
    eng::FolderClaim claim_;
    bool live_ = false;
};
