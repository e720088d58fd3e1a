// Test-driver natives of "com/moravel/tiddok/NativeProbe": a JVM test reaches the outward
// bridge, the prices, the logic start, frames, the player's coins and tools and the shop's
// purchase request through them, without the app's Java shell and without a drawing surface.
// The shipped library exports only its JNI entry points, so these are built into a test-only
// library (libtiddok_jvm_probe.so) that holds the same objects as libtiddok.so besides them;
// the bridge tests load it in place of the shipped one.
#include <jni.h>

#include <string>
#include <vector>

#include "data/G.h"
#include "data/HPersistence.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "shell/AppShell.h"
#include "shell/HJNI.h"
#include "windows/Purchase.h"

namespace {

// A Java string's text for the length of a native call ("" for a null string).
class Utf {
public:
    Utf(JNIEnv* env, jstring s) : env_(env), s_(s) {
        if (s_) chars_ = env_->GetStringUTFChars(s_, nullptr);
        if (s_ && !chars_) env_->ExceptionClear();
    }
    ~Utf() {
        if (chars_) env_->ReleaseStringUTFChars(s_, chars_);
    }
    Utf(const Utf&) = delete;
    Utf& operator=(const Utf&) = delete;
    const char* c_str() const { return chars_ ? chars_ : ""; }

private:
    JNIEnv* env_;
    jstring s_;
    const char* chars_ = nullptr;
};

std::vector<std::string> g_captured;

void captureLine(const char* line, void*) { g_captured.emplace_back(line); }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_setAssetRoot(JNIEnv* env, jclass, jstring dir) {
    eng::FileUtils::S().setAssetRoot(Utf(env, dir).c_str());
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_startLogic(JNIEnv*, jclass) { AppShell::startLogic(); }

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_captureLog(JNIEnv*, jclass) {
    g_captured.clear();
    eng::setLogSink(captureLine, nullptr);
}

JNIEXPORT jobjectArray JNICALL Java_com_moravel_tiddok_NativeProbe_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    lines.swap(g_captured);
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;  // the pending exception reaches the Java caller
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!out) return nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring s = HJNI::newJavaString(env, lines[i].c_str());
        if (!s) return nullptr;
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        env->DeleteLocalRef(s);
    }
    return out;
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_callumeng(JNIEnv* env, jclass, jstring name) {
    HJNI::callumeng(Utf(env, name).c_str());
}

// Texts beyond HJNI::kMaxTexts are dropped; the rest are passed padded with null pointers,
// so the first null ends the list whatever the count.
JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_callumengs(JNIEnv* env, jclass, jstring name,
                                                                     jobjectArray texts) {
    std::vector<std::string> held;
    jsize n = texts ? env->GetArrayLength(texts) : 0;
    for (jsize i = 0; i < n && i < HJNI::kMaxTexts; ++i) {
        jstring s = static_cast<jstring>(env->GetObjectArrayElement(texts, i));
        held.emplace_back(Utf(env, s).c_str());
        if (s) env->DeleteLocalRef(s);
    }
    const char* t[HJNI::kMaxTexts] = {};
    for (size_t i = 0; i < held.size(); ++i) t[i] = held[i].c_str();
    HJNI::callumengs(Utf(env, name).c_str(), t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10],
                     static_cast<const char*>(nullptr));
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_umengBuy(JNIEnv* env, jclass, jstring item, jint count,
                                                                   jint price) {
    HJNI::umengBuy(Utf(env, item).c_str(), count, price);
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_umengstartLevel(JNIEnv* env, jclass, jstring level) {
    HJNI::umengstartLevel(Utf(env, level).c_str());
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_umengfinishLevel(JNIEnv* env, jclass, jstring level) {
    HJNI::umengfinishLevel(Utf(env, level).c_str());
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_umengfailLevel(JNIEnv* env, jclass, jstring level) {
    HJNI::umengfailLevel(Utf(env, level).c_str());
}

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_pay(JNIEnv* env, jclass, jstring key, jstring priceKey) {
    HJNI::Pay(Utf(env, key).c_str(), Utf(env, priceKey).c_str());
}

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_shopPrice(JNIEnv*, jclass, jint i) {
    return i >= 0 && i < G::SHOP_ITEM_COUNT ? G::shop_item_prices[i] : 0;
}

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_quickPrice(JNIEnv*, jclass, jint j) {
    return j >= 0 && j < G::QUICK_BUY_COUNT ? G::quick_buy_prices[j] : 0;
}

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_payType(JNIEnv*, jclass) { return G::payType; }

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_runFrames(JNIEnv*, jclass, jint n) {
    for (jint i = 0; i < n; ++i) eng::Director::S().mainLoop(1.0f / 60);
}

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_coins(JNIEnv*, jclass) { return G::G_getCoins(); }

JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_setCoinsAndSave(JNIEnv*, jclass, jint coins) {
    G::g_mCoin = coins + G::COIN_BIAS;
    HPersistence::S().SaveToFile();
}

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_toolCount(JNIEnv*, jclass, jint t) {
    return G::G_getToolCount(t);
}

// What a buy button of the shop does for shop item n.
JNIEXPORT void JNICALL Java_com_moravel_tiddok_NativeProbe_requestShopItem(JNIEnv*, jclass, jint n) {
    Purchase::requestShopItem(n);
}

JNIEXPORT jint JNICALL Java_com_moravel_tiddok_NativeProbe_pendingKind(JNIEnv*, jclass) { return G::g_last_buytype; }

JNIEXPORT jboolean JNICALL Java_com_moravel_tiddok_NativeProbe_is3W(JNIEnv*, jclass) {
    return G::is3W ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
