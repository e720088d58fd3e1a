// Test-only natives of "bridgetest/OffscreenGl": the part of a phone's GLSurfaceView that a
// JVM on this machine lacks. An off-screen EGL context with Mesa (the surfaceless platform, a
// pbuffer surface with an 8-bit stencil, GL ES 2), made current on the calling thread, lost on
// demand, and the pixels of what was drawn. Holds no game code: the game comes from
// libtiddok.so alone, through its natives.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>
#include <vector>

namespace {

EGLDisplay g_display = EGL_NO_DISPLAY;
EGLContext g_context = EGL_NO_CONTEXT;
EGLSurface g_surface = EGL_NO_SURFACE;

bool fail(const char* what) {
    std::fprintf(stderr, "offscreen gl: %s (EGL error 0x%x)\n", what, eglGetError());
    return false;
}

bool openDisplay() {
    if (g_display != EGL_NO_DISPLAY) return true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("no eglGetPlatformDisplayEXT");
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) return fail("no surfaceless display");
    g_display = d;
    return true;
}

void destroyContext() {
    if (g_display == EGL_NO_DISPLAY) return;
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g_surface != EGL_NO_SURFACE) eglDestroySurface(g_display, g_surface);
    if (g_context != EGL_NO_CONTEXT) eglDestroyContext(g_display, g_context);
    g_surface = EGL_NO_SURFACE;
    g_context = EGL_NO_CONTEXT;
}

bool createContext(int width, int height) {
    if (!openDisplay()) return false;
    destroyContext();
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                    EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                    EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                    EGL_STENCIL_SIZE, 8,               EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(g_display, configAttribs, &config, 1, &count) || count < 1) return fail("no GL ES 2 config");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("no GL ES API");
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    g_context = eglCreateContext(g_display, config, EGL_NO_CONTEXT, contextAttribs);
    if (g_context == EGL_NO_CONTEXT) return fail("no context");
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    g_surface = eglCreatePbufferSurface(g_display, config, surfaceAttribs);
    if (g_surface == EGL_NO_SURFACE) return fail("no pbuffer");
    if (!eglMakeCurrent(g_display, g_surface, g_surface, g_context)) return fail("cannot make the context current");
    return true;
}

}  // namespace

extern "C" {

// A new context and surface of width x height pixels, current on this thread; any earlier
// one is destroyed first (what a phone does when the app's context is lost).
JNIEXPORT jboolean JNICALL Java_bridgetest_OffscreenGl_create(JNIEnv*, jclass, jint width, jint height) {
    return createContext(width, height) ? JNI_TRUE : JNI_FALSE;
}

// Another surface of width x height pixels for the same context (a rotation: the context and
// its objects stay).
JNIEXPORT jboolean JNICALL Java_bridgetest_OffscreenGl_resize(JNIEnv*, jclass, jint width, jint height) {
    if (g_context == EGL_NO_CONTEXT) return JNI_FALSE;
    EGLConfig config;
    EGLint id = 0, count = 0;
    eglQueryContext(g_display, g_context, EGL_CONFIG_ID, &id);
    const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
    if (!eglChooseConfig(g_display, byId, &config, 1, &count) || count < 1) return fail("no config") ? JNI_TRUE : JNI_FALSE;
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(g_display, config, surfaceAttribs);
    if (surface == EGL_NO_SURFACE) return fail("no pbuffer") ? JNI_TRUE : JNI_FALSE;
    if (!eglMakeCurrent(g_display, surface, surface, g_context)) {
        eglDestroySurface(g_display, surface);
        return fail("cannot make the new surface current") ? JNI_TRUE : JNI_FALSE;
    }
    eglDestroySurface(g_display, g_surface);
    g_surface = surface;
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_bridgetest_OffscreenGl_destroy(JNIEnv*, jclass) { destroyContext(); }

JNIEXPORT jstring JNICALL Java_bridgetest_OffscreenGl_renderer(JNIEnv* env, jclass) {
    const GLubyte* name = glGetString(GL_RENDERER);
    return env->NewStringUTF(name ? reinterpret_cast<const char*>(name) : "");
}

// What the surface holds, RGBA rows from the top; null when it cannot be read.
JNIEXPORT jbyteArray JNICALL Java_bridgetest_OffscreenGl_readPixels(JNIEnv* env, jclass, jint width, jint height) {
    if (width <= 0 || height <= 0) return nullptr;
    const size_t stride = size_t(width) * 4;
    std::vector<unsigned char> rows(stride * size_t(height));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return nullptr;
    jbyteArray out = env->NewByteArray(jsize(rows.size()));
    if (!out) return nullptr;
    for (jint y = 0; y < height; ++y)  // GL rows run bottom to top
        env->SetByteArrayRegion(out, jsize(size_t(y) * stride), jsize(stride),
                                reinterpret_cast<const jbyte*>(&rows[size_t(height - 1 - y) * stride]));
    return out;
}

}  // extern "C"
