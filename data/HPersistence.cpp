/*
 * Moves the player state between the globals of G and the settings store, encoding each value as
 * text on the way out and decoding it on the way in. LoadGameData fills the globals, adding the
 * biases that the save walk later takes off again. One walk over the keys serves both the
 * immediate save and the queued one, while stages are stored separately, one at a time. Queued
 * entries wait in two queues until update() or flushPending() drains them, and the settings are
 * flushed once both are empty.
 */
#include "data/HPersistence.h"

#include <sys/time.h>

#include <climits>
#include <cstdlib>

#include "data/G.h"
#include "data/SaveCodec.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

HPersistence* g_instance = nullptr;

int64_t nowMs() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    // The seconds are widened before the multiplication, because the epoch in milliseconds does
    // not fit in 32 bits.
    return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

// atoi without its undefined overflow: leading blanks, a sign, digits; clamped to int32.
int32_t readInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    // At most one sign is taken, so "+-5" stops at the minus and reads 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Capping after each digit keeps v from overflowing however long the text is. The cap is
        // one above INT32_MAX so that "-2147483648" survives exactly, while "2147483648" is
        // lowered to INT32_MAX below.
        if (v > static_cast<int64_t>(INT32_MAX) + 1) v = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT32_MAX) v = INT32_MAX;
    return static_cast<int32_t>(v);
}

// A stored plain count plus its bias, saturated so a hand-edited extreme cannot overflow.
int32_t withBias(int32_t plain, int32_t bias) { return plain > INT32_MAX - bias ? INT32_MAX : plain + bias; }

}  // namespace

IntSave* IntSave::create(const std::string& key, int32_t value) {
    IntSave* s = eng::makeAutoreleased<IntSave>();
    s->key = key;
    s->value = value;
    return s;
}

BoolSave* BoolSave::create(const std::string& key, bool value) {
    BoolSave* s = eng::makeAutoreleased<BoolSave>();
    s->key = key;
    s->value = value;
    return s;
}

HPersistence& HPersistence::S() {
    // Created without a lock, which relies on the store being used from the frame-loop thread
    // only.
    if (!g_instance) g_instance = new HPersistence();
    return *g_instance;
}

// References obtained from S() dangle after this; the next S() call builds a new store with empty
// queues.
void HPersistence::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

std::string HPersistence::stageOpenKey(int i) { return "stage_" + std::to_string(i) + "_isopen"; }
std::string HPersistence::stagePlayKey(int i) { return "stage_" + std::to_string(i) + "_isplay"; }
std::string HPersistence::stageStarsKey(int i) { return "stage_" + std::to_string(i) + "_stars"; }
std::string HPersistence::toolHoldKey(int i) { return "tool_hold_" + std::to_string(i); }
std::string HPersistence::toolNewShowedKey(int i) { return "tool_new_showed_" + std::to_string(i); }
std::string HPersistence::helpInfoKey(int list, int step) {
    return "help_info_" + std::to_string(list) + "_" + std::to_string(step);
}
std::string HPersistence::cloudOpenKey(int i) { return "cloud_open_" + std::to_string(i); }

std::string HPersistence::getStringForKey(const std::string& key) {
    return ParseData(eng::Settings::S().getStringForKey(key, ""));
}

void HPersistence::setStringForKey(const std::string& key, const std::string& value) {
    eng::Settings::S().setStringForKey(key, SaveData(value));
}

int32_t HPersistence::getIntForKey(const std::string& key, int32_t def) {
    std::string text = getStringForKey(key);
    // Only empty text falls back to def. A stored "0" is a real value, and text without leading
    // digits, such as "abc", reads 0.
    return text.empty() ? def : readInt(text);
}

void HPersistence::setIntForKey(const std::string& key, int32_t value) { setStringForKey(key, std::to_string(value)); }

bool HPersistence::getBoolForKey(const std::string& key, bool def) {
    std::string text = getStringForKey(key);
    // Non-empty text other than "true" is false even when def is true, so a stored "1" reads
    // false.
    return text.empty() ? def : text == "true";
}

void HPersistence::setBoolForKey(const std::string& key, bool value) { setStringForKey(key, value ? "true" : "false"); }

