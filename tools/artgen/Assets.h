// The set of generated assets: sheet frames grouped by sheet, loose pictures by path and
// text files. Drawing modules fill it; main writes it out (packing the sheets).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

// The five sprite sheets of the board, by the base name of their plist.
inline const char* const kSheetGems = "Gems";
inline const char* const kSheetBlocks = "Blocks";
inline const char* const kSheetNormalBomb = "normal_bomb_effect";
inline const char* const kSheetSpecialBomb = "special_bomb_effect";
inline const char* const kSheetBlockBomb = "block_bomb_effect";

struct Frame {
    std::string name;
    PicPtr pic;
};

class AssetSet {
public:
    // Adds a frame to a sheet; a name already present in any sheet is a programming error.
    void frame(const std::string& sheet, const std::string& name, PicPtr pic);
    // A loose picture; ".jpg" paths are written as JPEG, everything else as PNG.
    void file(const std::string& path, PicPtr pic);
    void text(const std::string& path, const std::string& contents);

    std::map<std::string, std::vector<Frame>>& sheets() { return sheets_; }
    std::vector<std::pair<std::string, PicPtr>>& files() { return files_; }
    std::vector<std::pair<std::string, std::string>>& texts() { return texts_; }
    const std::map<std::string, std::vector<Frame>>& sheets() const { return sheets_; }
    const std::vector<std::pair<std::string, PicPtr>>& files() const { return files_; }
    const Pic* findFrame(const std::string& name) const;

private:
    std::map<std::string, std::vector<Frame>> sheets_;
    std::vector<std::pair<std::string, PicPtr>> files_;
    std::vector<std::pair<std::string, std::string>> texts_;
    std::map<std::string, const Pic*> frameIndex_;
};

// The drawing modules, one per concern.
void drawGems(AssetSet& out);
void drawBlocks(AssetSet& out);
void drawEffects(AssetSet& out);
void drawHud(AssetSet& out);
void drawMenu(AssetSet& out);
void drawDialogs(AssetSet& out);
void drawMapAndShop(AssetSet& out);
void drawStageMap(AssetSet& out);
void drawHole(AssetSet& out);
void drawShop(AssetSet& out);

// The white ring of "gem_special_out.png", both a Gems frame and a loose picture.
PicPtr specialOutRing();
void drawHelp(AssetSet& out);
void drawLevelWindows(AssetSet& out);
void drawFonts(AssetSet& out);
void drawDesktop(AssetSet& out);

}  // namespace art
