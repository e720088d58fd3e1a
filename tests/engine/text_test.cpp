// Plain UI text: measured from the font's advances at the asked size, wrapped between words to
// its text area, a missing character drawn as U+FFFD and logged once, button titles drawn.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"

namespace {

using eng::LabelText;

// SetUp sets the asset root before it loads the font, because the file is looked up below that
// root. TearDown empties the font cache, so the font pointer must not be used after a test ends.
class TextTest : public enginetest::EngineTest {
protected:
    eng::BMFont* font = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils::S().setAssetRoot(TIDDOK_ASSET_DIR);
        font = eng::BMFont::load(LabelText::kFontFile);
        ASSERT_NE(font, nullptr) << "the build makes the UI text font";
    }
    void TearDown() override {
        eng::BMFont::clearCache();
        EngineTest::TearDown();
    }
    // Works out the expected width apart from the layout: advances are summed in the font's own
    // units, then scaled by size / font->size. A sum of 100 in a font of size 40 gives 50 at size
    // 20. The characters must be ASCII and in the font, since the glyph pointer is used without a
    // null test.
    float advance(const std::string& ascii, float size) const {
        float w = 0;
        for (char c : ascii) w += float(font->glyph(uint32_t(c))->xadvance);
        return w * size / float(font->size);
    }
};

TEST_F(TextTest, ALineIsAsWideAsItsAdvancesAtTheAskedSize) {
    for (float size : {12.0f, 20.0f, 40.0f}) {
        LabelText* l = LabelText::create("Level", size);
        EXPECT_NEAR(l->getContentSize().width, advance("Level", size), 0.01f) << size;
        EXPECT_NEAR(l->getContentSize().height, float(font->lineHeight) * size / float(font->size), 0.01f);
        EXPECT_EQ(l->getLineCount(), 1);
        EXPECT_FALSE(l->isPlaceholder());
    }
}

TEST_F(TextTest, LinesBreakBetweenWordsToFitTheAreaWidth) {
    const std::string text = "Swap two gems to make a line of three of one colour.";
    LabelText* l = LabelText::create(text, 24, eng::Size(220, 0), eng::TextAlignment::Left);
    EXPECT_GT(l->getLineCount(), 2);
    EXPECT_EQ(l->getContentSize().width, 220) << "the area's width";
    for (const eng::PlacedGlyph& g : l->placedGlyphs()) {
        EXPECT_GE(g.quad.getMinX(), -4.0f);
        EXPECT_LE(g.quad.getMaxX(), 224.0f) << "inside the area (glyph padding aside)";
    }
    // Whatever is not a space is counted, the full stop included, so a character lost or drawn
    // twice at a line break changes the result.
    size_t letters = 0;
    for (char c : text) letters += c != ' ';
    EXPECT_EQ(l->placedGlyphs().size(), letters) << "spaces draw nothing, no letter is lost";

    LabelText* one = LabelText::create(text, 24);
    EXPECT_EQ(one->getLineCount(), 1) << "without an area the text stays on one line";
    LabelText* two = LabelText::create("one\ntwo", 24);
    EXPECT_EQ(two->getLineCount(), 2);
}

TEST_F(TextTest, AWordWiderThanTheAreaIsBrokenInside) {
    // The text has no space to break at, so a second line can come only from a break inside the
    // word.
    LabelText* l = LabelText::create("Unbelievably", 40, eng::Size(100, 0));
    EXPECT_GT(l->getLineCount(), 1);
}

