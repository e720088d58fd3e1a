#include "harness/SwapChooser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "board/GameLogic.h"

double BotRandom::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

using lv::kCells;
using lv::kCols;
using lv::kRows;

bool isLineColor(int c) { return c >= COLOR_1 && c <= COLOR_6; }
bool isStriped(int t) { return t == GEM_COLUMN || t == GEM_ROW; }

// Tops that close a cell or hold its gem, and take the hits of neighbouring clears.
bool sideHitTop(int t) {
    return t == TOP_STONE || t == TOP_DIRT || t == TOP_ICE || t == TOP_VIRUS || t == TOP_NEST || t == TOP_SEA_WALL;
}

// Goal-related counts of one simulated move (or of one wave of it).
struct Tally {
    std::array<double, 7> colorCleared{};
    double gemsCleared = 0, points = 0;
    double jellyLayers = 0, jellyCells = 0;
    double stoneHits = 0, stonesBroken = 0, cagesBroken = 0, virusesBroken = 0;
    double otherTops = 0, creatures = 0, timeBombs = 0, timeGems = 0, gold = 0, goldDrop = 0;
    double specialsMade = 0;

    // Member-wise difference: what was added since `o`.
    Tally operator-(const Tally& o) const {
        Tally d;
        for (size_t c = 0; c < colorCleared.size(); ++c) d.colorCleared[c] = colorCleared[c] - o.colorCleared[c];
        double Tally::*const fields[] = {&Tally::gemsCleared,  &Tally::points,       &Tally::jellyLayers,
                                         &Tally::jellyCells,   &Tally::stoneHits,    &Tally::stonesBroken,
                                         &Tally::cagesBroken,  &Tally::virusesBroken, &Tally::otherTops,
                                         &Tally::creatures,    &Tally::timeBombs,    &Tally::timeGems,
                                         &Tally::gold,         &Tally::goldDrop,     &Tally::specialsMade};
        for (auto f : fields) d.*f = this->*f - o.*f;
        return d;
    }
};

// What one swap sets off, counted on a copy of the board's values. Gems that the spawners
// will drop are unknown (value -1) and take part in no line.
struct Sim {
    std::array<int, kCells> gem{};
    std::array<int32_t, kCells> block{};
    std::array<bool, kCells> topHit{};  // a top takes one hit per wave, as on the board
    std::array<bool, kCells> cleared{};
    std::vector<int> queue;             // explosions still to run: cell x 1000 + gem value
    Tally tally;
    int maxColor = 6;

    int top(int i) const { return lv::blockTopType(block[i]); }
    int bottom(int i) const { return lv::blockBottom(block[i]); }
    bool playing(int i) const { return lv::isPlayingBottom(bottom(i)) && bottom(i) != BOTTOM_DIRT_SOURCE; }
    bool matchable(int i) const {
        const int t = top(i);
        return playing(i) && t != TOP_STONE && t != TOP_DIRT && t != TOP_ICE && t != TOP_VIRUS && t != TOP_NEST &&
               t != TOP_SEA_WALL;
    }
    int lineColor(int i) const {
        if (!matchable(i) || gem[i] <= 0) return 0;
        const int c = lv::gemColor(gem[i]);
        return isLineColor(c) ? c : 0;
    }

    // One hit on a top layer; true when it was removed.
    bool hitTop(int i) {
        const int t = top(i);
        if (t == TOP_NONE || topHit[i]) return false;
        topHit[i] = true;
        const int n = std::max(lv::blockTopNum(block[i]) - 1, 0);
        if (t == TOP_STONE) tally.stoneHits += 1;
        if (n > 0) {
            block[i] = lv::setBlockTopNum(block[i], n);
            return false;
        }
        block[i] = lv::setBlockTopType(lv::setBlockTopNum(block[i], 0), TOP_NONE);
        switch (t) {
            case TOP_STONE: tally.stonesBroken += 1; break;
            case TOP_CAGE: tally.cagesBroken += 1; break;
            case TOP_VIRUS: tally.virusesBroken += 1; break;
            default: tally.otherTops += 1; break;
        }
        return true;
    }

