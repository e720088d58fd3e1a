// A private X server (Xvfb, 1280 x 1024 x 24) for the desktop tests and the binaries they
// start: it picks a free display number itself (-displayfd), so parallel test processes
// never share one, and ends with the test process. TIDDOK_TEST_DISPLAY=:N uses a running
// server instead. SDL's dummy audio driver is the default for these tests, and the binaries
// they start get the desktop leak suppressions unless LSAN_OPTIONS says otherwise. Mesa's
// software rasteriser draws with two threads (LP_NUM_THREADS) unless told otherwise.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The binaries these tests start load the same drivers as the tests themselves.
        setenv("LSAN_OPTIONS", "suppressions=" TIDDOK_TEST_DIR "/app/desktop/lsan_desktop.supp", 0);
        // Otherwise the rasteriser starts a thread per core in every game these tests run
        // (about 30 threads each, on top of the parallel tests). Two leave about six in all,
        // draw a test's window fast enough, and the pictures do not depend on the count.
        setenv("LP_NUM_THREADS", "2", 0);
        const char* given = std::getenv("TIDDOK_TEST_DISPLAY");
        if (given && *given) {
            setenv("DISPLAY", given, 1);
            return;
        }
        std::string error;
        if (!start(error)) {
            std::fprintf(stderr, "desktop tests: %s\n", error.c_str());
            std::abort();  // every desktop test needs the display
        }
    }

    void TearDown() override {
        if (pid_ <= 0) return;
        // A loaded machine can leave Xvfb busy past a polite stop: ask, wait up to 5 s, then
        // end it, so that the suite never hangs on the server it started.
        kill(pid_, SIGTERM);
        int status = 0;
        bool gone = false;
        for (int i = 0; i < 100 && !gone; ++i) {
            pid_t r = waitpid(pid_, &status, WNOHANG);
            gone = r == pid_ || (r < 0 && errno != EINTR);
            if (!gone) usleep(50 * 1000);
        }
        if (!gone) {
            kill(pid_, SIGKILL);
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

private:
    bool start(std::string& error) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe for Xvfb";
            return false;
        }
        pid_ = fork();
        if (pid_ < 0) {
            error = "cannot fork for Xvfb";
            return false;
        }
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the tests
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        for (;;) {
            if (poll(&p, 1, 30000) <= 0) break;
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb did not start (scripts/setup.sh installs the xvfb package)";
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    pid_t pid_ = -1;
};

[[maybe_unused]] ::testing::Environment* const g_xvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace
