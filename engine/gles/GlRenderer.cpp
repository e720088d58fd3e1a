/*
 * Turns a draw list into batches of textured quads and issues them as GL calls. beginFrame()
 * builds the GL objects if that was not tried yet, render() has build() fill vertices_ and
 * batches_ and execute() send them, and endFrame() counts the frame. Textures are uploaded while
 * build() runs, the first time a quad needs them, and live_ records which texture owns which GL
 * name. With still-frame skipping on, even the clear waits until render() has compared the new
 * list with drawn_. When a context goes, forget() empties this shared state, so later frames
 * upload again.
 */
#include "engine/gles/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {
namespace {

// Maps design units to clip space with u_scale = 2 / design size: in a design 960 wide, x = 0
// gives -1, x = 480 gives 0 and x = 960 gives 1. Y grows upwards, as in GL.
const char* kVertexShader = R"(#version 100
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// ES 2 makes highp optional in fragment shaders and gives float no default precision there, so one
// must be declared; mediump is the fallback.
const char* kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Attribute slots shared by link(), which ties the shader names to them, and execute(), which
// points the vertex arrays at them.
constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2;

// Returns 0 on failure, after logging the driver's message and deleting the shader, so the caller
// has nothing to free for it.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
        log("renderer: %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles both shaders before testing either, so one run logs the errors of both. Returns 0 on
// failure with no GL object left behind.
GLuint link() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect only at the next link, so these calls must stay before
    // glLinkProgram.
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kTexCoord, "a_texCoord");
    glBindAttribLocation(p, kColor, "a_color");
    glLinkProgram(p);
    glDeleteShader(vs);  // flagged; freed with the program
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetProgramInfoLog(p, sizeof info - 1, nullptr, info);
        log("renderer: shader program does not link: %s", info);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Clamped and not mipmapped: what ES 2 and WebGL 1 allow for any texture size.
void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlRenderer::~GlRenderer() { deleteObjects(); }

bool GlRenderer::init() {
    // Set before anything can fail: beginFrame() then does not compile and log again on each
    // frame. forget() resets it.
    initTried_ = true;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    program_ = link();
    // On failure the buffers and the white texture are not made; execute() returns early while
    // program_ is 0.
    if (!program_) return false;
    uScale_ = glGetUniformLocation(program_, "u_scale");
    uTexture_ = glGetUniformLocation(program_, "u_texture");

    // Indices for the most quads one call takes: two triangles per quad (0 1 2, 2 3 0).
    std::vector<uint16_t> indices(size_t(kMaxQuadsPerCall) * 6);
    // Quad 1 gets 4 5 6, 6 7 4. The last quad, 16383, starts at 65532 and ends at 65535, the
    // largest 16-bit index, so kMaxQuadsPerCall cannot grow with this index type.
    for (uint32_t q = 0; q < kMaxQuadsPerCall; ++q) {
        uint16_t b = uint16_t(q * 4);
        uint16_t* i = &indices[size_t(q) * 6];
        i[0] = b, i[1] = uint16_t(b + 1), i[2] = uint16_t(b + 2);
        i[3] = uint16_t(b + 2), i[4] = uint16_t(b + 3), i[5] = b;
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vbo_);

    // Colour rectangles and stencil shapes sample one white texel.
    const uint8_t white[4] = {255, 255, 255, 255};
    // Kept outside live_, as no Texture owns it; deleteObjects() therefore deletes it separately.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// Makes no GL call, so it also works when the old context no longer exists. Zeroing each texture's
// backend id makes textureFor() upload it again when it is next drawn.
void GlRenderer::forget() {
    drawnValid_ = false;  // the window is drawn anew in the new context
    for (auto& [name, texture] : live_) texture->setBackendId(0);
    live_.clear();
    opaque_.clear();
    program_ = vbo_ = ibo_ = white_ = 0;
    uScale_ = uTexture_ = -1;
    initTried_ = false;
}

// Needs the context that owns the objects to be current, unless there are none. forget() comes
// last because it wipes the names being deleted here.
void GlRenderer::deleteObjects() {
    for (auto& [name, texture] : live_) {
        GLuint n = name;
        glDeleteTextures(1, &n);
    }
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (program_) glDeleteProgram(program_);
    forget();
}

void GlRenderer::contextGone() { forget(); }

// After contextGone() the names are all zero and live_ is empty, so the delete step does nothing
// and only init() touches GL. Textures are not uploaded here but when a later list uses them.
void GlRenderer::contextLost() {
    deleteObjects();
    if (!init()) log("renderer: the drawing state could not be rebuilt; frames stay empty");
}

// Both live_ and opaque_ must drop the name: GL may hand the same number to a new texture, which
// would otherwise inherit the opaque mark and be drawn without blending.
void GlRenderer::textureDestroyed(uint32_t backendId) {
    auto it = live_.find(backendId);
    if (it == live_.end()) return;  // not ours, or from a context that is gone
    GLuint n = backendId;
    glDeleteTextures(1, &n);
    live_.erase(it);
    opaque_.erase(backendId);
}

// Returns the GL name to draw with, uploading on first use. A null texture gives the white texel,
// and 0 tells build() to leave the quad out.
uint32_t GlRenderer::textureFor(Texture* texture) {
    if (!texture) return white_;
    uint32_t id = texture->getBackendId();
    auto it = live_.find(id);
    // The id alone is not enough: the name must still be live and belong to this very texture, or
    // the quad would show another picture.
    if (id && it != live_.end() && it->second == texture) return id;
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0) return 0;  // nothing to draw
    if (w > maxTextureSize_ || h > maxTextureSize_) {
        if (!warnedSize_)
            log("renderer: texture '%s' is %dx%d, larger than this GPU takes (%d); it is not drawn",
                texture->getKey().c_str(), w, h, maxTextureSize_);
        warnedSize_ = true;
        return 0;
    }
    // Four bytes per texel are expected, so 64 x 32 needs 8192. glTexImage2D reads that many from
    // the pointer whatever the vector holds, so a shorter one must not get past here.
    if (texture->pixels().size() != size_t(w) * size_t(h) * 4) {
        // Given up after an upload and not read again (its file went away meanwhile).
        if (!warnedPixels_)
            log("renderer: texture '%s' has no pixels to upload; it is not drawn", texture->getKey().c_str());
        warnedPixels_ = true;
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    setTextureParameters();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->pixels().data());
    live_[name] = texture;
    const std::vector<uint8_t>& rgba = texture->pixels();
    bool opaque = true;
    // Looks at the alpha bytes 3, 7, 11 and so on, and stops at the first one below 255. This must
    // come before releasePixels(), since rgba refers to the texture's own pixels.
    for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    if (opaque) opaque_.insert(name);
    texture->setBackendId(name);
    ++uploads_;
    if (releaseUploaded_) texture->releasePixels();
    return name;
}

void GlRenderer::beginFrame(const Size& designSize, int windowWidthPx, int windowHeightPx) {
    if (!initTried_ && !init()) log("renderer: no shader program; frames stay empty");
    // Sizes that are not positive become 1, which keeps the division by the design size in
    // execute() finite.
    design_ = designSize.width > 0 && designSize.height > 0 ? designSize : Size(1, 1);
    viewportW_ = windowWidthPx > 0 ? windowWidthPx : 1;
    viewportH_ = windowHeightPx > 0 ? windowHeightPx : 1;
    skipThis_ = false;
    cleared_ = false;
    if (!skipStill_) clearFrame();  // skipping: render() knows whether this frame draws at all
}

// Resets the masks and the scissor first because glClear obeys them: a stencil mask left at 0, for
// example, would keep old clip levels in the buffer.
void GlRenderer::clearFrame() {
    cleared_ = true;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    const bool boxed = frameW_ > 0 && frameH_ > 0;
    if (boxed) {
        // The bars, then the game's area at its own place (GL counts rows from the bottom).
        glViewport(0, 0, frameW_, frameH_);
        glClearColor(bar_.r / 255.0f, bar_.g / 255.0f, bar_.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Flips the top-left origin: with a window 1000 high, view_.y = 50 and a game area 800
        // high, the GL y is 1000 - 50 - 800 = 150.
        glViewport(view_.x, frameH_ - view_.y - viewportH_, viewportW_, viewportH_);
        // glClear ignores the viewport, so only the scissor keeps the next clear from painting
        // over the bars.
        glScissor(view_.x, frameH_ - view_.y - viewportH_, viewportW_, viewportH_);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glViewport(0, 0, viewportW_, viewportH_);
    }
    glClearColor(clear_.r / 255.0f, clear_.g / 255.0f, clear_.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (boxed) glDisable(GL_SCISSOR_TEST);
    // The figures restart with the clear, and execute() adds to them, so several render() calls in
    // one frame sum up. A skipped frame keeps those of the last drawn one.
    lastDrawCalls_ = 0;
    lastQuads_ = 0;
}

// When skipping is on, the comparison has to precede the clear, or a still frame would lose the
// picture it means to keep.
void GlRenderer::render(const DrawList& list) {
    if (skipStill_) {
        if (drawnValid_ && sameAsDrawn(list)) {
            skipThis_ = true;
            return;
        }
        if (!cleared_) clearFrame();
        build(list);
        execute();
        rememberDrawn(list);
        return;
    }
    build(list);
    execute();
}

namespace {
// Compares exactly, with no tolerance, so the smallest move of a corner counts as a change.
bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture || !(a.color == b.color) ||
        a.stencil != b.stencil)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!(a.v[i].pos == b.v[i].pos) || !(a.v[i].uv == b.v[i].uv)) return false;
    return true;
}
}  // namespace

// Compares the sizes and colours that clearFrame() uses as well as the list, since a new bar
// colour alone changes the window. The counts are checked before the loops, which index both lists
// with the same i.
bool GlRenderer::sameAsDrawn(const DrawList& list) const {
    const Drawn& d = drawn_;
    if (!(d.design == design_) || d.viewportW != viewportW_ || d.viewportH != viewportH_ || d.frameW != frameW_ ||
        d.frameH != frameH_ || !(d.view == view_) || !(d.clear == clear_) || !(d.bar == bar_))
        return false;
    const std::vector<DrawCommand>& now = list.commands();
    const std::vector<DrawCommand>& then = d.list.commands();
    if (now.size() != then.size() || list.stencils().size() != d.list.stencils().size()) return false;
    for (size_t i = 0; i < now.size(); ++i) {
        // The texture is alive for this frame; the one drawn then may be gone, and a new one at
        // its address has another serial.
        if (!sameCommand(now[i], then[i]) || (now[i].texture && now[i].texture->contentSerial() != d.serials[i]))
            return false;
    }
    // Commands hold only an index into the stencil list, so equal indices do not prove equal
    // shapes; the quads themselves are compared.
    for (size_t i = 0; i < list.stencils().size(); ++i) {
        const StencilShape& a = list.stencils()[i];
        const StencilShape& b = d.list.stencils()[i];
        if (a.inverted != b.inverted || a.quads != b.quads) return false;
    }
    return true;
}

