/*
 * Gathers calls through an observer that holds this object's address, so a recording log must stay
 * where it is.
 */
#include "scenes/JavaCallLog.h"

#include "data/G.h"
#include "shell/HJNI.h"

void JavaCallLog::start() {
    calls_ = nlohmann::json::array();
    on_ = true;
    HJNI::setCallObserver([this](const std::string& method, const nlohmann::json& args) {
        calls_.push_back({{"method", method}, {"args", args}});
    });
}

void JavaCallLog::stop() {
    // A log that is not recording leaves the shared observer alone, as it may belong to another.
    if (!on_) return;
    on_ = false;
    HJNI::setCallObserver(nullptr);
}

nlohmann::json JavaCallLog::take() {
    nlohmann::json out = nlohmann::json::array();
    out.swap(calls_);
    return out;
}

std::string JavaCallLog::dumpFields() {
    const nlohmann::json pending = {{"kind", G::g_last_buytype}, {"id", G::g_last_buyid}};
    return ",\"pending_purchase\":" + pending.dump() + ",\"events\":" + take().dump();
}