// Stage and tool records are created anew on each load, so pointers to earlier records no longer
// refer to what the arrays hold.
void HPersistence::LoadGameData() {
    G::g_mCoin = withBias(getIntForKey("game_coin", 0), G::COIN_BIAS);
    G::g_mIsBackgroundMusicOn = getBoolForKey("m_bgm", true);
    G::g_mIsEffectVolumeOn = getBoolForKey("m_soundEffect", true);

    G::g_stageInfos.clear();
    for (int i = 0; i < G::STAGE_COUNT; ++i) {
        StageInfo* s = StageInfo::create();
        // Without a stored value only stage 0 is open, which gives a new player a place to start.
        s->isOpen = getBoolForKey(stageOpenKey(i), i == 0);
        s->isPlay = getBoolForKey(stagePlayKey(i), false);
        s->stars = getIntForKey(stageStarsKey(i), 0);
        G::g_stageInfos.emplace_back(s);
    }

    G::g_toolinfos.clear();
    for (int i = 0; i < G::TOOL_COUNT; ++i) {
        ToolInfo* t = ToolInfo::create();
        // A tool without a stored count starts with one use, held as 1 + 60 = 61.
        t->count = withBias(getIntForKey(toolHoldKey(i), 1), G::TOOL_BIAS);
        t->isNewShowed = getBoolForKey(toolNewShowedKey(i), false);
        t->price = G::TOOL_PRICES[i];
        G::g_toolinfos.emplace_back(t);
    }

    // Guide steps are updated in place, not rebuilt: only steps already in the lists receive their
    // shown flag.
    for (size_t list = 0; list < G::g_help_infos.size(); ++list) {
        const G::HelpInfoList& steps = G::g_help_infos[list];
        for (size_t step = 0; step < steps.size(); ++step)
            if (steps[step])
                steps[step]->isShowed = getBoolForKey(helpInfoKey(static_cast<int>(list), static_cast<int>(step)), false);
    }

    G::g_hole_total_depth = getIntForKey("unlimit_total_dist", 0);
    G::g_intro_seen = getIntForKey("intro_seen", 0);
    for (int i = 0; i < G::CLOUD_COUNT; ++i) G::g_cloud_isOpened[i] = getBoolForKey(cloudOpenKey(i), false);
    G::g_has_first_saved = getBoolForKey("has_first_saved", false);
}

// SaveToFile, AsynchSaveToFile and keyKind all use this walk, so a key added here reaches all
// three but still has to be read in LoadGameData. Counts are passed on without their bias: a held
// 63 goes out as 3. The flag "has_first_saved" is left to the callers, which write it after
// everything else.
template <class SetInt, class SetBool>
void HPersistence::forEachSaveKey(SetInt setInt, SetBool setBool) {
    setInt(std::string("game_coin"), G::g_mCoin - G::COIN_BIAS);
    setBool(std::string("m_bgm"), G::g_mIsBackgroundMusicOn);
    setBool(std::string("m_soundEffect"), G::g_mIsEffectVolumeOn);
    for (size_t i = 0; i < G::g_toolinfos.size(); ++i) {
        const ToolInfo* t = G::g_toolinfos[i].get();
        if (!t) continue;
        setInt(toolHoldKey(static_cast<int>(i)), t->count - G::TOOL_BIAS);
        setBool(toolNewShowedKey(static_cast<int>(i)), t->isNewShowed);
    }
    for (size_t list = 0; list < G::g_help_infos.size(); ++list) {
        const G::HelpInfoList& steps = G::g_help_infos[list];
        for (size_t step = 0; step < steps.size(); ++step)
            if (steps[step]) setBool(helpInfoKey(static_cast<int>(list), static_cast<int>(step)), steps[step]->isShowed);
    }
    setInt(std::string("unlimit_total_dist"), G::g_hole_total_depth);
    setInt(std::string("intro_seen"), G::g_intro_seen);
    for (int i = 0; i < G::CLOUD_COUNT; ++i) setBool(cloudOpenKey(i), G::g_cloud_isOpened[i]);
}

// Builds the keys that exist at present and compares each with the one asked for. With six tools
// loaded, "tool_hold_5" is an Int and "tool_hold_6" stays Unknown.
HPersistence::KeyKind HPersistence::keyKind(const std::string& key) {
    KeyKind kind = key == "has_first_saved" ? KeyKind::Bool : KeyKind::Unknown;
    forEachSaveKey(
        [&](const std::string& k, int32_t) {
            if (k == key) kind = KeyKind::Int;
        },
        [&](const std::string& k, bool) {
            if (k == key) kind = KeyKind::Bool;
        });
    // Stage keys are not part of the walk, so they are tried here; the loop ends at the first
    // match to avoid building further strings.
    for (int i = 0; i < static_cast<int>(G::g_stageInfos.size()) && kind == KeyKind::Unknown; ++i) {
        if (key == stageOpenKey(i) || key == stagePlayKey(i)) kind = KeyKind::Bool;
        if (key == stageStarsKey(i)) kind = KeyKind::Int;
    }
    return kind;
}

