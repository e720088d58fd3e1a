// The library's JNI entry points: the library load and the calls of the app's Java side
// ("com/moravel/tiddok/Bomb" and the sharing callbacks of "com/moravel/quellin/Bomb").
// Each export hands over to HJNI, the configuration loader or AppShell.
#include <jni.h>

#include <cstdio>

#include "data/G.h"
#include "shell/AppShell.h"
#include "shell/Config.h"
#include "shell/HJNI.h"
#include "shell/JniExports.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    HJNI::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// The Java side chose pay configuration n: prices now come from "n.plist", and payments
// use it from now on.
JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_getpayType(JNIEnv* /*env*/, jobject /*thiz*/, jint n) {
    G::is3W = true;
    char file[32];
    std::snprintf(file, sizeof file, "%d.plist", static_cast<int>(n));
    loadPayPrices(file, true);
    G::payType = n;
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_getpay(JNIEnv* /*env*/, jobject /*thiz*/, jint result) {
    AppShell::onPurchaseResult(result);
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_handleOnWindowFocusChanged(JNIEnv* /*env*/, jobject /*thiz*/,
                                                                              jboolean hasFocus) {
    AppShell::onFocusChanged(hasFocus != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_onGameQuit(JNIEnv* /*env*/, jobject /*thiz*/) {
    AppShell::onQuit();
}

JNIEXPORT void JNICALL Java_com_moravel_quellin_Bomb_OnRockShared(JNIEnv* /*env*/, jobject /*thiz*/) {}

JNIEXPORT void JNICALL Java_com_moravel_quellin_Bomb_OnSharedOver(JNIEnv* /*env*/, jobject /*thiz*/) {}

}  // extern "C"
