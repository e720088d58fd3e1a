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
    for (int i = 0; i < lv::kCells; ++i) v[i] = gems[i]->getValue();
    return v;
}

void GameLogic_match::updateMatchColor() {
    for (int i = 0; i < lv::kCells; ++i) {
        GemObject* g = gems[i];
        if (!g->arrived) continue;
        g->arrived = false;
        if (!g->isSwapped && !g->isWall()) {
            env().effect("gem_collider.mp3");
            g->playLandAnim();
        } else {
            g->isSwapped = false;
        }
        matchColors(i, false);
    }
}

GameLogic_match::GameLogic_match() {
    matchClearList.reserve(lv::kCells);
    newSpecialList.reserve(lv::kCells);
    for (int i = 0; i < lv::kCells; ++i) blocks[i]->bindFactsSlot(&blockFacts_[i]);
}

GameLogic_match::~GameLogic_match() {
    // A block may outlive the board for a moment (an action holds it).
    for (auto& b : blocks) b->bindFactsSlot(nullptr);
}

int GameLogic_match::lineColorAt(int i) const {
    const GemObject* g = gems[i];
    const int c = g->getColor();
    return isLineColor(c) && !g->isMoving && !g->beeTargeted && (blockFacts_[i] & BlockObject::FACT_MATCH) ? c : 0;
}

namespace {

// How far a line may run from a cell in each direction within two cells: the board's edges.
struct Reach {
    uint8_t left, right, up, down;
};
constexpr std::array<Reach, lv::kCells> kReach = [] {
    std::array<Reach, lv::kCells> r{};
    auto upTo2 = [](int n) { return static_cast<uint8_t>(n < 2 ? n : 2); };
    for (int i = 0; i < lv::kCells; ++i) {
        const int row = lv::cellRow(i), col = lv::cellCol(i);
        r[static_cast<size_t>(i)] = {upTo2(col), upTo2(lv::kCols - 1 - col), upTo2(row), upTo2(lv::kRows - 1 - row)};
    }
    return r;
}();

// The colour of gem value v; plain gems (values 1 to 9) are their colour.
inline int colorOf(int v) { return v >= 0 && v < 10 ? v : lv::gemColor(v); }

}  // namespace

inline bool GameLogic_match::hasLineAt(int pos) const {
    // Only the colours first: most cells have no neighbour of their own colour.
    const int c = colorOf(gems[pos]->getValue());
    if (!isLineColor(c)) return false;
    auto same = [this, c](int i) {
        const int v = gems[i]->getValue();
        return v == c || (v >= 10 && lv::gemColor(v) == c);
    };
    auto joins = [this, &same](int i) {
        const GemObject* g = gems[i];
        return same(i) && !g->isMoving && !g->beeTargeted && (blockFacts_[i] & BlockObject::FACT_MATCH);
    };
    const Reach r = kReach[static_cast<size_t>(pos)];
    // A line of 3 through pos: two joining cells on one side, or one on each side. The
    // nearest neighbours' colours decide most cells at once.
    auto line = [&](int step, int before, int after) {
        const bool b1 = before >= 1 && same(pos - step), a1 = after >= 1 && same(pos + step);
        if (!b1 && !a1) return false;
        const bool jb1 = b1 && joins(pos - step), ja1 = a1 && joins(pos + step);
        if (jb1 && ja1) return true;
        if (jb1) return before >= 2 && joins(pos - 2 * step);
        if (ja1) return after >= 2 && joins(pos + 2 * step);
        return false;
    };
    if (!line(1, r.left, r.right) && !line(lv::kCols, r.up, r.down)) return false;
    return lineColorAt(pos) != 0;
}

bool GameLogic_match::matchColors(int pos, bool helpOnly) {
    // Without a line through pos the search finds nothing: no clear, no record, no hook (and
    // the lists stay empty, as every evaluation leaves them).
    if (!lv::isCell(pos) || !hasLineAt(pos)) return false;
    matchVisited.reset();
    matchClearList.clear();
    newSpecialList.clear();
    return evaluateLines(pos, helpOnly);
}