TEST_F(TextTest, AMissingCharacterDrawsTheReplacementGlyphAndIsLoggedOnce) {
    // The literal is split before b because b is a hex digit and would be read as part of the
    // escape before it.
    LabelText* a = LabelText::create("a\xE2\x86\x92" "b", 20);  // U+2192, not in the font
    LabelText::create("\xE2\x86\x92", 20);
    EXPECT_EQ(a->placedGlyphs().size(), 3u);
    EXPECT_EQ(logsContaining("no glyph for U+2192"), 1u);
    const eng::BMFontGlyph* rep = font->glyph(0xFFFD);
    ASSERT_NE(rep, nullptr);
    // Glyph 1 is the arrow between a and b; its texture rectangle has to start at the x of U+FFFD.
    EXPECT_EQ(a->placedGlyphs()[1].texRect.origin.x, float(rep->x));
}

TEST_F(TextTest, VerticalAlignmentPlacesTheTextInATallArea) {
    LabelText* top = LabelText::create("Hi", 20, eng::Size(200, 200), eng::TextAlignment::Center, eng::TextVAlignment::Top);
    LabelText* bottom =
        LabelText::create("Hi", 20, eng::Size(200, 200), eng::TextAlignment::Center, eng::TextVAlignment::Bottom);
    EXPECT_EQ(top->getContentSize(), eng::Size(200, 200));
    // y grows upwards, so text at the top of the 200 high area lies above 150 and text at the
    // bottom below 50.
    EXPECT_GT(top->placedGlyphs()[0].quad.getMinY(), 150.0f);
    EXPECT_LT(bottom->placedGlyphs()[0].quad.getMaxY(), 50.0f);
}

// Layouts share their working lists: one text laid out after a longer one (more paragraphs,
// more lines, more glyphs) comes out exactly as it did before it.
TEST_F(TextTest, ALayoutIsTheSameWhateverWasLaidOutBefore) {
    // Holds copies of the results, so a later layout cannot change what is compared.
    struct Shape {
        eng::Size size;
        int lines;
        std::vector<eng::Rect> quads;
    };
    auto shapeOf = [](const std::string& text, const eng::Size& area) {
        LabelText* l = LabelText::create(text, 24, area, eng::TextAlignment::Center);
        Shape s{l->getContentSize(), l->getLineCount(), {}};
        for (const eng::PlacedGlyph& g : l->placedGlyphs()) s.quads.push_back(g.quad);
        return s;
    };
    const std::vector<std::pair<std::string, eng::Size>> texts = {
        {"12/40", {}},
        {"one\ntwo\n\nthree words wrapped here", eng::Size(120, 0)},
        {"ab\ncd", {}},
        {"Swap two gems to make a line of three of one colour.", eng::Size(220, 0)},
        {"", {}},
    };
    std::vector<Shape> first;
    for (const auto& [text, area] : texts) first.push_back(shapeOf(text, area));
    // k takes 4 down to 0; testing before the decrement keeps the unsigned index from wrapping
    // inside the body. The two-line "ab" text first followed the longer four-paragraph one and now
    // follows the gem sentence.
    for (size_t k = texts.size(); k-- > 0;) {  // again, each after different ones
        const Shape again = shapeOf(texts[k].first, texts[k].second);
        EXPECT_EQ(again.size, first[k].size) << texts[k].first;
        EXPECT_EQ(again.lines, first[k].lines) << texts[k].first;
        EXPECT_EQ(again.quads, first[k].quads) << texts[k].first;
    }
}

TEST_F(TextTest, AButtonTitleIsDrawnOverItsPicture) {
    auto* b = eng::ui::Button::create();
    b->setTitleText("Play");
    b->setTitleFontSize(30);
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    EXPECT_EQ(b->getTitleRenderer()->placedGlyphs().size(), 4u);
    eng::DrawList list;
    // The button was given no picture, so the list holds the title's quads alone.
    b->visit(list, eng::AffineTransform::IDENTITY, 255, eng::Color3B::WHITE);
    EXPECT_EQ(list.size(), 4u) << "one quad per letter";
    // An empty title drops the renderer, so a pointer taken before this call must be fetched
    // again.
    b->setTitleText("");
    EXPECT_EQ(b->getTitleRenderer(), nullptr);
}

}  // namespace
