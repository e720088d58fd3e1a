/*
 * Forwards each request to its hook when one is set and otherwise takes the fallback on the spot,
 * so callers need not test hooks themselves. The test runs at every call, so a hook set or reset
 * later takes effect at once. Apart from that, a process-wide cache keeps formatted names.
 */
#include "board/BoardEnv.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string_view>

#include "data/HPersistence.h"
#include "engine/Director.h"

const std::string& keptName(const char* fmt, int i) {
    // Maps keep their elements in place, so the references handed out stay valid.
    static auto* names = new std::map<std::string, std::map<int, std::string>, std::less<>>();
    // The key is the text of fmt, not its address, and the transparent comparison finds it without
    // building a string.
    auto f = names->find(std::string_view(fmt));
    if (f == names->end()) f = names->emplace(fmt, std::map<int, std::string>()).first;
    auto n = f->second.find(i);
    if (n == f->second.end()) {
        char buf[256];
        std::snprintf(buf, sizeof buf, fmt, i);
        n = f->second.emplace(i, buf).first;
    }
    return n->second;
}

const BoardEnv& BoardEnv::defaults() {
    static const BoardEnv env;
    return env;
}

void BoardEnv::reset() { *this = BoardEnv(); }

void BoardEnv::effect(const std::string& name) const {
    if (playEffect) playEffect(name);
}

void BoardEnv::effect(const char* name) const {
    if (playEffect) playEffect(name);
}

bool BoardEnv::windowOpen() const { return isAnyWindowOpen ? isAnyWindowOpen() : false; }

void BoardEnv::save() const {
    if (saveToFile)
        saveToFile();
    else
        HPersistence::S().SaveToFile();
}

void BoardEnv::coinOffer() const {
    if (openCoinOffer) openCoinOffer();
}

void BoardEnv::report(const std::string& event, const std::vector<std::string>& texts) const {
    if (reportEvent) reportEvent(event, texts);
}

eng::Size BoardEnv::getVisibleSize() const {
    return visibleSize ? visibleSize() : eng::Director::S().getVisibleSize();
}

eng::Vec2 BoardEnv::getVisibleOrigin() const {
    return visibleOrigin ? visibleOrigin() : eng::Director::S().getVisibleOrigin();
}

eng::Vec2 BoardEnv::getScreenCenter() const {
    const eng::Size s = getVisibleSize();
    const eng::Vec2 o = getVisibleOrigin();
    // The origin counts too: origin (0, 100) with size 640 by 960 gives (320, 580).
    return eng::Vec2(o.x + s.width / 2, o.y + s.height / 2);
}
