#include "harness/DrawingCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/TextFormat.h"
#include "board/GameLogic.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

// A drawing is held to a cell when nothing moves it: a gem that is not moving, a sprite
// without running actions. Anything on its way (a slide, a fall, a scale-out that removes
// itself) is judged once it stops.

namespace {

class Checker {
public:
    explicit Checker(const GameLogic& b) : b_(b) {}

    std::vector<DrawingFault> run() {
        for (int i = 0; i < lv::kCells; ++i) {
            checkGem(i);
            checkBlock(i);
        }
        checkGemLayer();
        return std::move(faults_);
    }

private:
    void fault(int cell, const std::string& what) { faults_.push_back({cell, what}); }

    // The cell whose square holds p (design units), or -1.
    int cellAt(const eng::Vec2& p) const {
        const float col = (p.x - b_.boardOrigin.x) / CELL_SIZE, row = (b_.boardOrigin.y - p.y) / CELL_SIZE;
        const int c = static_cast<int>(std::lround(col)), r = static_cast<int>(std::lround(row));
        if (c < 0 || c >= lv::kCols || r < 0 || r >= lv::kRows) return -1;
        return r * lv::kCols + c;
    }

    // The frame a sprite shows against the frame a name stands for. A name the frame cache
    // does not know (no sheet loaded, as in bare board tests) cannot be told apart: it agrees.
    static bool shows(const eng::Node* n, const std::string& frame) {
        auto* s = dynamic_cast<const eng::Sprite*>(n);
        if (!s) return false;
        if (frame.empty()) return true;
        const eng::SpriteFrame* f = eng::SpriteFrameCache::S().getSpriteFrameByName(frame);
        return !f || s->isFrameDisplayed(f);
    }

    static bool still(const eng::Node* n) { return n->getNumberOfRunningActions() == 0; }

    void checkGem(int i) {
        const GemObject* g = b_.gems[i];
        const eng::Node* n = g->node;
        if (g->getValue() == 0) {
            if (n) fault(i, "gem: an empty cell keeps a drawing");
            return;
        }
        const std::vector<GemObject::SpriteSpec>& specs = GemObject::spritesFor(g->getValue());
        if (!n) {
            if (!specs.empty()) fault(i, eng::strf("gem: value %d has no drawing", g->getValue()));
            return;
        }
        if (n->getParent() != b_.gemLayer.get()) fault(i, "gem: the drawing is not on the gem layer");
        // Spawners lie above the visible board: their gems show once they move out.
        const bool shown = !lv::isSpawnerBottom(b_.blocks[i]->getBottomType());
        if (shown && (!n->isVisible() || (still(n) && (n->getScaleX() == 0 || n->getScaleY() == 0))))
            fault(i, "gem: the drawing is hidden");
        // Values that draw nothing live only until their explosion: the drawing they had stays.
        const auto& kids = n->getChildren();
        if (!specs.empty() && kids.size() != specs.size())
            fault(i, eng::strf("gem: %zu sprites drawn, value %d has %zu", kids.size(), g->getValue(), specs.size()));
        else if (!specs.empty())
            for (size_t k = 0; k < specs.size(); ++k)
                if (!shows(kids[k], specs[k].frame)) {
                    fault(i, eng::strf("gem: sprite %zu does not show %s (value %d)", k, specs[k].frame.c_str(), g->getValue()));
                    break;
                }
        if (!g->isMoving) {
            const int at = cellAt(n->getPosition());
            if (at != i) fault(i, eng::strf("gem: drawn in cell %d", at));
        }
    }

    void checkLayer(int i, const char* layer, const BlockObject::SpriteList& sprites, const eng::Node* batch,
                    const std::string& frame) {
        if (frame.empty()) {
            if (!sprites.empty()) fault(i, eng::strf("%s: drawn where the board has none", layer));
            return;
        }
        if (sprites.empty()) {
            fault(i, eng::strf("%s: %s is not drawn", layer, frame.c_str()));
            return;
        }
        const eng::Sprite* s = sprites.front();
        if (s->getParent() != batch) fault(i, eng::strf("%s: the drawing is not on its layer", layer));
        if (!s->isVisible()) fault(i, eng::strf("%s: the drawing is hidden", layer));
        if (!shows(s, frame)) fault(i, eng::strf("%s: does not show %s", layer, frame.c_str()));
        if (still(s) && cellAt(s->getPosition()) != i) fault(i, eng::strf("%s: drawn in cell %d", layer, cellAt(s->getPosition())));
    }

    void checkBlock(int i) {
        const BlockObject* bl = b_.blocks[i];
        checkLayer(i, "top", bl->topSprites, b_.topBatch.get(), BlockObject::topFrame(bl->getValue()));
        checkLayer(i, "jelly", bl->midSprites, b_.midBatch.get(), BlockObject::midFrame(bl->getValue()));
        const std::string piece = BlockObject::bottomPieceFrame(bl->getValue());
        if (piece.empty()) return;
        const auto& list = bl->getBottomSprites();
        const bool drawn = std::any_of(list.begin(), list.end(), [&](const eng::Sprite* s) {
            return s->getParent() == b_.bottomBatch.get() && s->isVisible() && shows(s, piece);
        });
        if (!drawn) fault(i, eng::strf("bottom: %s is not drawn", piece.c_str()));
    }

    // Gem drawings that no slot holds, and drawings that sit in another gem's cell.
    void checkGemLayer() {
        const eng::Node* layer = b_.gemLayer.get();
        if (!layer) return;
        for (const eng::Node* n : layer->getChildren()) {
            if (!n->isVisible()) continue;
            int owner = -1;
            for (int i = 0; i < lv::kCells && owner < 0; ++i)
                if (b_.gems[i]->node == n) owner = i;
            const int at = cellAt(n->getPosition());
            if (owner < 0) {
                if (still(n) && at >= 0) fault(at, "gem: a drawing no gem holds is left here");
            } else if (!b_.gems[owner]->isMoving && at >= 0 && at != owner) {
                fault(at, eng::strf("gem: a second gem (cell %d's) is drawn here", owner));
            }
        }
    }

    const GameLogic& b_;
    std::vector<DrawingFault> faults_;
};

}  // namespace

std::vector<DrawingFault> drawingFaults(const GameLogic& board) { return Checker(board).run(); }

std::vector<int> drawnMismatchCells(const GameLogic& board) {
    std::vector<int> cells;
    for (const DrawingFault& f : drawingFaults(board))
        if (f.cell >= 0) cells.push_back(f.cell);
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}