// Goes by the shape of the name alone and does not check that the key exists or holds an integer;
// keyKind answers that.
HPersistence::IntRange HPersistence::intRange(const std::string& key) {
    auto hasPrefix = [&](const char* p) { return key.rfind(p, 0) == 0; };
    auto hasSuffix = [&](const std::string& x) {
        // The size test comes first because the subtraction would wrap around for a key shorter
        // than the suffix.
        return key.size() >= x.size() && key.compare(key.size() - x.size(), x.size(), x) == 0;
    };
    // The maximum leaves room for the bias that LoadGameData adds, so a value at the limit loads
    // as exactly INT32_MAX.
    if (key == "game_coin") return {0, INT32_MAX - G::COIN_BIAS};
    if (hasPrefix("tool_hold_")) return {0, INT32_MAX - G::TOOL_BIAS};
    if (hasPrefix("stage_") && hasSuffix("_stars")) return {0, 3};
    return {0, INT32_MAX};  // the hole depth
}

void HPersistence::SaveToFile() {
    forEachSaveKey([this](const std::string& k, int32_t v) { setIntForKey(k, v); },
                   [this](const std::string& k, bool v) { setBoolForKey(k, v); });
    // The flag is stored after the values and before the flush, so a single flush covers them all.
    G::g_has_first_saved = true;
    setBoolForKey("has_first_saved", true);
    eng::Settings::S().flush();
}

void HPersistence::StoreStage(int i) {
    if (i < 0 || i >= static_cast<int>(G::g_stageInfos.size())) return;
    const StageInfo* s = G::g_stageInfos[static_cast<size_t>(i)].get();
    if (!s) return;
    setBoolForKey(stageOpenKey(i), s->isOpen);
    setBoolForKey(stagePlayKey(i), s->isPlay);
    setIntForKey(stageStarsKey(i), s->stars);
}

void HPersistence::SaveStage(int i) {
    // Repeats the checks of StoreStage so that a missing stage does not cause a flush either.
    if (i < 0 || i >= static_cast<int>(G::g_stageInfos.size()) || !G::g_stageInfos[static_cast<size_t>(i)]) return;
    StoreStage(i);
    eng::Settings::S().flush();
}

void HPersistence::AsynchSaveInt(const std::string& key, int32_t value) {
    eng::log("add %s %d", key.c_str(), value);
    // The value is fixed at the time of queueing: later changes in G do not reach this entry. If a
    // key is queued twice, both entries are written in order and the later one stands.
    m_intSaves.emplace_back(IntSave::create(key, value));
}

void HPersistence::AsynchSaveBool(const std::string& key, bool value) {
    m_boolSaves.emplace_back(BoolSave::create(key, value));
}

void HPersistence::AsynchSaveToFile() {
    forEachSaveKey([this](const std::string& k, int32_t v) { AsynchSaveInt(k, v); },
                   [this](const std::string& k, bool v) { AsynchSaveBool(k, v); });
    G::g_has_first_saved = true;
    // Queued behind the other booleans, and integers drain before booleans, so the flag is stored
    // after every value queued here.
    AsynchSaveBool("has_first_saved", true);
}

void HPersistence::update(float /*dt*/) { drainQueues(true); }

void HPersistence::flushPending() {
    if (pendingSaves() == 0) return;
    eng::log("writing %zu pending saves", pendingSaves());
    drainQueues(false);
}

bool HPersistence::hasInstance() { return g_instance != nullptr; }

void HPersistence::drainQueues(bool withBudget) {
    // Idle frames leave here, without a flush and without touching m_isFlushing.
    if (m_intSaves.empty() && m_boolSaves.empty()) return;
    // Stays true through the early returns below, so isFlushing() reports a drain spread over
    // several frames until the queues are empty.
    m_isFlushing = true;
    const int64_t start = nowMs();
    // The budget is checked before each entry, so every frame with work stores at least one.
    bool first = true;
    // The first call in a drain always allows an entry and clears `first`. If that entry takes 60
    // ms, the next check sees 60 > 50 and ends the frame's work; at exactly 50 ms another entry is
    // still written.
    auto overBudget = [&]() {
        if (first || !withBudget) {
            first = false;
            return false;
        }
        return nowMs() - start > kFlushBudgetMs;
    };
    while (!m_intSaves.empty()) {
        if (overBudget()) return;
        setIntForKey(m_intSaves.front()->key, m_intSaves.front()->value);
        // Removed only after it has been stored; when the budget runs out, the unwritten entry
        // stays at the front for the next update().
        m_intSaves.pop_front();
    }
    while (!m_boolSaves.empty()) {
        if (overBudget()) return;
        setBoolForKey(m_boolSaves.front()->key, m_boolSaves.front()->value);
        m_boolSaves.pop_front();
    }
    // Reached only with both queues empty, so a drain over many frames costs one flush, at its
    // end.
    G::g_has_first_saved = true;
    setBoolForKey("has_first_saved", true);
    eng::Settings::S().flush();
    m_isFlushing = false;
}