// Copies the list, so the comparison does not depend on the caller keeping it. The serials are
// taken now because a texture may be destroyed before the next frame.
void GlRenderer::rememberDrawn(const DrawList& list) {
    Drawn& d = drawn_;
    d.design = design_;
    d.viewportW = viewportW_;
    d.viewportH = viewportH_;
    d.frameW = frameW_;
    d.frameH = frameH_;
    d.view = view_;
    d.clear = clear_;
    d.bar = bar_;
    d.list = list;
    d.serials.clear();
    // Commands without a texture get a 0, which keeps serials in step with the commands.
    for (const DrawCommand& c : list.commands()) d.serials.push_back(c.texture ? c.texture->contentSerial() : 0);
    drawnValid_ = true;
}

void GlRenderer::endFrame() {
    if (skipThis_) {  // a still frame: nothing was drawn, nothing to count or to check
        skipThis_ = false;
        return;
    }
    if (!cleared_) clearFrame();  // a frame without render(): it shows the cleared window
    ++frames_;
    // Asking for errors waits for the GPU to finish the frame (in a browser, 8 to 14 ms a
    // frame), so it is asked once a second; GL keeps an error until it is asked for.
    if (frames_ % kErrorCheckFrames == 1) takeGlErrors();
}

void GlRenderer::takeGlErrors() {
    // GL can hold several error flags and returns one per call, hence the loop. Only the first
    // eight are logged, but the count goes on.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        if (glErrors_ < 8) log("renderer: GL error 0x%04x by frame %llu", unsigned(e), (unsigned long long)frames_);
        ++glErrors_;
    }
}

