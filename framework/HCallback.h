// HCallback<Args...>: the framework's name for a call-back pair returning nothing, the form
// of the scene change hook and the windows' callbacks. It is eng::BoundCall<void(Args...)>,
// with BoundCall's retention rule: the target is not retained.
#pragma once

#include "engine/BoundCall.h"

template <class... Args>
using HCallback = eng::BoundCall<void(Args...)>;
