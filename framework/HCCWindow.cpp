/*
 * Brings a dialog on screen, moves its "bg" widget in and out, and takes the dialog down again.
 * show() lays out the root widget, pushes the window on the stack and starts the opening moves.
 * closeWindow() turns touch off and runs endAnim(), which leads to onClose(), and that only queues
 * the window. The manager later calls close(), which lets go of the widgets and the class's
 * instance pointer.
 */
#include "framework/HCCWindow.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "framework/AutoSceneSize.h"

HCCWindow::~HCCWindow() { clearInstance(); }

std::string HCCWindow::className(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // __cxa_demangle allocates its result with malloc, so it is freed here, after name has copied
    // it; on failure the pointer is null and free does nothing.
    std::free(readable);
    // For "game::GameWin" the last "::" is at 4, so the name is cut from 6 and gives "GameWin".
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Reached from close() and again from the destructor, which also covers a window freed without
// close(). Nulling the hook makes the second call do nothing.
void HCCWindow::clearInstance() {
    if (m_clearInstance) m_clearInstance(this);
    m_clearInstance = nullptr;
}

eng::ui::Widget* HCCWindow::getBg() const {
    return m_rootWidget ? eng::ui::seekWidgetByName(m_rootWidget.get(), "bg") : nullptr;
}

void HCCWindow::show() {
    if (m_rootWidget) {
        AutoSceneSize& screen = AutoSceneSize::S();
        m_rootWidget->setAnchorPoint(eng::Vec2(0, 0));
        m_rootWidget->setPosition(0, 0);
        m_rootWidget->setSize(screen.size());
        m_rootWidget->setTouchEnabled(true);  // claims every touch on screen: the dialog is modal
        if (m_layer) m_layer->addWidget(m_rootWidget.get());
        // Asked for before pushWindow(), so this window is not counted: the first one gets 50 + 10
        // = 60, one opened over it 70.
        m_zOrder = HWindowsManager::S().getTopZOrder();
        m_rootWidget->setZOrder(m_zOrder);
        eng::ui::Widget* bg = getBg();
        if (bg && m_isCenter) bg->setPosition(screen.center());
        if (bg) m_touchGuard = std::make_unique<HUIWidgetHelper>(bg);
    }
    // Must come before startAnim(): without "bg" that calls onStartAnimOver() at once, and an
    // override closing the window there needs it on the open list to be queued.
    HWindowsManager::S().pushWindow(this);
    startAnim();
}

void HCCWindow::startAnim() {
    if (!m_rootWidget) return;
    if (m_animKind != ANIM_DROP && m_animKind != ANIM_SLIDE) return;
    eng::ui::Widget* bg = getBg();
    if (!bg) {
        onStartAnimOver();
        return;
    }
    AutoSceneSize& screen = AutoSceneSize::S();
    // The resting place, read before "bg" is moved off screen, since each move below is worked out
    // from it. With p.y = 400 a drop goes to 380, then 410, then 400.
    const eng::Vec2 p = bg->getPosition();
    eng::Sequence* moves;
    if (m_animKind == ANIM_DROP) {
        bg->setPosition(p.x, screen.top + kDropHeight);
        moves = eng::Sequence::create({eng::MoveTo::create(0.3f, eng::Vec2(p.x, p.y - 20)),
                                       eng::MoveTo::create(0.1f, eng::Vec2(p.x, p.y + 10)),
                                       eng::MoveTo::create(0.1f, p),
                                       eng::CallFunc::create(this, &HCCWindow::onStartAnimOver)});
    } else {
        bg->setPosition(screen.right + kSlideWidth, p.y);
        moves = eng::Sequence::create({eng::MoveTo::create(0.3f, eng::Vec2(p.x - 20, p.y)),
                                       eng::MoveTo::create(0.1f, eng::Vec2(p.x + 20, p.y)),
                                       eng::MoveTo::create(0.1f, p),
                                       eng::CallFunc::create(this, &HCCWindow::onStartAnimOver)});
    }
    moves->setTag(kAnimTag);
    bg->runAction(moves);
}

void HCCWindow::endAnim() {
    if (!m_rootWidget) return;  // such a window is never closed this way
    eng::ui::Widget* bg = getBg();
    if ((m_animKind != ANIM_DROP && m_animKind != ANIM_SLIDE) || !bg) {
        onClose();
        return;
    }
    // Here the moves start from wherever "bg" is now. With p.x = 300 a slide backs up to 280, then
    // leaves for 940.
    const eng::Vec2 p = bg->getPosition();
    eng::Sequence* moves;
    if (m_animKind == ANIM_DROP) {
        moves = eng::Sequence::create({eng::MoveTo::create(0.1f, eng::Vec2(p.x, p.y - 20)),
                                       eng::MoveTo::create(0.3f, eng::Vec2(p.x, AutoSceneSize::S().top + kDropHeight)),
                                       eng::CallFuncN::create(this, &HCCWindow::onCloseAnimOver)});
    } else {
        moves = eng::Sequence::create({eng::MoveTo::create(0.1f, eng::Vec2(p.x - 20, p.y)),
                                       eng::MoveTo::create(0.3f, eng::Vec2(p.x + kSlideWidth, p.y)),
                                       eng::CallFuncN::create(this, &HCCWindow::onCloseAnimOver)});
    }
    moves->setTag(kAnimTag);
    bg->runAction(moves);
}

void HCCWindow::onCloseAnimOver(eng::Node* /*node*/) { onClose(); }

void HCCWindow::onClose() { HWindowsManager::S().closeWindow(this); }

void HCCWindow::close() {
    HIWindow::close();
    if (m_rootWidget) {
        // Handed to the pool: the handler that led here may still be running on a widget of it.
        eng::ui::Widget* root = m_rootWidget.get();
        // This reference has to be taken before the next steps drop the parent's and the window's
        // own.
        root->retain();
        root->autorelease();
        root->removeFromParent();
        m_rootWidget.reset();
    }
    m_touchGuard.reset();
    clearInstance();
}

void HCCWindow::setTocuhEnable(bool on) {
    if (m_touchGuard) m_touchGuard->setTouchEnable(on);
}

void HCCWindow::closeWindow() {
    // Comes first so that a second tap during the 0.4 seconds of closing moves does not start them
    // again.
    setTocuhEnable(false);
    endAnim();
}
