#include "board/BoardEnv.h"

#include <cstdarg>
#include <cstdio>

#include "data/HPersistence.h"
#include "engine/Director.h"

std::string strf(const char* fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

BoardEnv& BoardEnv::S() {
    static BoardEnv env;
    return env;
}

void BoardEnv::reset() { *this = BoardEnv(); }

void BoardEnv::effect(const std::string& name) const {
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
    return eng::Vec2(o.x + s.width / 2, o.y + s.height / 2);
}
