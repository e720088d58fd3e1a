// HPersistence: the single gateway between the player state of G and the engine's stored
// settings (eng::Settings). Every value passes through the save-data codec on its way in and
// out. Depends on data/G.h, data/SaveCodec.h, engine/Settings.h. Frame-loop thread only.
//
// The caller chooses the settings file (eng::Settings::S().open(dataDir)) before LoadGameData.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/Ref.h"

// A pending integer save of the spread-out first save.
class IntSave : public eng::Ref {
public:
    static IntSave* create(const std::string& key, int32_t value);  // autoreleased
    std::string key;  // any length, stored whole
    int32_t value = 0;
};

// A pending boolean save of the spread-out first save.
class BoolSave : public eng::Ref {
public:
    static BoolSave* create(const std::string& key, bool value);  // autoreleased
    std::string key;
    bool value = false;
};

class HPersistence {
public:
    // Created on first use; destroyInstance() deletes it (pending queue entries are lost:
    // flushPending() first keeps them).
    static HPersistence& S();
    static void destroyInstance();

    // Typed access. A missing key, or one whose decoded text is empty, yields `def`; integers
    // are read like atoi (0 when no digits), booleans are true only for the text "true".
    // Setting never flushes.
    std::string getStringForKey(const std::string& key);
    void setStringForKey(const std::string& key, const std::string& value);
    int32_t getIntForKey(const std::string& key, int32_t def);
    void setIntForKey(const std::string& key, int32_t value);
    bool getBoolForKey(const std::string& key, bool def);
    void setBoolForKey(const std::string& key, bool value);

    // The start-up load of the whole player state (after the guide lists exist).
    void LoadGameData();
    // Writes coins, sound switches, tools, guide flags, hole depth, clouds and
    // "has_first_saved" = true, then flushes. Stages have their own call.
    void SaveToFile();
    // Stores the keys of stage i (isopen, isplay, stars) and flushes; nothing when stage i
    // does not exist.
    void SaveStage(int i);
    // Stores the keys of stage i without flushing (SaveStage is this plus a flush).
    void StoreStage(int i);

    // The spread-out save: queue entries, written by update() within 50 ms per frame.
    void AsynchSaveInt(const std::string& key, int32_t value);
    void AsynchSaveBool(const std::string& key, bool value);
    // Queues exactly the keys of SaveToFile; sets G::g_has_first_saved at once.
    void AsynchSaveToFile();
    // Called every frame by the loading scene. Does nothing when both queues are empty.
    void update(float dt);
    // Writes every queued entry at once and flushes, as update() does over frames: the quit
    // request and the window close call it, so the queue is never lost at quit. Nothing when
    // both queues are empty.
    void flushPending();
    // Whether S() has created the store (and not destroyInstance() since).
    static bool hasInstance();

    bool isFlushing() const { return m_isFlushing; }
    size_t pendingSaves() const { return m_intSaves.size() + m_boolSaves.size(); }

    // The kind of value a key of the saved state holds: one of the full save's keys, a stage's
    // keys or "has_first_saved". The loaded configuration (tools, guide steps) and the stage
    // and cloud counts decide which indexed keys exist.
    enum class KeyKind { Unknown, Int, Bool };
    KeyKind keyKind(const std::string& key);
    // The values an Int key can hold as the game reads it back: coins and tool uses from 0 up
    // to what their held (biased) forms fit, a stage's stars 0 to 3, the hole depth from 0.
    struct IntRange {
        int32_t min, max;
    };
    static IntRange intRange(const std::string& key);

    // Stored-key names.
    static std::string stageOpenKey(int i);
    static std::string stagePlayKey(int i);
    static std::string stageStarsKey(int i);
    static std::string toolHoldKey(int i);
    static std::string toolNewShowedKey(int i);
    static std::string helpInfoKey(int list, int step);
    static std::string cloudOpenKey(int i);

    static constexpr int kFlushBudgetMs = 50;

private:
    HPersistence() = default;
    ~HPersistence() = default;

    // Calls `setInt` / `setBool` with every key of the full save, in its order.
    template <class SetInt, class SetBool>
    void forEachSaveKey(SetInt setInt, SetBool setBool);
    // Stores queued entries first in first out (within the frame budget when asked), then
    // "has_first_saved" = true and a flush once both queues are empty.
    void drainQueues(bool withBudget);

    bool m_isFlushing = false;
    std::deque<eng::RefPtr<IntSave>> m_intSaves;
    std::deque<eng::RefPtr<BoolSave>> m_boolSaves;
};