bool GameLogic_match::evaluateLines(int pos, bool helpOnly) {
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
    // Bomb may start further evaluations' effects; work on copies of the lists (each holds a
    // cell at most once).
    int clearList[lv::kCells];
    const int clearCount = static_cast<int>(matchClearList.size());
    std::copy(matchClearList.begin(), matchClearList.end(), clearList);
    struct Made {
        int pos, area, magic, row, column;
    } specials[lv::kCells];
    int specialCount = 0;
    for (const auto& s : newSpecialList)
        specials[specialCount++] = {s->pos, s->areaGems, s->magicGems, s->rowGems, s->columnGems};
    for (int k = 0; k < clearCount; ++k) {
        const int p = clearList[k];
        if (helpOnly)
            gems[p]->showHelpAnim();
        else
            GameLogic_bomb::Bomb(p, -1, false);
    }
    if (!helpOnly) {
        for (int k = 0; k < specialCount; ++k) {
            const Made& s = specials[k];
            const int sp = s.pos;
            if (!lv::isCell(sp) || !gems[sp]->isEmpty() || !(blockFacts_[sp] & BlockObject::FACT_INSERT)) continue;
            auto place = [&](int v, int n) {
                for (int j = 0; j < n; ++j) {
                    const int cell = gems[sp]->isEmpty() ? sp : getEmptyPosRound(sp);
                    if (cell < 0) continue;
                    gems[cell]->create(v);
                }
            };
            place(lv::makeGem(GEM_AREA, c), s.area);
            place(lv::makeGem(GEM_MAGIC, COLOR_NEUTRAL), s.magic);
            place(lv::makeGem(GEM_ROW, c), s.row);
            place(lv::makeGem(GEM_COLUMN, c), s.column);
        }
    }
    matchVisited.reset();
    matchClearList.clear();
    newSpecialList.clear();
    return found;
}

void GameLogic_match::matchColor(int pos) {
    if (!lv::isCell(pos) || matchVisited.test(static_cast<size_t>(pos))) return;
    matchVisited.set(static_cast<size_t>(pos));
    const int color = lineColorAt(pos);
    if (color == 0) return;

    // A row holds at most 9 cells, a column 10.
    const int row = lv::cellRow(pos), col = lv::cellCol(pos);
    int h[lv::kCols], v[lv::kRows];
    int nh = 0, nv = 0;
    h[nh++] = pos;
    for (int c = col - 1; c >= 0 && lineColorAt(row * lv::kCols + c) == color; --c) h[nh++] = row * lv::kCols + c;
    for (int c = col + 1; c < lv::kCols && lineColorAt(row * lv::kCols + c) == color; ++c) h[nh++] = row * lv::kCols + c;
    v[nv++] = pos;
    for (int r = row - 1; r >= 0 && lineColorAt(r * lv::kCols + col) == color; --r) v[nv++] = r * lv::kCols + col;
    for (int r = row + 1; r < lv::kRows && lineColorAt(r * lv::kCols + col) == color; ++r) v[nv++] = r * lv::kCols + col;
    if (nv < 3) nv = 0;
    if (nh < 3) nh = 0;
    AddMatchClearPos({v, static_cast<size_t>(nv)});
    AddMatchClearPos({h, static_cast<size_t>(nh)});

    int area = 0, magic = 0, rowGems = 0, columnGems = 0;
    if (nv >= 3) {
        if (nh >= 3) area += 1;
        if (nv >= 5)
            magic += 1;
        else if (nv == 4)
            rowGems += 1;
    }
    if (nh >= 5)
        magic += 1;
    else if (nh == 4)
        columnGems += 1;
    // A record is made only for a shape that is kept: an area bomb, or the first shape.
    if ((area > 0 || magic > 0 || rowGems > 0 || columnGems > 0) && (area > 0 || newSpecialList.empty())) {
        NewSpcialGemInfos* s = NewSpcialGemInfos::create(pos);
        s->areaGems = area;
        s->magicGems = magic;
        s->rowGems = rowGems;
        s->columnGems = columnGems;
        newSpecialList.emplace_back(s);
    }

    for (int k = 0; k < nv; ++k) matchColor(v[k]);
    for (int k = 0; k < nh; ++k) matchColor(h[k]);
}

bool GameLogic_match::IsMatchColor(int a, int b) const {
    if (!lv::isCell(a) || !lv::isCell(b)) return false;
    const GemObject* gb = gems[b];
    if (!(blockFacts_[b] & BlockObject::FACT_MATCH) || gb->isMoving || gb->beeTargeted) return false;
    const int cb = gb->getColor();
    return isLineColor(cb) && cb == gems[a]->getColor();
}

bool GameLogic_match::isMatchIgnorePos(int pos) const {
    return lv::isCell(pos) && matchVisited.test(static_cast<size_t>(pos));
}

