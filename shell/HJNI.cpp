/*
 * Carries analytics events and payment requests from the game to static methods of one Java class,
 * and reads the pay configuration that payments draw on. A call is normally shown to the optional
 * observer first, then a StaticMethod finds the Java method for the current thread, makes the
 * strings and invokes it. When the environment, class, method or a string can't be had, the call
 * is dropped and the game goes on. Payments take code and price from a cached property list, and
 * go to a local handler when no Java VM has been set.
 */
#include "shell/HJNI.h"

#include <cstdarg>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/G.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace {

// Null until setJavaVM runs. Pay reads null as "no Java side" and turns to the local handler,
// while the analytics calls simply send nothing.
JavaVM* g_vm = nullptr;
HJNI::CallObserver g_observer;
HJNI::LocalPayment g_localPayment;

// Tells the observer of a call; its arguments are only built for one (args () makes them).
template <class Args>
void observe(const char* method, Args args) {
    if (g_observer) g_observer(method, args());
}

// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD. (NewStringUTF wants modified UTF-8
// and is undefined for anything else, so texts read from assets go through this.)
std::vector<jchar> toUtf16(const char* s) {
    std::vector<jchar> out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        unsigned c = *p;
        // The number of continuation bytes the lead byte announces: 0xC3 gives 1, 0xE2 gives 2,
        // 0xF0 gives 3. A stray continuation byte or 0xF8 and above gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        // The shifted mask keeps the lead byte's payload bits. For E2 82 AC it is 0x0F, so cp runs
        // 0x2, 0x82, 0x20AC.
        unsigned cp = extra == 0 ? c : c & (0x3Fu >> extra);
        int i = 1;
        for (; i <= extra; ++i) {
            // The terminating zero is not a continuation byte either, so a sequence cut off at the
            // end of the text stops here and nothing past it is read.
            if ((p[i] & 0xC0) != 0x80) break;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        static const unsigned kMin[4] = {0, 0x80, 0x800, 0x10000};
        // Besides short sequences this rejects overlong forms (C0 80 would decode to 0, below
        // 0x80), values past the Unicode range and encoded surrogates.
        if (i <= extra || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            p += i;  // skip the lead byte and the continuation bytes that were read
            continue;
        }
        p += extra + 1;
        if (cp >= 0x10000) {
            // Beyond the 16-bit range a surrogate pair is needed: 0x1F600 leaves 0xF600, which
            // gives 0xD83D and 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
    }
    return out;
}

}  // namespace

// A null text becomes an empty Java string; a null result means no environment or a failed
// allocation, with the exception cleared. The caller owns the local reference and has to delete
// it.
jstring HJNI::newJavaString(JNIEnv* env, const char* s) {
    if (!env) return nullptr;
    std::vector<jchar> u = toUtf16(s ? s : "");
    static const jchar kNone = 0;
    // An empty vector may have a null data pointer, so NewString gets the address of a real
    // element with length 0 instead.
    jstring j = env->NewString(u.empty() ? &kNone : u.data(), static_cast<jsize>(u.size()));
    if (!j) env->ExceptionClear();
    return j;
}

namespace {

// One looked-up static method of the Java class. Owns the class's local reference; every
// Java string made through it is freed when it goes away.
class StaticMethod {
public:
    // A failure at any step leaves id_ null, which is what ok() tests. The pending exception is
    // cleared because further JNI calls are not allowed while one is set.
    StaticMethod(const char* name, const char* signature) {
        env_ = HJNI::getEnv();
        if (!env_) return;
        cls_ = env_->FindClass(HJNI::kClassName);
        if (!cls_) {
            env_->ExceptionClear();
            return;
        }
        id_ = env_->GetStaticMethodID(cls_, name, signature);
        if (!id_) env_->ExceptionClear();
    }
    ~StaticMethod() {
        if (!env_) return;
        // On a thread that doesn't return to Java, local references would otherwise pile up until
        // it detaches.
        for (int i = 0; i < strings_; ++i) env_->DeleteLocalRef(made_[i]);
        if (cls_) env_->DeleteLocalRef(cls_);
    }
    // A copy would delete the same local references a second time.
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool ok() const { return id_ != nullptr; }
    JNIEnv* env() const { return env_; }

