// What the headless tools print about the Java side: the analytics and payment calls made
// towards it since the last look (HJNI's call observer), and the pending purchase. A headless
// session records from its opening to its close; the scenario runner's and the UI scripts'
// dumps print it. Depends on HJNI, G and nlohmann-json.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class JavaCallLog {
public:
    // Records every call from now on, forgetting what was recorded.
    static void start();
    static void stop();

    // The calls since the last take, each {"method": name, "args": [...]}, then forgotten.
    static nlohmann::json take();
    // The dump fields "pending_purchase" ({"kind", "id"}) and "events" (take()), as JSON
    // members to append to an object: `,"pending_purchase":{...},"events":[...]`.
    static std::string dumpFields();
};
