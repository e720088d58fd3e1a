// The one reset of the tests: a fixture part that puts the whole process back to its start
// (ProcessContext::reset: engine, framework and shell singletons, the store, the player state,
// the level globals, the random source) when it is made and again when
// it goes. Make it a fixture's first base or member so that what the fixture builds afterwards
// (a board driver, a running scene) starts from a clean process.
#pragma once

#include "scenes/ProcessContext.h"

namespace testsupport {

struct FreshProcess {
    FreshProcess() { ProcessContext::reset(); }
    ~FreshProcess() { ProcessContext::reset(); }
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;
};

}  // namespace testsupport
