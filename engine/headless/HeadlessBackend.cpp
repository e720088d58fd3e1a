/*
 * Computes draw-call and quad figures from a draw list in one pass each, without drawing; render()
 * stores them, replacing those of the call before.
 */
#include "engine/headless/HeadlessBackend.h"

namespace eng {

uint32_t HeadlessBackend::countDrawCalls(const DrawList& list) {
    uint32_t calls = 0;
    // The last command that can be joined, or null at the start and around stencil changes. Quads
    // with textures A, A, B, A make 3 calls, since only neighbours join.
    const DrawCommand* prev = nullptr;
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Quad:
                if (!prev || prev->kind != c.kind || prev->texture != c.texture || prev->blend != c.blend) ++calls;
                prev = &c;
                break;
            case DrawCommand::Kind::ColorRect:
                if (!prev || prev->kind != c.kind || prev->blend != c.blend) ++calls;
                prev = &c;
                break;
            case DrawCommand::Kind::StencilBegin:
                ++calls;  // the stencil shapes
                prev = nullptr;
                break;
            case DrawCommand::Kind::StencilEnd:
                prev = nullptr;  // a state change: no batching across it
                break;
        }
    }
    return calls;
}

void HeadlessBackend::render(const DrawList& list) {
    lastDrawCalls_ = countDrawCalls(list);
    uint32_t quads = 0;
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Quad) ++quads;
    lastQuads_ = quads;
}

}  // namespace eng
