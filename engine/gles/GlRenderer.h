// The GL ES 2 render backend: draws the director's draw list with OpenGL ES 2.0 calls only
// (buffer objects, 16-bit indices, GLSL ES 1.00, clamped non-mipmapped textures), so the same
// code serves the desktop, phones and WebGL 1. Needs a current GL ES 2 context, which its
// owner makes (the desktop's DesktopWindow, the phone's GL surface); no window system here.
// Depends on engine/Render, Texture, Image.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Render.h"
#include "engine/gles/Letterbox.h"

namespace eng {

class Texture;

class GlRenderer : public RenderBackend {
public:
    // Sets nothing up yet: programs, buffers and textures are made at the first frame.
    GlRenderer() = default;
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    const char* name() const override { return "gles2"; }
    void beginFrame(const Size& designSize, int windowWidthPx, int windowHeightPx) override;
    void render(const DrawList& list) override;
    void endFrame() override;
    void textureDestroyed(uint32_t backendId) override;
    // Forgets the cached state and every texture upload, then makes the shader program and
    // the buffers again in the current context. Objects of a context that is still alive are
    // deleted first; after contextGone() there is nothing to delete.
    void contextLost() override;

    // The context these objects lived in was destroyed and another one is current: every GL
    // name is forgotten without a GL call (they went with the old context).
    void contextGone();

    // Still frames. When on, a frame that would draw what the last drawn frame drew (the same
    // draw list, every texture with the same content, the same sizes and colours) is not drawn
    // at all: framesRendered() does not count it, so the owner does not swap either, and the
    // window keeps showing the last frame. Only for an owner that swaps when something was
    // drawn (the desktop loop); off by default.
    void setSkipStillFrames(bool on) {
        skipStill_ = on;
        drawnValid_ = false;
    }
    // The next frame is drawn whatever it holds (the window lost what it showed).
    void invalidate() { drawnValid_ = false; }
    // When on, a texture whose pixels can be read again from its file gives them up once they
    // are uploaded (the GL copy is the one drawn; a context rebuild reloads the file). Off by
    // default.
    void setReleaseUploadedPixels(bool on) { releaseUploaded_ = on; }

    // A window larger than the game's area: frames clear the whole frameW x frameH window to
    // the bar colour and draw the game into `view` (window pixels from the top left). A zero
    // frame (the default) draws into the whole window.
    void setFrame(int frameW, int frameH, const ViewRect& view);
    void setBarColor(const Color4B& c) { bar_ = c; }
    // Reads what was drawn so far this frame (the back buffer), rows top to bottom, opaque.
    bool readFramebuffer(Image& out) const;

    // Figures of the last frame, and totals.
    uint32_t lastDrawCalls() const { return lastDrawCalls_; }
    uint32_t lastQuads() const { return lastQuads_; }
    uint64_t textureUploads() const { return uploads_; }
    // GL errors so far (the ones still pending are taken first).
    uint64_t glErrors() {
        takeGlErrors();
        return glErrors_;
    }
    uint64_t framesRendered() const { return frames_; }
    // GL names of textures uploaded and alive now.
    size_t liveTextures() const { return live_.size(); }

    // Quads one draw call can take: 4 vertices each, indexed with 16-bit numbers.
    static constexpr uint32_t kMaxQuadsPerCall = 16384;
    // Clipping nodes nested deeper than this draw unclipped (8-bit stencil).
    static constexpr int kMaxStencilDepth = 255;

    // Pipeline state of one draw call (stencil: the test compares with `ref`, and `zpass`
    // is what a drawn pixel does to the stencil value).
    struct State {
        uint32_t texture = 0;
        BlendMode blend = BlendMode::Normal;
        bool stencilTest = false;
        uint8_t ref = 0;
        uint32_t zpass = 0;  // GL_KEEP, GL_INCR or GL_DECR
        bool colorWrite = true;
        // Off for a call of opaque quads drawn normally (an opaque texture or white, colour
        // alpha 255): blending them would give their own pixels, at the cost of reading every
        // one behind them. Not part of the batching: a call blends if any of its quads needs it.
        bool blending = true;
        bool operator==(const State& o) const {
            return texture == o.texture && blend == o.blend && stencilTest == o.stencilTest && ref == o.ref &&
                   zpass == o.zpass && colorWrite == o.colorWrite;
        }
    };

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Batch {
        State state;
        uint32_t firstQuad;
        uint32_t quads;
    };

    bool init();
    void clearFrame();
    bool sameAsDrawn(const DrawList& list) const;
    void rememberDrawn(const DrawList& list);
    void forget();
    void deleteObjects();
    uint32_t textureFor(Texture* texture);
    void addQuad(const State& s, const DrawVertex (&v)[4], const Color4B& color);
    void addQuad(const State& s, const Vec2 (&p)[4]);
    void addFullScreen(const State& s);
    void build(const DrawList& list);
    void execute();
    void apply(const State& s, const State* current);

    uint32_t program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int uScale_ = -1, uTexture_ = -1;
    int maxTextureSize_ = 0;
    bool initTried_ = false;
    std::map<uint32_t, Texture*> live_;  // GL name -> the texture it holds
    std::set<uint32_t> opaque_;          // GL names of live textures without a translucent texel
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    Size design_{1, 1};
    int viewportW_ = 1, viewportH_ = 1;
    Color4B clear_{0, 0, 0, 255};
    Color4B bar_{0, 0, 0, 255};
    int frameW_ = 0, frameH_ = 0;
    ViewRect view_;
    uint32_t lastDrawCalls_ = 0, lastQuads_ = 0;
    void takeGlErrors();
    static constexpr uint64_t kErrorCheckFrames = 60;
    uint64_t uploads_ = 0, glErrors_ = 0, frames_ = 0;
    bool warnedDepth_ = false, warnedSize_ = false, warnedPixels_ = false;

    // Still frames: what the last drawn frame was drawn from.
    struct Drawn {
        Size design;
        int viewportW = 0, viewportH = 0, frameW = 0, frameH = 0;
        ViewRect view;
        Color4B clear, bar;
        DrawList list;
        std::vector<uint64_t> serials;  // per command: its texture's content serial (0: none)
    };
    Drawn drawn_;
    bool skipStill_ = false, drawnValid_ = false;
    bool cleared_ = true;      // this frame's clear is done (it waits for render() when skipping)
    bool skipThis_ = false;    // this frame is still: nothing drawn
    bool releaseUploaded_ = false;
};

}  // namespace eng
