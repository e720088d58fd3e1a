// HJNI: the outward calls to the app's Java side (analytics, level progress, payment), all
// static void methods of "com/moravel/tiddok/Bomb" looked up at every call. Depends on the
// JDK's jni.h, the pay configuration files (engine/Plist.h) and G::payType.
#pragma once

#include <jni.h>

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Value.h"

class HJNI {
public:
    // The virtual machine handed over at library load; null until then (every call is a no-op).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The JNI environment of the calling thread, attaching the thread when it is not yet
    // attached. Null when there is no virtual machine or the attach fails.
    static JNIEnv* getEnv();
    // A new local Java string from UTF-8 text (malformed bytes become U+FFFD); null, with the
    // Java exception cleared, when it cannot be made.
    static jstring newJavaString(JNIEnv* env, const char* utf8);

    static void callumeng(const char* name);
    // Event name followed by at most 11 texts, ended by a null pointer. Texts after the 11th
    // are not read.
    static void callumengs(const char* name, ...);
    static void umengBuy(const char* item, int count, int price);
    static void umengstartLevel(const char* level);
    static void umengfinishLevel(const char* level);
    static void umengfailLevel(const char* level);
    // Sends the pay code stored under `key` and the price text stored under `priceKey` in the
    // current pay configuration. A key missing from the configuration sends nothing. False
    // when the request certainly reached no payment service (a missing key, a Java side
    // without "paymsg"), so no result will answer it; without any Java side or local payment
    // (a headless tool, which answers itself) it counts as sent.
    static bool Pay(const char* key, const char* priceKey);

    // The pay configuration file in use: "a.plist" until the Java side chose one.
    static std::string payConfigName();
    // The pay configuration that Pay reads: read once for each file it resolves to (a chosen
    // configuration, another asset folder), never again for every purchase.
    static const eng::ValueMap& payConfig();
    // Forgets the configuration read (part of the process reset).
    static void forgetPayConfig();

    // Sees every call made towards the Java side, with its Java method name and arguments
    // (texts as strings, numbers as numbers, the text array of callumengs as an array), whether
    // or not a Java side is there to take it. Tools record them; unset by default.
    using CallObserver = std::function<void(const std::string& method, const nlohmann::json& args)>;
    static void setCallObserver(CallObserver observer);
    // Where there is no Java side (the desktop game), a payment goes to this handler instead,
    // with the pay code, the price text and the key; unset: the payment is dropped.
    using LocalPayment = std::function<void(const std::string& code, const std::string& price, const std::string& key)>;
    static void setLocalPayment(LocalPayment handler);

    static constexpr const char* kClassName = "com/moravel/tiddok/Bomb";
    static constexpr int kMaxTexts = 11;
};
