/*
 * Collects the calls HJNI reports in one process-wide JSON array, filled by an observer between
 * start() and stop() and emptied by take(), so a call is handed out once.
 */
#include "harness/JavaCallLog.h"

#include "data/G.h"
#include "shell/HJNI.h"

namespace {
nlohmann::json& calls() {
    static nlohmann::json recorded = nlohmann::json::array();
    return recorded;
}
}  // namespace

void JavaCallLog::start() {
    calls() = nlohmann::json::array();
    HJNI::setCallObserver([](const std::string& method, const nlohmann::json& args) {
        calls().push_back({{"method", method}, {"args", args}});
    });
}

void JavaCallLog::stop() {
    HJNI::setCallObserver(nullptr);
    calls() = nlohmann::json::array();
}

nlohmann::json JavaCallLog::take() {
    nlohmann::json out = nlohmann::json::array();
    // Swapping in an empty array, not null, makes a quiet dump print [].
    out.swap(calls());
    return out;
}

std::string JavaCallLog::dumpFields() {
    const nlohmann::json pending = {{"kind", G::g_last_buytype}, {"id", G::g_last_buyid}};
    return ",\"pending_purchase\":" + pending.dump() + ",\"events\":" + take().dump();
}