    // A clear of cell i (a line's cell or a cell an explosion reaches); sides: the clear also
    // hits the neighbours' tops, as line clears do.
    void hit(int i, bool sides) {
        if (!lv::isCell(i) || !playing(i)) return;
        const int t = top(i);
        if (t != TOP_NONE) {
            hitTop(i);
            return;  // the top takes the hit instead of the gem
        }
        const int v = gem[i];
        if (v <= 0 || cleared[i]) return;
        const int type = lv::gemType(v), c = lv::gemColor(v);
        if (type == GEM_GOLD) return;
        cleared[i] = true;
        gem[i] = 0;
        if (lv::isSpecialType(type) || (type >= GEM_CROSS && type <= GEM_MAGIC_ALL)) queue.push_back(i * 1000 + v);
        if (type == GEM_CREATURE || lv::isWallType(type)) {
            tally.creatures += 1;
            return;
        }
        if (isLineColor(c)) tally.colorCleared[static_cast<size_t>(c)] += 1;
        tally.gemsCleared += 1;
        tally.points += lv::isSpecialType(type) ? 150 : 10;
        if (lv::isTimeBomb(v)) tally.timeBombs += 1.0 / (1 + std::max(lv::timeBombMoves(v), 0));
        if (type == GEM_TIME) tally.timeGems += 1;
        if (lv::blockMidType(block[i]) == MID_JELLY && lv::blockMidNum(block[i]) > 0) {
            const int left = lv::blockMidNum(block[i]) - 1;
            block[i] = lv::setBlockMidNum(block[i], left);
            tally.jellyLayers += 1;
            if (left == 0) tally.jellyCells += 1;
        }
        if (!sides) return;
        for (ROPE_DIR d : {ROPE_UP, ROPE_DOWN, ROPE_LEFT, ROPE_RIGHT}) {
            const int n = lv::neighbourCell(i, d);
            if (n < 0 || !lv::isPlayingBottom(bottom(n))) continue;
            const int nt = lv::gemType(gem[n]);
            if (gem[n] > 0 && (nt == GEM_CREATURE || lv::isWallType(nt)) && !cleared[n] && top(n) == TOP_NONE) {
                cleared[n] = true;
                gem[n] = 0;
                tally.creatures += 1;
            }
            if (sideHitTop(top(n))) hitTop(n);
        }
    }

    void area(int p, int radius) {
        const int r = lv::cellRow(p), c = lv::cellCol(p);
        for (int dx = -radius; dx <= radius; ++dx)
            for (int dy = -radius; dy <= radius; ++dy) {
                if (std::abs(dx) + std::abs(dy) > radius) continue;
                const int rr = r + dy, cc = c + dx;
                if (rr < 0 || rr >= kRows || cc < 0 || cc >= kCols) continue;
                hit(lv::cellIndex(cc, rr), false);
            }
    }
    void line(int p, bool row) {
        const int r = lv::cellRow(p), c = lv::cellCol(p);
        for (int k = 0; k < (row ? kCols : kRows); ++k) hit(row ? lv::cellIndex(k, r) : lv::cellIndex(c, k), false);
    }
    // The most common line colour among the matchable gems (a magic gem set off by another
    // explosion takes a colour at random; the model takes the one worth most on average).
    int commonColor() const {
        std::array<int, 7> n{};
        for (int i = 0; i < kCells; ++i) n[static_cast<size_t>(lineColor(i))]++;
        int best = 1;
        for (int c = 2; c <= maxColor; ++c)
            if (n[static_cast<size_t>(c)] > n[static_cast<size_t>(best)]) best = c;
        return best;
    }
    void colorAll(int color, int asType) {
        for (int x = 0; x < kCells; ++x) {
            if (lineColor(x) != color) continue;
            if (asType == GEM_COLUMN) line(x, (x & 1) != 0);
            if (asType == GEM_AREA) area(x, 2);
            hit(x, false);
        }
    }

