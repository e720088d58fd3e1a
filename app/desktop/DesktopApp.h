// The desktop game's run: the asset and data folders, the window with its GL ES renderer as
// the director's backend, SDL_mixer audio, input wired to the shell's entry points (focus,
// background, quit), the launch through the shell's renderer start (or the test scene), a
// level opened at once (--stage, --map), the frame loop, and an orderly teardown.
// Depends on engine/desktop, shell/AppShell, the scene manager and the level loader.
#pragma once

#include "app/desktop/Options.h"
#include "engine/desktop/DesktopInput.h"

namespace desktop {

// Window events to the shell's entry points: focus to AppShell::onFocusChanged, minimising
// to the background and back, closing the window to AppShell::onQuit.
eng::DesktopInput::Handlers shellHandlers();

// Exit status: 0 done, 1 the run failed (no window, no asset folder or stage map, screenshot
// not written), 2 a --map file that is not a map.
int runGame(const Options& options, const char* argv0);

}  // namespace desktop
