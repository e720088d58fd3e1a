// The desktop game's run: the asset and data folders, the window with its GL ES renderer as
// the director's backend, SDL_mixer audio, input wired to the shell's entry points (focus,
// background, quit), the launch through the shell's renderer start (or the test scene), a
// level opened at once (--stage, --map), scripted input, the frame loop, the end-of-run
// report and an orderly teardown.
// Depends on engine/desktop, shell/AppShell, the scene manager, the level loader, InputScript.
#pragma once

#include <memory>

#include "app/desktop/KeyboardPlay.h"
#include "app/desktop/Options.h"
#include "engine/desktop/DesktopInput.h"
#include "engine/desktop/DesktopLoop.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/Settings.h"
#include "engine/gles/Letterbox.h"

namespace eng {
class GlRenderer;
class SdlMixerAudio;
}  // namespace eng

namespace desktop {

// Window events to the shell's entry points: focus to AppShell::onFocusChanged, minimising
// to the background and back, closing the window to AppShell::onQuit.
eng::DesktopInput::Handlers shellHandlers();

// The game set up in its window, ready for frames: what runGame runs, and what the desktop
// benchmarks step frame by frame themselves.
class GameRun {
public:
    GameRun() = default;
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Folders, window, renderer, audio, the launch (or the test scene) and the level of
    // --stage / --map. The data folder is claimed for the whole run (one game per folder).
    // 0 when ready; otherwise the exit status (1 no window, asset folder or stage map, or a
    // data folder another game is using; 2 a --map file that is not a map), with one line on
    // stderr.
    int open(const Options& options, const char* argv0);
    // Ends the game and frees everything while the drawing context still lives.
    void close();

    eng::DesktopWindow& window() { return window_; }
    eng::GlRenderer& renderer() { return *renderer_; }
    eng::DesktopInput& input() { return *input_; }
    eng::DesktopLoop& loop() { return *loop_; }
    // The SDL_mixer backend, or null with --mute.
    eng::SdlMixerAudio* mixer() { return mixer_; }
    const std::string& assetDir() const { return assetDir_; }
    // The file the game's log goes to ("" with --verbose: stderr).
    const std::string& logFile() const { return logFile_; }
    static constexpr const char* kLogFile = "tiddok.log";
    // The game's area inside the window (the whole window unless it letterboxes).
    const eng::ViewRect& view() const { return view_; }
    KeyboardPlay& keyboard() { return keyboard_; }
    // Lays the game's area out in the window's current size: the same design aspect, centred,
    // the bars in our own colour; touches go through the same transform.
    void layOut();

private:
    void setWindowIcon();
    bool open_ = false;
    std::string assetDir_;
    std::string logFile_;
    double aspect_ = eng::kWidestAspect;  // the game's height / width, fixed at the start
    eng::ViewRect view_;
    KeyboardPlay keyboard_;
    eng::DesktopWindow window_;
    eng::GlRenderer* renderer_ = nullptr;  // owned by the director
    eng::SdlMixerAudio* mixer_ = nullptr;  // owned by the audio front
    std::unique_ptr<eng::DesktopInput> input_;
    std::unique_ptr<eng::DesktopLoop> loop_;
    eng::FolderClaim dataClaim_;  // the data folder, held from open to close
};

// Exit status: 0 done, 1 the run failed (no window, no asset folder or stage map, a data
// folder in use by another game, screenshot
// not written, a script step that could not be done), 2 bad input (a --map file that is not
// a map, a script that cannot be read).
int runGame(const Options& options, const char* argv0);

}  // namespace desktop