    // Runs the explosions queued so far (and those they reach).
    void explode() {
        while (!queue.empty()) {
            const int rec = queue.back();
            queue.pop_back();
            const int p = rec / 1000, v = rec % 1000, c = lv::gemColor(v);
            switch (lv::gemType(v)) {
                case GEM_COLUMN: line(p, false); break;
                case GEM_ROW: line(p, true); break;
                case GEM_AREA: area(p, 2); break;
                case GEM_MAGIC: colorAll(commonColor(), GEM_NORMAL); break;
                case GEM_CROSS:
                    line(p, false);
                    line(p, true);
                    break;
                case GEM_WIDE_CROSS:
                    for (int d = -1; d <= 1; ++d) {
                        const int r = lv::cellRow(p) + d, col = lv::cellCol(p) + d;
                        if (r >= 0 && r < kRows) line(lv::cellIndex(lv::cellCol(p), r), true);
                        if (col >= 0 && col < kCols) line(lv::cellIndex(col, lv::cellRow(p)), false);
                    }
                    break;
                case GEM_BIG_AREA: area(p, 3); break;
                case GEM_MAGIC_COLOR: colorAll(isLineColor(c) ? c : commonColor(), GEM_NORMAL); break;
                case GEM_MAGIC_LINES: colorAll(c, GEM_COLUMN); break;
                case GEM_MAGIC_AREAS: colorAll(c, GEM_AREA); break;
                case GEM_MAGIC_ALL:
                    for (int x = 0; x < kCells; ++x)
                        if (matchable(x)) hit(x, false);
                    break;
                default: break;
            }
        }
        topHit.fill(false);
    }

    // The lines through cell p (as the board's match search grows them) into `out`; returns
    // the special gem value the shape makes at p (0 for none).
    int lines(int p, std::vector<int>& out) {
        const int c = lineColor(p);
        if (c == 0) return 0;
        std::vector<int> todo = {p};
        std::array<bool, kCells> seen{};
        seen[static_cast<size_t>(p)] = true;
        int made = 0;
        bool first = true;
        while (!todo.empty()) {
            const int q = todo.back();
            todo.pop_back();
            const int r = lv::cellRow(q), col = lv::cellCol(q);
            std::vector<int> h = {q}, v = {q};
            for (int k = col - 1; k >= 0 && lineColor(lv::cellIndex(k, r)) == c; --k) h.push_back(lv::cellIndex(k, r));
            for (int k = col + 1; k < kCols && lineColor(lv::cellIndex(k, r)) == c; ++k) h.push_back(lv::cellIndex(k, r));
            for (int k = r - 1; k >= 0 && lineColor(lv::cellIndex(col, k)) == c; --k) v.push_back(lv::cellIndex(col, k));
            for (int k = r + 1; k < kRows && lineColor(lv::cellIndex(col, k)) == c; ++k) v.push_back(lv::cellIndex(col, k));
            const bool hl = h.size() >= 3, vl = v.size() >= 3;
            int here = 0;
            if (hl && vl) here = lv::makeGem(GEM_AREA, c);
            else if (h.size() >= 5 || v.size() >= 5) here = lv::makeGem(GEM_MAGIC, COLOR_NEUTRAL);
            else if (h.size() == 4) here = lv::makeGem(GEM_COLUMN, c);
            else if (v.size() == 4) here = lv::makeGem(GEM_ROW, c);
            if (here && (first || lv::gemType(here) == GEM_AREA)) made = here;
            first = false;
            for (const std::vector<int>* l : {&v, &h}) {
                if (l->size() < 3) continue;
                for (int x : *l) {
                    if (seen[static_cast<size_t>(x)]) continue;
                    seen[static_cast<size_t>(x)] = true;
                    todo.push_back(x);
                }
            }
            if (hl || vl) out.push_back(q);
        }
        return made;
    }

    // Clears the lines through p as a landing gem would, leaving the special gem they make.
    bool matchAt(int p) {
        std::vector<int> cells;
        const int made = lines(p, cells);
        if (cells.empty()) return false;
        for (int x : cells) hit(x, true);
        explode();
        if (made && gem[p] == 0 && top(p) == TOP_NONE) {
            gem[p] = made;
            cleared[p] = false;
            tally.specialsMade += lv::gemType(made) == GEM_MAGIC ? 1.6 : lv::gemType(made) == GEM_AREA ? 1.2 : 1.0;
        }
        return true;
    }

