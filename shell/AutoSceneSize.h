// The virtual screen lives in the framework, below both the framework's windows and the
// shell's launch sequence; this name stays for the scenes, windows and tools that use it.
#pragma once

#include "framework/AutoSceneSize.h"
