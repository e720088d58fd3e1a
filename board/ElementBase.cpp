/*
 * Resolves an element's two optional links, with a fallback while either is unset.
 */
#include "board/ElementBase.h"

#include "board/BoardEnv.h"

eng::Vec2 ElementBase::GetPos(int cell) const {
    if (!posProvider.isBound()) return eng::Vec2(0, 0);
    return posProvider(cell);
}

const BoardEnv& ElementBase::env() const { return env_ ? *env_ : BoardEnv::defaults(); }