// Appends four vertices and joins the quad to the last batch when the state matches. Only the last
// batch is tried, because joining an earlier one would change the drawing order.
void GlRenderer::addQuad(const State& s, const DrawVertex (&v)[4], const Color4B& color) {
    for (const DrawVertex& d : v) vertices_.push_back({d.pos.x, d.pos.y, d.uv.x, d.uv.y, color.r, color.g, color.b, color.a});
    // The number of the quad just added: with 12 vertices now stored, 12 / 4 - 1 = 2.
    uint32_t quad = uint32_t(vertices_.size() / 4 - 1);
    if (!batches_.empty() && batches_.back().state == s && batches_.back().quads < kMaxQuadsPerCall) {
        ++batches_.back().quads;
        // State equality leaves blending out, so an opaque quad followed by a faded one of the
        // same texture shares a call, and that call must then blend.
        batches_.back().state.blending = batches_.back().state.blending || s.blending;
    } else
        batches_.push_back({s, quad, 1});
}

void GlRenderer::addQuad(const State& s, const Vec2 (&p)[4]) {
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i], Vec2(0.5f, 0.5f)};
    addQuad(s, v, Color4B::WHITE);
}

// Reaches one design unit past each edge: for a 100 x 200 design it spans -1 to 101 and -1 to 201,
// so rounding at the border leaves no pixel out.
void GlRenderer::addFullScreen(const State& s) {
    float w = design_.width, h = design_.height;
    const Vec2 p[4] = {Vec2(-1, -1), Vec2(w + 1, -1), Vec2(w + 1, h + 1), Vec2(-1, h + 1)};
    addQuad(s, p);
}

// Clipping uses the stencil value as the nesting depth: inside d open clipping nodes, a
// pixel is drawn where the value is d. Opening a node raises the value from d to d + 1
// where its shape allows drawing (inside the squares, or, inverted, everywhere except
// them); closing it lowers every d + 1 back to d.
void GlRenderer::build(const DrawList& list) {
    vertices_.clear();
    batches_.clear();
    // Equals the number of true entries in opened, and is the stencil value content must match.
    int depth = 0;
    std::vector<bool> opened;  // per open clipping node: whether it took a stencil level
    auto content = [&](uint32_t texture, BlendMode blend, uint8_t alpha) {
        State s;
        s.texture = texture;
        s.blend = blend;
        // Blending is dropped only if all three hold: normal mode, full colour alpha, and a
        // texture without translucent texels. Additive quads blend even when opaque.
        s.blending = !(blend == BlendMode::Normal && alpha == 255 && (texture == white_ || opaque_.count(texture)));
        s.stencilTest = depth > 0;
        s.ref = uint8_t(depth);
        s.zpass = GL_KEEP;
        return s;
    };
    // Draws into the stencil only: where the value equals ref, op raises or lowers it by one, and
    // no colour is written.
    auto stencilWrite = [&](int ref, uint32_t op) {
        State s;
        s.texture = white_;
        s.stencilTest = true;
        s.ref = uint8_t(ref);
        s.zpass = op;
        s.colorWrite = false;
        return s;
    };
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Quad: {
                uint32_t t = textureFor(c.texture);
                if (t) addQuad(content(t, c.blend, c.color.a), c.v, c.color);
                break;
            }
            case DrawCommand::Kind::ColorRect:
                addQuad(content(white_, c.blend, c.color.a), c.v, c.color);
                break;
            case DrawCommand::Kind::StencilBegin: {
                // A refused node still pushes an entry, so its StencilEnd pops that one and not
                // its parent's. Its content keeps the parent's clipping.
                if (depth >= kMaxStencilDepth || c.stencil >= list.stencils().size()) {
                    if (!warnedDepth_ && depth >= kMaxStencilDepth)
                        log("renderer: clipping nested deeper than %d levels draws unclipped", kMaxStencilDepth);
                    warnedDepth_ = warnedDepth_ || depth >= kMaxStencilDepth;
                    opened.push_back(false);
                    break;
                }
                const StencilShape& shape = list.stencils()[c.stencil];
                if (shape.inverted) {
                    // The order matters: at depth 0 the whole area goes to 1, then the squares go
                    // back to 0. Where squares overlap, the second finds 0 instead of 1 and
                    // changes nothing.
                    addFullScreen(stencilWrite(depth, GL_INCR));
                    for (const auto& q : shape.quads) addQuad(stencilWrite(depth + 1, GL_DECR), {q[0], q[1], q[2], q[3]});
                } else {
                    // Overlapping squares raise a pixel once: after the first it holds depth + 1
                    // and fails the test for depth.
                    for (const auto& q : shape.quads) addQuad(stencilWrite(depth, GL_INCR), {q[0], q[1], q[2], q[3]});
                }
                ++depth;
                opened.push_back(true);
                break;
            }
            case DrawCommand::Kind::StencilEnd: {
                if (opened.empty()) break;  // unbalanced: nothing to close
                bool took = opened.back();
                opened.pop_back();
                if (!took) break;
                // Runs before --depth, because the pixels to lower hold the current depth. Closing
                // at depth 2 turns each 2 into 1, and pixels outside the shape already hold 1 or
                // less.
                addFullScreen(stencilWrite(depth, GL_DECR));
                --depth;
                break;
            }
        }
    }
}