void GameLogic_match::AddMatchClearPos(std::span<const int> cells) {
    // New cells go to the front; an entry that occurs again further back is dropped, so a
    // cell already listed keeps its old place (and of a cell given twice, the later stays).
    if (cells.empty()) return;
    std::bitset<lv::kCells> listed;
    for (int p : matchClearList)
        if (lv::isCell(p)) listed.set(static_cast<size_t>(p));
    int fresh[lv::kCells];  // the new cells, last first
    size_t n = 0;
    for (size_t i = cells.size(); i-- > 0;) {
        const int p = cells[i];
        if (!lv::isCell(p) || listed.test(static_cast<size_t>(p))) continue;
        listed.set(static_cast<size_t>(p));
        fresh[n++] = p;
    }
    matchClearList.insert(matchClearList.begin(), n, 0);
    for (size_t k = 0; k < n; ++k) matchClearList[k] = fresh[n - 1 - k];
}

int GameLogic_match::getEmptyPosRound(int pos) {
    for (int n : getSidesPosS(pos)) {
        if (n >= 0 && (blockFacts_[n] & BlockObject::FACT_INSERT) && gems[n]->isEmpty()) return n;
    }
    return -1;
}

namespace {

// The colour (1 to 6) with which gem value v in a cell with block facts f takes part in the
// line test on values; 0 when it takes part in none.
int valueLineColor(int v, uint16_t f) {
    const int c = lv::gemColor(v);
    return v > 0 && isLineColor(c) && (f & BlockObject::FACT_MATCH) ? c : 0;
}

// The line test on values: whether the colour at pos (colorAt (cell): 0 for none) makes a
// horizontal or vertical line of 3 with the cells beside it. Moving or bee-targeted gems are
// not looked at.
template <class ColorAt>
bool lineThrough(int pos, ColorAt colorAt) {
    const int c = colorAt(pos);
    if (c == 0) return false;
    const int row = lv::cellRow(pos), col = lv::cellCol(pos);
    int count = 1;
    for (int k = 1; k <= 2 && col - k >= 0 && colorAt(pos - k) == c; ++k)
        if (++count >= 3) return true;
    for (int k = 1; k <= 2 && col + k < lv::kCols && colorAt(pos + k) == c; ++k)
        if (++count >= 3) return true;
    count = 1;
    for (int k = 1; k <= 2 && row - k >= 0 && colorAt(pos - k * lv::kCols) == c; ++k)
        if (++count >= 3) return true;
    for (int k = 1; k <= 2 && row + k < lv::kRows && colorAt(pos + k * lv::kCols) == c; ++k)
        if (++count >= 3) return true;
    return false;
}

}  // namespace

bool GameLogic_match::matchColors(int pos, const GemValues& values) {
    return lv::isCell(pos) && lineThrough(pos, [&](int p) { return valueLineColor(values[p], blockFacts_[p]); });
}

bool GameLogic_match::swapMakesLine(int a, int b) const {
    if (!lv::isCell(a) || !lv::isCell(b)) return false;
    const int va = gems[a]->getValue(), vb = gems[b]->getValue();
    auto colorAt = [&](int p) { return valueLineColor(p == a ? vb : p == b ? va : gems[p]->getValue(), blockFacts_[p]); };
    return lineThrough(a, colorAt) || lineThrough(b, colorAt);
}

void SwapLineTest::prepareAll() {
    prepareUpTo(lv::kCells);
    // A pair of cells of one colour gives that colour's bit; a pair of cells that take part in
    // no line (0) gives nothing.
    auto pair = [](int x, int y) { return x == y && x != 0 ? 1 << x : 0; };
    for (int i = 0; i < lv::kCells; ++i) {
        const int* q = lineColor_ + kPadded[static_cast<size_t>(i)];
        const int left = pair(q[-1], q[-2]), right = pair(q[1], q[2]);
        const int up = pair(q[-kWidth], q[-2 * kWidth]), down = pair(q[kWidth], q[2 * kWidth]);
        const int row = left | right | pair(q[-1], q[1]);
        const int column = up | down | pair(q[-kWidth], q[kWidth]);
        leftOrColumn_[i] = left | column;
        rightOrColumn_[i] = right | column;
        upOrRow_[i] = up | row;
        downOrRow_[i] = down | row;
    }
}

void SwapLineTest::prepareUpTo(int end) {
    end = end >= lv::kCells ? lv::kCells : (lv::cellRow(end - 1) + 1) * lv::kCols;
    int i = ready_;
    for (; i < end; ++i) {
        const int v = board_.gems[i]->getValue();
        const int c = colorOf(v);
        const int color = v > 0 && isLineColor(c) ? c : 0;
        const int mask = (board_.blockFacts(i) & BlockObject::FACT_MATCH) ? ~0 : 0;
        gemColor_[i] = color;
        matchMask_[i] = mask;
        lineColor_[kPadded[static_cast<size_t>(i)]] = color & mask;
    }
    if (i > ready_) ready_ = i;
}
