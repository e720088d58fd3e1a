/*
 * Fills one treasure icon, looking for "num" inside the icon rather than the whole layout, since
 * the icons' number labels share that name.
 */
#include "windows/HoleWindows.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void showTreasureIcon(eng::ui::Widget* root, int k, const std::string& text) {
    auto* icon = dynamic_cast<eng::ui::ImageView*>(eng::ui::seekWidgetByName(root, "icon_" + std::to_string(k)));
    if (!icon) return;
    icon->setVisible(true);
    icon->loadTexture("newHoleASea/hole_icon" + std::to_string(k + 1) + ".png");
    if (auto* num = dynamic_cast<eng::ui::TextAtlas*>(eng::ui::seekWidgetByName(icon, "num"))) num->setString(text);
}
