// tiddok.html: the desktop game in a browser page. The page's canvas is the window (SDL2 on
// WebGL 1), the browser owns the frame loop (one DesktopLoop step per display frame), the
// address's query gives the desktop's options (UrlOptions), and the player's data lives in a
// folder mounted on the browser's IndexedDB, written back after every save and when the page
// is hidden or left. Messages for the player (a bad address, a save that could not be kept)
// go to the page's message line. Depends on the desktop front end and Emscripten.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/Options.h"
#include "app/desktop/UrlOptions.h"
#include "data/HPersistence.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/desktop/DesktopLoop.h"
#include "shell/AppShell.h"

namespace {

constexpr const char* kDataDir = "/data";      // mounted on IndexedDB
constexpr const char* kAssetDir = "/assets";   // the preloaded asset folder (tiddok.data)

desktop::Options g_options;
desktop::GameRun* g_run = nullptr;  // lives as long as the page

void showMessage(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    EM_ASM({ if (typeof tiddokMessage === 'function') tiddokMessage(UTF8ToString($0)); }, text.c_str());
}

// Writes the data folder back to IndexedDB; a failure is shown once, and IndexedDB keeps what
// it held before.
void syncSaves() {
    EM_ASM({
        if (Module.tiddokReadFailed) return;  // never write a fresh state over unread progress
        FS.syncfs(false, function(err) {
            if (err && !Module.tiddokSaveFailed) {
                Module.tiddokSaveFailed = true;
                if (typeof tiddokMessage === 'function')
                    tiddokMessage('Your progress could not be stored in this browser (' + err + '); ' +
                                  'the last progress stored is kept.');
            }
        });
    });
}

// A hidden tab stands still, as a minimised desktop window does, and its data is written back.
void setHidden(bool hidden) {
    if (hidden) {
        AppShell::didEnterBackground();
        if (HPersistence::hasInstance()) HPersistence::S().flushPending();
        syncSaves();
    } else {
        AppShell::willEnterForeground();
    }
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    setHidden(e->hidden != 0);
    return EM_FALSE;
}

void frame() {
    if (g_run->loop().step()) return;
    emscripten_cancel_main_loop();
    int status = g_run->loop().finish();
    if (g_options.stats) std::printf("%s\n", g_run->loop().stats().summary().c_str());
    if (HPersistence::hasInstance()) HPersistence::S().flushPending();
    syncSaves();
    // The run stays open: the canvas keeps its last frame for whoever looks at it.
    EM_ASM({ if (typeof tiddokFinished === 'function') tiddokFinished($0); }, status);
}

}  // namespace

// Called by the page once the data folder has been read from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void tiddok_web_start() {
    eng::Settings::S().setFlushObserver([](bool ok) {
        if (ok) syncSaves();
    });
    eng::TextureCache::S().setLoaderThreadEnabled(false);  // no threads in the page
    static desktop::GameRun run;
    g_run = &run;
    if (int status = run.open(g_options, "tiddok")) {
        showMessage("The game could not start (status " + std::to_string(status) + "): see the browser's console.");
        return;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    eng::DesktopLoopOptions lo;
    lo.frames = g_options.frames;
    lo.fixedDt = g_options.fixedDt;
    lo.screenshot = g_options.screenshot;
    lo.hostPaced = true;
    run.loop().begin(lo);
    emscripten_set_main_loop(frame, 0, 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tiddok_web_page_hidden() { setHidden(true); }

int main() {
    SDL_SetMainReady();
    char* query = emscripten_run_script_string("window.location.search");
    std::vector<std::string> words{"tiddok"};
    std::string error;
    if (desktop::urlQueryToArgs(query ? query : "", words, error)) {
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        switch (desktop::parseOptions(int(argv.size()), argv.data(), g_options, error)) {
            case desktop::ParseResult::Run:
                break;
            case desktop::ParseResult::Error:
                break;
            default:  // --help and --version have no address form
                error = "unknown address option";
                break;
        }
    }
    if (!error.empty()) {
        showMessage("tiddok: " + error);
        return 0;
    }
    g_options.dataDir = kDataDir;
    g_options.assetDir = kAssetDir;
    // The page's log goes to the browser's console, not into the stored data folder (where it
    // would be copied to IndexedDB with every save).
    g_options.verbose = true;
    // The data folder is read from IndexedDB before the game starts; a fresh profile has none.
    EM_ASM({
        FS.mkdir(UTF8ToString($0));
        FS.mount(IDBFS, {}, UTF8ToString($0));
        FS.syncfs(true, function(err) {
            if (err) {
                Module.tiddokReadFailed = true;
                if (typeof tiddokMessage === 'function')
                    tiddokMessage('Stored progress could not be read in this browser (' + err + '); ' +
                                  'playing without saving, so that it stays as it was.');
            }
            ccall('tiddok_web_start', null, [], []);
        });
    }, kDataDir);
    return 0;
}