    // A Java string freed with this object; null (exception cleared) when it cannot be made.
    jstring text(const char* s) {
        // A string that could not be recorded in made_ would never be freed, so a request past
        // kMaxMade is refused. Pay needs the most, three.
        if (strings_ == kMaxMade) return nullptr;
        jstring j = HJNI::newJavaString(env_, s);
        if (j) made_[strings_++] = j;
        return j;
    }

    // Call only after ok(). The arguments pass through C varargs unchecked, so their types must
    // match the signature given to the constructor.
    template <class... Args>
    void call(Args... args) {
        env_->CallStaticVoidMethod(cls_, id_, args...);
        // A Java exception left pending would abort the next JNI call of this thread.
        if (env_->ExceptionCheck()) env_->ExceptionClear();
    }

private:
    static constexpr int kMaxMade = 4;
    JNIEnv* env_ = nullptr;
    jclass cls_ = nullptr;
    jmethodID id_ = nullptr;
    jstring made_[kMaxMade] = {};
    int strings_ = 0;
};

// The one-text calls ("umeng_startLevel %s" and the like share this shape).
void callWithText(const char* method, const char* text) {
    // Runs before the Java lookup, so the observer sees the event even when no VM is set.
    observe(method, [&] { return nlohmann::json::array({text}); });
    StaticMethod m(method, "(Ljava/lang/String;)V");
    if (!m.ok()) return;
    eng::log("umeng");
    jstring j = m.text(text);
    if (!j) return;
    m.call(j);
}

// The text stored under `key`, or false when the configuration lacks it.
bool lookupText(const eng::ValueMap& config, const char* key, std::string& out) {
    auto it = config.find(key);
    if (it == config.end()) return false;
    out = it->second.asString();
    return true;
}

}  // namespace

void HJNI::setJavaVM(JavaVM* vm) { g_vm = vm; }

void HJNI::setCallObserver(CallObserver observer) { g_observer = std::move(observer); }

void HJNI::setLocalPayment(LocalPayment handler) { g_localPayment = std::move(handler); }

JavaVM* HJNI::getJavaVM() { return g_vm; }