    // Gems fall straight down into cleared cells of their column, within each stretch of
    // open cells; what the spawners will drop is unknown (-1). Gold that lands on a magnet is
    // collected. Returns the cells whose gem moved: they are evaluated as landings.
    std::vector<int> fall() {
        std::vector<int> moved;
        for (int col = 0; col < kCols; ++col) {
            int r = kRows - 1;
            while (r >= 0) {
                auto open = [&](int row) {
                    const int i = lv::cellIndex(col, row);
                    return playing(i) && top(i) == TOP_NONE;
                };
                if (!open(r)) {
                    --r;
                    continue;
                }
                const int bottomRow = r;
                while (r >= 0 && open(r)) --r;  // the stretch is rows r + 1 .. bottomRow
                int to = bottomRow;
                for (int from = bottomRow; from > r; --from) {
                    const int i = lv::cellIndex(col, from);
                    const int v = gem[i];
                    if (v == 0) continue;
                    const int j = lv::cellIndex(col, to);
                    if (j != i) {
                        gem[j] = v;
                        gem[i] = 0;
                        moved.push_back(j);
                        if (v > 0 && lv::gemType(v) == GEM_GOLD) tally.goldDrop += to - from;
                    }
                    --to;
                }
                for (; to > r; --to) gem[lv::cellIndex(col, to)] = -1;
            }
        }
        for (int i = 0; i < kCells; ++i) {
            if (bottom(i) == BOTTOM_MAGNET && gem[i] > 0 && lv::gemType(gem[i]) == GEM_GOLD) {
                tally.gold += 1;
                gem[i] = -1;
            }
        }
        cleared.fill(false);
        return moved;
    }
};

int gemAt(const GameLogic& b, int i) { return b.gems[i]->getValue(); }

}  // namespace

SwapList legalSwaps(GameLogic& board) {
    SwapList out;
    SwapLineTest lines(board);
    lines.prepareAll();  // every pair is tried
    board.forEachSwappablePair([&](int a, int b) {
        const int va = gemAt(board, a), vb = gemAt(board, b);
        // Two plain gems (values below 10) make a move only by a line.
        bool ok = false;
        if (va >= 10 || vb >= 10) {
            const int ta = lv::gemType(va), tb = lv::gemType(vb);
            const int ca = lv::gemColor(va), cb = lv::gemColor(vb);
            ok = (ta == GEM_MAGIC && (cb != COLOR_NEUTRAL || tb == GEM_MAGIC)) || (tb == GEM_MAGIC && ca != COLOR_NEUTRAL);
            const bool sa = isStriped(ta) || ta == GEM_AREA, sb = isStriped(tb) || tb == GEM_AREA;
            ok = ok || (sa && sb);
        }
        if (ok || lines.makesLineAll(a, b)) out.push_back({a, b, 0});
        return false;
    });
    return out;
}

namespace {

// Weighs what a move (or one wave of it) did against the goals still open.
double valueOf(const GameLogic& board, const Tally& t) {
    double value = 0;
    auto goal = [&](int slot, double progress) {
        const double target = board.winConditions[slot];
        const double left = target - board.winProgress[slot];
        if (target <= 0 || left <= 0 || progress <= 0) return;
        const double p = std::min(progress, left);
        // Part of the whole goal, and more as the goal nears its end.
        value += 60.0 * p / target + 40.0 * p / left;
    };
    for (int c = 1; c <= 6; ++c) goal(c - 1, t.colorCleared[static_cast<size_t>(c)]);
    goal(WIN_SCORE, t.points);
    goal(WIN_GOLD, t.gold + 0.15 * t.goldDrop);
    goal(WIN_STONE, t.stonesBroken + 0.35 * (t.stoneHits - t.stonesBroken));
    goal(WIN_JELLY, t.jellyCells + 0.35 * (t.jellyLayers - t.jellyCells));
    goal(WIN_CAGE, t.cagesBroken);
    goal(WIN_VIRUS, t.virusesBroken);
    value += 1.0 * t.gemsCleared + 9.0 * t.specialsMade;
    value += 3.0 * t.otherTops + 2.0 * t.creatures + 60.0 * t.timeBombs;
    // A +5 s gem is worth a little time: about one move's.
    if (board.timeLimit > 0) value += 1.0 * t.timeGems;
    // Viruses spread every turn: breaking one is worth something even without the goal.
    if (board.winConditions[WIN_VIRUS] <= 0) value += 3.0 * t.virusesBroken;
    return value;
}

}  // namespace

