// The render backend interface and the draw list the director builds in frame step 5:
// textured quads and colour rectangles already transformed to design units (y up), and
// stencil begin/end pairs for clipping nodes. Backends (engine/headless, engine/gles)
// implement RenderBackend only. Depends on Geometry, Texture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Texture;
// How a quad's colour combines with what is below it.
enum class BlendMode : uint8_t { Normal, Additive };

struct DrawVertex {
    Vec2 pos;  // design units, y up
    Vec2 uv;   // texture coordinates 0..1, v down (row 0 of the pixels is v = 0)
};

struct DrawCommand {
    enum class Kind : uint8_t { Quad, ColorRect, StencilBegin, StencilEnd };
    Kind kind = Kind::Quad;
    BlendMode blend{};
    Texture* texture = nullptr;  // Quad only; alive for the frame (held by the nodes)
    Color4B color;               // tint and displayed opacity (alpha)
    DrawVertex v[4];             // bottom-left, bottom-right, top-right, top-left
    uint32_t stencil = 0;        // StencilBegin: index into DrawList::stencils()
};

// One clipping stencil: filled quads in design units, and whether drawing is kept inside
// (normal) or outside (inverted) them. Stencils nest: a begin/end pair inside another.
struct StencilShape {
    std::vector<std::array<Vec2, 4>> quads;
    bool inverted = false;
};

class DrawList {
public:
    void clear();
    // A quad of the texture region `uv` (0..1, v down) over `local` (node space, y up),
    // transformed by `toWorld`. `rotatedUV` = the region is stored turned 90° clockwise.
    void addQuad(Texture* texture, const AffineTransform& toWorld, const Rect& local, const Rect& uv,
                 bool rotatedUV, bool flipX, bool flipY, const Color4B& color, BlendMode blend);
    void addColorRect(const AffineTransform& toWorld, const Rect& local, const Color4B& color, BlendMode blend);
    void beginStencil(const AffineTransform& toWorld, const std::vector<Rect>& local, bool inverted);
    void endStencil();

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<StencilShape>& stencils() const { return stencils_; }
    size_t size() const { return commands_.size(); }

private:
    std::vector<DrawCommand> commands_;
    std::vector<StencilShape> stencils_;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Whether the director should build the draw list at all.
    virtual bool wantsDrawList() const { return true; }
    // Frame step 5, in order: begin, render (the whole list), end.
    virtual void beginFrame(const Size& designSize, int windowWidthPx, int windowHeightPx) {
        (void)designSize, (void)windowWidthPx, (void)windowHeightPx;
    }
    virtual void render(const DrawList& list) = 0;
    virtual void endFrame() {}
    // A texture is going away (its backend id, if any, can be freed).
    virtual void textureDestroyed(uint32_t backendId) { (void)backendId; }
    // The drawing context was lost: forget every backend id (textures are re-uploaded).
    virtual void contextLost() {}
};

// The backend the director renders with (owned by the director; never null while it lives).
RenderBackend* activeRenderBackend();

}  // namespace eng
