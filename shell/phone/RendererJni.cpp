// The natives of the app's renderer ("com/moravel/tiddok/TiddokRenderer"): where the app
// keeps its files and assets (before the first start), a repeatable run, the GL surface
// created (first start, or again after the context was lost) and resized, one frame, the
// touches and keys, and the app moving to the background or the foreground. The surface,
// frame and input natives run on the GLSurfaceView's GL thread, the frame-loop thread; touch
// and key natives called from another thread are handed over to the next frame.
// docs/android.md describes what the Java side calls and when.
#include <jni.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/AppShell.h"
#include "shell/phone/PhoneView.h"

namespace {

// A Java string's UTF-8 text ("" for null or when the JVM is out of memory).
std::string textOf(JNIEnv* env, jstring s) {
    if (!s) return "";
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return "";
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

// The pointers of a move or cancel: ids[i] at (xs[i], ys[i]) in surface pixels. Null arrays
// give none; arrays of different lengths give as many as the shortest has.
struct Pointers {
    std::vector<jint> ids;
    std::vector<jfloat> xs, ys;
};

Pointers pointersOf(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    Pointers p;
    if (!ids || !xs || !ys) return p;
    const jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    if (n <= 0) return p;
    p.ids.resize(size_t(n));
    p.xs.resize(size_t(n));
    p.ys.resize(size_t(n));
    env->GetIntArrayRegion(ids, 0, n, p.ids.data());
    env->GetFloatArrayRegion(xs, 0, n, p.xs.data());
    env->GetFloatArrayRegion(ys, 0, n, p.ys.data());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return p;
}

}  // namespace

extern "C" {

// The app's own files folder (Context.getFilesDir()) for the player's progress, and the
// folder its assets were unpacked to. Called before the first nativeInit.
JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeSetPaths(JNIEnv* env, jclass /*cls*/,
                                                                             jstring filesDir, jstring assetRoot) {
    AppShell::setStoragePaths(textOf(env, filesDir), textOf(env, assetRoot));
}

// Tests and recordings, before the first nativeInit: the launch seeds the random source with
// `seed`, every frame steps by 1/60 s and pictures load in request order.
JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeSetRepeatable(JNIEnv* /*env*/, jclass /*cls*/,
                                                                                  jlong seed) {
    PhoneView::S().setRepeatable(static_cast<long>(seed));
}

// The GL surface is new (its first size after onSurfaceCreated): first time the launch,
// later the drawing state rebuilt in the new context.
JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeInit(JNIEnv* /*env*/, jclass /*cls*/, jint width,
                                                                         jint height) {
    PhoneView::S().surfaceCreated(static_cast<int>(width), static_cast<int>(height));
}

// The same surface has another size.
JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeOnSurfaceChanged(JNIEnv* /*env*/,
                                                                                     jclass /*cls*/, jint width,
                                                                                     jint height) {
    PhoneView::S().surfaceChanged(static_cast<int>(width), static_cast<int>(height));
}

// One frame (onDrawFrame).
JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeRender(JNIEnv* /*env*/, jclass /*cls*/) {
    PhoneView::S().renderFrame();
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeTouchesBegin(JNIEnv* /*env*/, jclass /*cls*/,
                                                                                 jint id, jfloat x, jfloat y) {
    PhoneView::S().touchBegan(static_cast<int>(id), x, y);
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeTouchesMove(JNIEnv* env, jclass /*cls*/,
                                                                                jintArray ids, jfloatArray xs,
                                                                                jfloatArray ys) {
    const Pointers p = pointersOf(env, ids, xs, ys);
    for (size_t i = 0; i < p.ids.size(); ++i) PhoneView::S().touchMoved(static_cast<int>(p.ids[i]), p.xs[i], p.ys[i]);
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeTouchesEnd(JNIEnv* /*env*/, jclass /*cls*/,
                                                                               jint id, jfloat x, jfloat y) {
    PhoneView::S().touchEnded(static_cast<int>(id), x, y);
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeTouchesCancel(JNIEnv* env, jclass /*cls*/,
                                                                                  jintArray ids, jfloatArray xs,
                                                                                  jfloatArray ys) {
    const Pointers p = pointersOf(env, ids, xs, ys);
    for (size_t i = 0; i < p.ids.size(); ++i)
        PhoneView::S().touchCancelled(static_cast<int>(p.ids[i]), p.xs[i], p.ys[i]);
}

// An Android key code (KeyEvent.KEYCODE_*); true when the game took it (back, menu).
JNIEXPORT jboolean JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeKeyDown(JNIEnv* /*env*/, jclass /*cls*/,
                                                                                jint keyCode) {
    return PhoneView::S().keyDown(static_cast<int>(keyCode)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeOnPause(JNIEnv* /*env*/, jclass /*cls*/) {
    AppShell::didEnterBackground();
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeOnResume(JNIEnv* /*env*/, jclass /*cls*/) {
    PhoneView::S().resetClock();
    AppShell::willEnterForeground();
}

}  // extern "C"
