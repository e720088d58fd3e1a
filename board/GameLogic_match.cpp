#include "board/GameLogic_match.h"

#include <algorithm>

#include "board/BoardEnv.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

// Lines are made of the six playable colours only: colour 7 never matches, and colour 0 is
// an empty slot or a wall, which must not form lines with empty cells or other walls.
static bool isLineColor(int c) { return c >= COLOR_1 && c <= COLOR_6; }

void GameLogic_match::Combo() {}

GemValues GameLogic_match::copyGemValues() const {
    GemValues v{};
    for (int i = 0; i < lv::kCells; ++i) v[i] = gems[i]->value;
    return v;
}

void GameLogic_match::updateMatchColor() {
    for (int i = 0; i < lv::kCells; ++i) {
        GemObject* g = gems[i];
        if (!g->arrived) continue;
        g->arrived = false;
        if (!g->isSwapped && !g->isWall()) {
            BoardEnv::S().effect("gem_collider.mp3");
            g->playLandAnim();
        } else {
            g->isSwapped = false;
        }
        matchColors(i, false);
    }
}

bool GameLogic_match::matchColors(int pos, bool helpOnly) {
    matchVisited.clear();
    matchClearList.clear();
    newSpecialList.clear();
    if (!lv::isCell(pos)) return false;
    const int c = gems[pos]->getColor();
    matchColor(pos);
    const bool found = !matchClearList.empty();
    if (found && !helpOnly) Combo();
    // When an evaluation makes several records, only the area bombs remain.
    if (newSpecialList.size() >= 2) {
        newSpecialList.erase(std::remove_if(newSpecialList.begin(), newSpecialList.end(),
                                            [](const eng::RefPtr<NewSpcialGemInfos>& s) { return s->areaGems == 0; }),
                             newSpecialList.end());
    }
    // Bomb may start further evaluations' effects; work on copies of the lists.
    const std::vector<int> clearList = matchClearList;
    const std::vector<eng::RefPtr<NewSpcialGemInfos>> specials = newSpecialList;
    for (int p : clearList) {
        if (helpOnly)
            gems[p]->showHelpAnim();
        else
            GameLogic_bomb::Bomb(p, -1, false);
    }
    if (!helpOnly) {
        for (const auto& s : specials) {
            const int sp = s->pos;
            if (!lv::isCell(sp) || !gems[sp]->isEmpty() || !blocks[sp]->canInsertGem()) continue;
            auto place = [&](int v, int n) {
                for (int k = 0; k < n; ++k) {
                    const int cell = gems[sp]->isEmpty() ? sp : getEmptyPosRound(sp);
                    if (cell < 0) continue;
                    gems[cell]->create(v);
                }
            };
            place(lv::makeGem(GEM_AREA, c), s->areaGems);
            place(lv::makeGem(GEM_MAGIC, COLOR_NEUTRAL), s->magicGems);
            place(lv::makeGem(GEM_ROW, c), s->rowGems);
            place(lv::makeGem(GEM_COLUMN, c), s->columnGems);
        }
    }
    matchVisited.clear();
    matchClearList.clear();
    newSpecialList.clear();
    return found;
}

void GameLogic_match::matchColor(int pos) {
    if (isMatchIgnorePos(pos)) return;
    matchVisited.push_back(pos);
    if (!lv::isCell(pos) || !blocks[pos]->isMatchColor()) return;
    const GemObject* g = gems[pos];
    if (g->isEmpty() || g->isMoving || g->beeTargeted || !isLineColor(g->getColor())) return;

    const int row = lv::cellRow(pos), col = lv::cellCol(pos);
    std::vector<int> h = {pos};
    for (int c = col - 1; c >= 0 && IsMatchColor(pos, row * lv::kCols + c); --c) h.push_back(row * lv::kCols + c);
    for (int c = col + 1; c < lv::kCols && IsMatchColor(pos, row * lv::kCols + c); ++c) h.push_back(row * lv::kCols + c);
    std::vector<int> v = {pos};
    for (int r = row - 1; r >= 0 && IsMatchColor(pos, r * lv::kCols + col); --r) v.push_back(r * lv::kCols + col);
    for (int r = row + 1; r < lv::kRows && IsMatchColor(pos, r * lv::kCols + col); ++r) v.push_back(r * lv::kCols + col);
    if (v.size() < 3) v.clear();
    if (h.size() < 3) h.clear();
    AddMatchClearPos(v);
    AddMatchClearPos(h);

    eng::RefPtr<NewSpcialGemInfos> s = NewSpcialGemInfos::create(pos);
    if (v.size() >= 3) {
        if (h.size() >= 3) s->areaGems += 1;
        if (v.size() >= 5)
            s->magicGems += 1;
        else if (v.size() == 4)
            s->rowGems += 1;
    }
    if (h.size() >= 5)
        s->magicGems += 1;
    else if (h.size() == 4)
        s->columnGems += 1;
    if (s->hasAny() && (s->areaGems > 0 || newSpecialList.empty())) newSpecialList.push_back(s);

    for (int cell : v) matchColor(cell);
    for (int cell : h) matchColor(cell);
}

bool GameLogic_match::IsMatchColor(int a, int b) const {
    if (!lv::isCell(a) || !lv::isCell(b)) return false;
    const GemObject* gb = gems[b];
    if (!blocks[b]->isMatchColor() || gb->isMoving || gb->beeTargeted) return false;
    const int cb = gb->getColor();
    return isLineColor(cb) && cb == gems[a]->getColor();
}

bool GameLogic_match::isMatchIgnorePos(int pos) const {
    return std::find(matchVisited.begin(), matchVisited.end(), pos) != matchVisited.end();
}

void GameLogic_match::AddMatchClearPos(const std::vector<int>& cells) {
    // New cells go to the front; an entry that occurs again further back is dropped, so a
    // cell already listed keeps its old place.
    std::vector<int> merged = cells;
    merged.insert(merged.end(), matchClearList.begin(), matchClearList.end());
    std::vector<int> out;
    out.reserve(merged.size());
    for (size_t i = 0; i < merged.size(); ++i)
        if (std::find(merged.begin() + static_cast<long>(i) + 1, merged.end(), merged[i]) == merged.end())
            out.push_back(merged[i]);
    matchClearList = out;
}

int GameLogic_match::getEmptyPosRound(int pos) {
    for (int n : getSidesPosS(pos)) {
        if (n >= 0 && blocks[n]->canInsertGem() && gems[n]->isEmpty()) return n;
    }
    return -1;
}

bool GameLogic_match::matchColors(int pos, const GemValues& values) {
    if (!lv::isCell(pos) || values[pos] <= 0 || !blocks[pos]->isMatchColor()) return false;
    const int c = lv::gemColor(values[pos]);
    if (!isLineColor(c)) return false;
    auto same = [&](int cell) { return blocks[cell]->isMatchColor() && lv::gemColor(values[cell]) == c && values[cell] > 0; };
    const int row = lv::cellRow(pos), col = lv::cellCol(pos);
    int count = 1;
    for (int k = 1; k <= 2 && col - k >= 0 && same(pos - k); ++k)
        if (++count >= 3) return true;
    for (int k = 1; k <= 2 && col + k < lv::kCols && same(pos + k); ++k)
        if (++count >= 3) return true;
    count = 1;
    for (int k = 1; k <= 2 && row - k >= 0 && same(pos - k * lv::kCols); ++k)
        if (++count >= 3) return true;
    for (int k = 1; k <= 2 && row + k < lv::kRows && same(pos + k * lv::kCols); ++k)
        if (++count >= 3) return true;
    return false;
}