// Sends only what differs from cur, the state of the previous call; a null cur means the GL state
// is unknown and is set in full.
void GlRenderer::apply(const State& s, const State* cur) {
    if (!cur || cur->texture != s.texture) glBindTexture(GL_TEXTURE_2D, s.texture);
    if (!cur || cur->blend != s.blend) {
        if (s.blend == BlendMode::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (!cur || cur->blending != s.blending) {
        if (s.blending)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    if (!cur || cur->colorWrite != s.colorWrite) {
        GLboolean on = s.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
    }
    if (!cur || cur->stencilTest != s.stencilTest) {
        if (s.stencilTest)
            glEnable(GL_STENCIL_TEST);
        else
            glDisable(GL_STENCIL_TEST);
    }
    // The reference and operation are sent only while the test is on, so after a call without it
    // they may be stale and are sent again.
    if (s.stencilTest && (!cur || !cur->stencilTest || cur->ref != s.ref || cur->zpass != s.zpass)) {
        glStencilFunc(GL_EQUAL, s.ref, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, s.zpass);
    }
}

void GlRenderer::execute() {
    if (!program_ || batches_.empty()) return;
    glUseProgram(program_);
    glUniform2f(uScale_, 2.0f / design_.width, 2.0f / design_.height);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Uploads the vertices of all batches at once; the loop below only moves the offset into this
    // buffer.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    // Null makes the first batch set everything, which matters because uploads in build() changed
    // the bound texture. Later it points into batches_, which must not change during the loop.
    const State* cur = nullptr;
    for (const Batch& b : batches_) {
        apply(b.state, cur);
        cur = &b.state;
        // Each call starts its own vertices at index 0, so 16-bit indices always reach.
        const char* base = reinterpret_cast<const char*>(size_t(b.firstQuad) * 4 * sizeof(Vertex));
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, x));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), base + offsetof(Vertex, u));
        // Normalized, so a colour byte of 255 reaches the shader as 1.0.
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), base + offsetof(Vertex, r));
        glDrawElements(GL_TRIANGLES, GLsizei(b.quads * 6), GL_UNSIGNED_SHORT, nullptr);
        ++lastDrawCalls_;
        // Stencil quads count as draw calls but not as quads, since they show nothing.
        if (b.state.colorWrite) lastQuads_ += b.quads;
    }
    // Leave the default state for whoever draws next.
    glEnable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Takes effect at the next clearFrame(). Only the position in view is used for drawing; the size
// comes from beginFrame().
void GlRenderer::setFrame(int frameW, int frameH, const ViewRect& view) {
    frameW_ = frameW;
    frameH_ = frameH;
    view_ = view;
}

bool GlRenderer::readFramebuffer(Image& out) const {
    // The whole window, bars included.
    const bool boxed = frameW_ > 0 && frameH_ > 0;
    int w = boxed ? frameW_ : viewportW_, h = boxed ? frameH_ : viewportH_;
    std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // On an error the function returns before touching out.
    if (glGetError() != GL_NO_ERROR) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(rows.size());
    size_t stride = size_t(w) * 4;
    for (int y = 0; y < h; ++y)  // GL rows run bottom to top
        std::copy_n(&rows[size_t(h - 1 - y) * stride], stride, &out.rgba[size_t(y) * stride]);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace eng
