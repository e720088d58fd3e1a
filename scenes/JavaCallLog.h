// What the headless tools print about the Java side: the analytics and payment calls made
// towards it since the last look (HJNI's call observer), and the pending purchase. Used by
// the scenario runner's and the UI scripts' dumps. Depends on HJNI, G and nlohmann-json.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class JavaCallLog {
public:
    // Records every call from now on (one log at a time: the last started wins).
    void start();
    // Stops recording (also on destruction).
    void stop();
    ~JavaCallLog() { stop(); }

    // The calls since the last take, each {"method": name, "args": [...]}, then forgotten.
    nlohmann::json take();
    // The dump fields "pending_purchase" ({"kind", "id"}) and "events" (take()), as JSON
    // members to append to an object: `,"pending_purchase":{...},"events":[...]`.
    std::string dumpFields();

private:
    nlohmann::json calls_ = nlohmann::json::array();
    bool on_ = false;
};
