// The natives of the app's renderer ("com/moravel/tiddok/TiddokRenderer"): the drawing
// surface was created (first start, or again after the context was lost), and the app moves
// to the background or the foreground. Each hands over to AppShell on the calling thread,
// which is the frame-loop thread.
#include <jni.h>

#include "shell/AppShell.h"

extern "C" {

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
