// The JNI exports that the app's Java side calls (defined in shell/JniExports.cpp). Native
// code that stands in for the Java side (the desktop's test purchase) calls them too, so a
// result takes the same path as one from Java.
#pragma once

#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_getpayType(JNIEnv* env, jobject thiz, jint n);
// The result of the purchase started last; 1 means paid. Any thread (see AppShell).
JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_getpay(JNIEnv* env, jobject thiz, jint result);
JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_handleOnWindowFocusChanged(JNIEnv* env, jobject thiz,
                                                                              jboolean hasFocus);
JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_onGameQuit(JNIEnv* env, jobject thiz);
}
