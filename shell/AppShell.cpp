#include "shell/AppShell.h"

#include <cstdlib>
#include <ctime>

#include "engine/Log.h"
#include "shell/Config.h"

// Audio, the frame loop and purchase crediting are wired in by the framework and purchases
// code; until then these entry points only record that they were reached.
void AppShell::onFocusChanged(bool hasFocus) { eng::log("window focus %s", hasFocus ? "gained" : "lost"); }

void AppShell::onQuit() { eng::log("quit requested"); }

void AppShell::onPurchaseResult(int result) { eng::log("purchase result %d", result); }

void AppShell::startLogic() {
    srand48(static_cast<long>(std::time(nullptr)));
    G::G_loadConfig();
    // The saved-state load and the request for scene 0 follow here, in that order, once the
    // persistence and the scene manager exist.
}
