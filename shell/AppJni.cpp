// The natives of the app's renderer ("com/moravel/tiddok/TiddokRenderer"): where the app
// keeps its files and assets (before the first start), the drawing surface was created
// (first start, or again after the context was lost), and the app moves to the background or
// the foreground. Each hands over to AppShell on the calling thread, the frame-loop thread.
// docs/android.md describes what the Java side calls and when.
#include <jni.h>

#include <string>

#include "shell/AppShell.h"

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

}  // namespace

extern "C" {

// The app's own files folder (Context.getFilesDir()) for the player's progress, and the
// folder its assets were unpacked to. Called before the first nativeInit.
JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeSetPaths(JNIEnv* env, jclass /*cls*/,
                                                                             jstring filesDir, jstring assetRoot) {
    AppShell::setStoragePaths(textOf(env, filesDir), textOf(env, assetRoot));
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeInit(JNIEnv* /*env*/, jclass /*cls*/, jint width,
                                                                         jint height) {
    AppShell::onRendererStart(static_cast<int>(width), static_cast<int>(height));
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeOnPause(JNIEnv* /*env*/, jclass /*cls*/) {
    AppShell::didEnterBackground();
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_TiddokRenderer_nativeOnResume(JNIEnv* /*env*/, jclass /*cls*/) {
    AppShell::willEnterForeground();
}

}  // extern "C"
