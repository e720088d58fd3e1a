// Picture widgets: ImageView (one picture) and Button (normal, pressed and disabled pictures,
// the pressed one shown while a touch is held on it, the disabled one while not bright, and
// an optional title). Their size is their picture's. Depends on Widget.
#pragma once

#include "engine/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, bool plist = false);
    const char* getTypeName() const override { return "ImageView"; }

    // Shows `file`; the widget takes its size. An empty name shows nothing.
    void loadTexture(const std::string& file, bool plist = false);
    const std::string& getTextureFile() const { return file_; }
    Sprite* getRenderer() const { return sprite_.get(); }

    void applyDesc(const WidgetDesc& desc) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

    bool init() override;

protected:
    ImageView() = default;
    RefPtr<Sprite> sprite_;
    std::string file_;
};

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", bool plist = false);
    const char* getTypeName() const override { return "Button"; }

    // Empty names leave a picture out; a missing pressed or disabled picture shows the normal one.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      bool plist = false);
    void loadTextureNormal(const std::string& file, bool plist = false);
    void loadTexturePressed(const std::string& file, bool plist = false);
    const std::string& getNormalFile() const { return files_[0]; }
    const std::string& getPressedFile() const { return files_[1]; }

    enum class Look : uint8_t { Normal, Pressed, Disabled };
    // The picture on show now.
    Look getLook() const;
    Sprite* getShownRenderer() const;

    // The title: plain text of the UI text font, centred on the button, tinted by its colour.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_; }
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& c) { titleColor_ = c; }
    // The title's renderer, or null while the title is empty.
    LabelText* getTitleRenderer() const { return titleLabel_.get(); }

    void applyDesc(const WidgetDesc& desc) override;
    void draw(DrawList& list, const AffineTransform& toWorld) override;

    bool init() override;

protected:
    Button() = default;
    void load(int index, const std::string& file, bool plist);

    RefPtr<Sprite> sprites_[3];
    std::string files_[3];
    std::string title_;
    RefPtr<LabelText> titleLabel_;
    float titleSize_ = 20;
    Color3B titleColor_;
};

}  // namespace eng::ui
