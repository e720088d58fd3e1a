// The part shared by a gem slot and a block: its value, its cell and the bound position
// provider that maps a cell to its screen point. The value is read with getValue and written
// only through the element's own setValue (a block keeps its cell facts with its value).
// Depends on engine geometry and BoundCall.
#pragma once

#include "engine/BoundCall.h"
#include "engine/Geometry.h"

class BoardEnv;

class ElementBase {
public:
    virtual ~ElementBase() = default;

    // The screen point of cell `pos` from the provider; (0, 0) with no provider bound.
    eng::Vec2 GetPos(int pos) const;
    // The screen point of this element's own cell.
    eng::Vec2 GetPos() const { return GetPos(pos); }

    // Gem value or block value; 0 = empty.
    int getValue() const { return value; }

    // What the element asks of the game (sounds, the visible area): its board's, handed by
    // the board; BoardEnv::defaults() while it has none.
    const BoardEnv& env() const;
    void setEnv(const BoardEnv* e) { env_ = e; }

    int pos = -1;   // cell index, -1 until the board is built
    eng::BoundCall<eng::Vec2(int)> posProvider;

protected:
    // The plain store under the elements' setValue.
    void storeValue(int v) { value = v; }

private:
    int value = 0;
    const BoardEnv* env_ = nullptr;
};