// An environment belongs to one thread, so it is fetched anew for the calling thread and must not
// be handed to another. A thread the VM doesn't know yet is attached first.
JNIEnv* HJNI::getEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    jint rc = g_vm->GetEnv(&env, JNI_VERSION_1_4);
    if (rc == JNI_EDETACHED) {
        if (g_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    } else if (rc != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

void HJNI::callumeng(const char* name) {
    if (!name) return;
    eng::log("umeng %s", name);
    callWithText("callumeng", name);
}

void HJNI::callumengs(const char* name, ...) {
    if (!name) return;
    const char* texts[kMaxTexts];
    int count = 0;
    va_list args;
    va_start(args, name);
    // The list ends at a null pointer or after kMaxTexts texts, whichever comes first; a shorter
    // list without the null would read arguments that were never passed.
    while (count < kMaxTexts) {
        const char* t = va_arg(args, const char*);
        if (!t) break;
        texts[count++] = t;
    }
    va_end(args);
    observe("callumeng", [&] {
        nlohmann::json seen = nlohmann::json::array();
        for (int i = 0; i < count; ++i) seen.push_back(texts[i]);
        return nlohmann::json::array({name, seen});
    });

    // Same Java name as the one-text call; the signature with the string array selects this
    // overload.
    StaticMethod m("callumeng", "(Ljava/lang/String;[Ljava/lang/String;)V");
    if (!m.ok()) return;
    JNIEnv* env = m.env();
    jstring jname = m.text(name);
    if (!jname) return;
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) {
        env->ExceptionClear();
        return;
    }
    jobjectArray array = env->NewObjectArray(count, stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (!array) {
        env->ExceptionClear();
        return;
    }
    for (int i = 0; i < count; ++i) {
        jstring element = HJNI::newJavaString(env, texts[i]);
        if (!element) {
            env->DeleteLocalRef(array);
            return;
        }
        env->SetObjectArrayElement(array, i, element);
        // The array now holds its own reference, so the local one can go at once, keeping the
        // local count small however many texts there are.
        env->DeleteLocalRef(element);
    }
    m.call(jname, array);
    env->DeleteLocalRef(array);
}

void HJNI::umengBuy(const char* item, int count, int price) {
    if (!item) return;
    eng::log("umeng_buy %s", item);
    observe("umengBuy", [&] { return nlohmann::json::array({item, count, price}); });
    StaticMethod m("umengBuy", "(Ljava/lang/String;II)V");
    if (!m.ok()) return;
    eng::log("umeng");
    jstring j = m.text(item);
    if (!j) return;
    m.call(j, static_cast<jint>(count), static_cast<jint>(price));
}

void HJNI::umengstartLevel(const char* level) {
    if (!level) return;
    eng::log("umeng_startLevel %s", level);
    callWithText("umengstartLevel", level);
}

void HJNI::umengfinishLevel(const char* level) {
    if (!level) return;
    eng::log("umeng_finishLevel %s", level);
    callWithText("umengfinishLevel", level);
}

void HJNI::umengfailLevel(const char* level) {
    if (!level) return;
    eng::log("umeng_failLevel %s", level);
    callWithText("umengfailLevel", level);
}

// A payType of -1 selects the default file; any other value names its own, so 3 gives "3.plist".
std::string HJNI::payConfigName() {
    if (G::payType == -1) return "a.plist";
    char name[32];
    std::snprintf(name, sizeof name, "%d.plist", G::payType);
    return name;
}

namespace {
struct PayConfigCache {
    std::string path;  // the full path it was read from
    eng::ValueMap config;
};
PayConfigCache& payConfigCache() {
    static PayConfigCache c;
    return c;
}
}  // namespace

// The cache is keyed by the resolved path, so a change of payType or of the search result causes a
// new read. An unresolved file is retried on every call. The returned reference shows whatever was
// read last, so copy values out before calling this or forgetPayConfig again.
const eng::ValueMap& HJNI::payConfig() {
    PayConfigCache& c = payConfigCache();
    const std::string file = payConfigName();
    const std::string path = eng::FileUtils::S().fullPathForFilename(file);
    if (path.empty() || path != c.path) {
        c.config = eng::readPlistDictionary(file);
        c.path = path;
    }
    return c.config;
}

// Clearing the path forces the next payConfig to read again, which is needed when the file's
// contents change under the same path.
void HJNI::forgetPayConfig() { payConfigCache() = PayConfigCache(); }

// True does not mean paid: no outcome is known here. False means a null key, a missing
// configuration entry, or a Java method or string that could not be obtained.
bool HJNI::Pay(const char* key, const char* priceKey) {
    if (!key || !priceKey) return false;
    std::string file = payConfigName();
    const eng::ValueMap& config = payConfig();
    std::string code, price;
    if (!lookupText(config, key, code) || !lookupText(config, priceKey, price)) {
        eng::log("pay: %s has no %s or %s, nothing sent", file.c_str(), key, priceKey);
        return false;
    }
    observe("paymsg", [&] { return nlohmann::json::array({code, price, key}); });
    if (!g_vm) {
        if (g_localPayment) {
            g_localPayment(code, price, key);
            eng::log("key %s", key);
        }
        return true;
    }
    StaticMethod m("paymsg", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!m.ok()) return false;
    jstring jcode = m.text(code.c_str());
    jstring jprice = m.text(price.c_str());
    jstring jkey = m.text(key);
    // All three strings are checked before the call, so Java never receives a request with a null
    // part.
    if (!jcode || !jprice || !jkey) return false;
    m.call(jcode, jprice, jkey);
    eng::log("key %s", key);
    return true;
}
