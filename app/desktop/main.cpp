// tiddok: the desktop game. Parses the command line (bad options: one line on stderr, exit
// status 2) and runs the game in a window.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/Options.h"
#include "engine/TextFormat.h"

int main(int argc, char** argv) {
    // A file size limit makes a save fail (EFBIG), which the game logs and survives, never a
    // kill in the middle of a write.
    std::signal(SIGXFSZ, SIG_IGN);
    SDL_SetMainReady();
    desktop::Options options;
    std::string error;
    switch (desktop::parseOptions(argc, argv, options, error)) {
        case desktop::ParseResult::Help:
            std::fputs(desktop::helpText().c_str(), stdout);
            return 0;
        case desktop::ParseResult::Version:
            std::printf("tiddok %s\n", TIDDOK_VERSION);
            return 0;
        case desktop::ParseResult::Error:
            std::fprintf(stderr, "tiddok: %s (see tiddok --help)\n", eng::printableText(error).c_str());
            return 2;
        case desktop::ParseResult::Run:
            break;
    }
    return desktop::runGame(options, argv[0]);
}
