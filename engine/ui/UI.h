// The whole UI kit in one include: widgets, panels, the UI layer, the layout reader and
// layout animations. Depends on the engine core.
#pragma once

#include "engine/ui/Bars.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutDesc.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