double swapValue(const GameLogic& board, int a, int b) {
    Sim s;
    s.maxColor = std::clamp(board.maxColor, 3, 6);
    for (int i = 0; i < kCells; ++i) {
        s.gem[i] = gemAt(board, i);
        s.block[i] = board.blocks[i]->getValue();
    }
    const int va = s.gem[a], vb = s.gem[b];
    const int ta = lv::gemType(va), tb = lv::gemType(vb), ca = lv::gemColor(va), cb = lv::gemColor(vb);
    // What the swap sets off first. A magic gem or a pair of special gems goes off where it
    // stands (the gems are not exchanged); otherwise the exchanged gems make their lines.
    auto fire = [&](int cell, int value) {
        s.gem[cell] = value;
        s.hit(cell, false);
        s.explode();
    };
    auto special = [](int t) { return isStriped(t) || t == GEM_AREA; };
    if (ta == GEM_MAGIC || tb == GEM_MAGIC) {
        const int other = ta == GEM_MAGIC ? tb : ta, color = ta == GEM_MAGIC ? cb : ca;
        const int at = ta == GEM_MAGIC ? a : b;
        if (other == GEM_MAGIC) fire(at, 180 + ca);
        else if (isStriped(other)) fire(at, 160 + color);
        else if (other == GEM_AREA) fire(at, 170 + color);
        else fire(at, 150 + color);
    } else if (special(ta) && special(tb)) {
        s.gem[b] = cb;  // the partner stays as a plain gem of its colour
        fire(a, isStriped(ta) && isStriped(tb) ? 120 + ca : (ta == GEM_AREA && tb == GEM_AREA ? 140 + ca : 130 + ca));
    } else {
        std::swap(s.gem[a], s.gem[b]);
        s.matchAt(b);  // the gem that came from a
        s.matchAt(a);
    }
    double value = valueOf(board, s.tally);
    // Lines among the gems already on the board after the falls: worth less the further
    // down the chain, as the new gems may spoil or add to them.
    double weight = 0.7;
    for (int wave = 0; wave < 4; ++wave) {
        const Tally before = s.tally;
        bool any = false;
        for (int p : s.fall())
            if (s.lineColor(p) && s.matchAt(p)) any = true;
        value += weight * valueOf(board, s.tally - before);
        weight *= 0.7;
        if (!any) break;
    }
    // A move low on the board stirs more of it.
    value += 0.05 * (lv::cellRow(a) + lv::cellRow(b));
    return value;
}

BotSwap chooseSwap(GameLogic& board, BotRandom& rnd) {
    BotSwap best;
    double bestValue = -1e18;
    for (BotSwap s : legalSwaps(board)) {
        s.value = swapValue(board, s.a, s.b);
        const double ranked = s.value + 0.5 * rnd.next();
        if (ranked > bestValue) {
            bestValue = ranked;
            best = s;
        }
    }
    return best;
}

bool drawChance(G::Random48& draws, double p) {
    return static_cast<double>(draws.next()) * 0x1p-31 < p;
}

BotSwap choosePlayerSwap(GameLogic& board, const BotStyle& style, G::Random48& draws, BotRandom& ties) {
    if (style.mistakes > 0 && drawChance(draws, style.mistakes)) {
        const SwapList all = legalSwaps(board);
        if (!all.empty()) return all[draws.choice(static_cast<int>(all.size()))];
    }
    if (style.hintOnly) {
        BotSwap h;
        if (!board.findHelpSwap(h.a, h.b)) h = BotSwap{};
        return h;
    }
    return chooseSwap(board, ties);
}
