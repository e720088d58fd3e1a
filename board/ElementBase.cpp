/*
 * Forwards the cell unchecked: even the default -1 reaches a bound provider.
 */
#include "board/ElementBase.h"

eng::Vec2 ElementBase::GetPos(int cell) const {
    if (!posProvider.isBound()) return eng::Vec2(0, 0);
    return posProvider(cell);
}
