// Test-driver natives of "com/moravel/tiddok/NativeProbe" for purchases: the frame loop, the
// player's counts, the shop's purchase request and the pending purchase, so a JVM test can
// play a purchase end to end without the app's Java shell. Nothing in the game calls them.
#include <jni.h>

#include "data/G.h"
#include "engine/Director.h"
#include "shell/AppShell.h"
#include "windows/Purchase.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_frame(JNIEnv*, jclass) {
    eng::Director::S().mainLoop(static_cast<float>(AppShell::kFrameInterval));
}

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_coins(JNIEnv*, jclass) { return G::G_getCoins(); }

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_toolCount(JNIEnv*, jclass, jint t) {
    return G::G_getToolCount(t);
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_requestShopItem(JNIEnv*, jclass, jint n) {
    Purchase::requestShopItem(n);
}

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_pendingKind(JNIEnv*, jclass) { return G::g_last_buytype; }

}  // extern "C"
