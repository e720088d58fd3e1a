// tiddok-cli boot: starts the game headless (launch sequence, logic half with an optional
// seed) and runs the frame loop for S seconds at 1/60 s, in a fresh temporary data folder
// unless --data-dir is given. The game's log goes to stderr; stdout gets one line for every
// scene that comes on stage: "scene <id> <class> frame <n>" ("scene loading LoadingScene ...").
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/cli/Command.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "framework/HScene.h"
#include "shell/AppShell.h"

namespace {
namespace fs = std::filesystem;

const char* kUsage = "usage: tiddok-cli boot [--seconds S] [--seed N] [--data-dir DIR] [--assets DIR] [--window WxH]";
constexpr double kMaxSeconds = 24 * 3600;
constexpr float kFrameTime = 1.0f / 60;

bool parseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
    out = v;
    return true;
}

bool parseSeed(const std::string& text, long& out) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}


// The number of the frame a scene comes on stage in: the frame running now, or the first
// frame when the launch puts the loading scene on stage before any frame ran.
unsigned long long stageFrame() {
    const eng::Director& d = eng::Director::S();
    return d.isInFrame() ? d.getTotalFrames() : d.getTotalFrames() + 1;
}

void printOnStage(HScene* scene) {
    if (scene->isLoadingScene())
        std::printf("scene loading %s frame %llu\n", scene->getSceneClassName(), stageFrame());
    else
        std::printf("scene %d %s frame %llu\n", int(scene->getSceneId()), scene->getSceneClassName(), stageFrame());
    std::fflush(stdout);
}

int run(const cli::Invocation& inv) {
    double seconds = 3;
    std::optional<long> seed;
    for (size_t i = 0; i < inv.args.size(); ++i) {
        const std::string& a = inv.args[i];
        if (a == "--seconds" || a == "--seed") {
            if (i + 1 >= inv.args.size()) return cli::fail(a + " needs a value\n" + kUsage);
            const std::string& v = inv.args[++i];
            if (a == "--seconds") {
                if (!parseSeconds(v, seconds))
                    return cli::fail("--seconds takes a number from 0 to 86400, not '" + v + "'");
            } else {
                long n = 0;
                if (!parseSeed(v, n)) return cli::fail("--seed takes a whole number, not '" + v + "'");
                seed = n;
            }
        } else {
            return cli::fail("boot: unexpected argument '" + a + "'\n" + kUsage);
        }
    }

    std::string assets = cli::resolveAssetDir(inv);
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) return cli::fail("no asset folder at " + assets + " (see --assets)");

    std::string dataDir = inv.common.dataDir;
    std::string tempDir;
    if (dataDir.empty()) {
        tempDir = eng::FileUtils::makeTempDir("tiddok-boot-");
        if (tempDir.empty()) return cli::fail("cannot make a temporary data folder");
        dataDir = tempDir;
    }

    // One game per data folder: a game already using it keeps it.
    eng::FolderClaim claim;
    std::string why;
    if (claim.claim(dataDir, eng::FolderClaim::Mode::Game, "tiddok-cli boot", eng::FolderClaim::kGameWaitMs, &why) ==
        eng::FolderClaim::Result::InUse) {
        if (!tempDir.empty()) fs::remove_all(tempDir, ec);
        return cli::fail("the data folder " + dataDir + " is in use by " + why + "; one game at a time can use it");
    }
    eng::FileUtils::S().setAssetRoot(assets);
    eng::Settings::S().open(dataDir);
    eng::TextureCache::S().setLoaderThreadEnabled(false);  // loads complete in a fixed order
    eng::Director& director = eng::Director::S();
    director.setWindowSizeInPixels(inv.common.windowW, inv.common.windowH);
    HScene::setStageObserver(printOnStage);

    AppShell::setLaunchSeed(seed);
    AppShell::applicationDidFinishLaunching();
    const long long frames = std::llround(seconds * 60);
    for (long long f = 0; f < frames && !director.isEnded(); ++f) director.mainLoop(kFrameTime);

    HScene::setStageObserver(nullptr);
    director.end();
    AppShell::teardown();
    eng::Settings::S().close();
    if (!tempDir.empty()) fs::remove_all(tempDir, ec);
    return cli::kExitOk;
}

const cli::CommandRegistrar registrar({"boot", "boot [--seconds S] [--seed N]",
                                       "start the game headless and run its frames, printing each scene", run});

}  // namespace
