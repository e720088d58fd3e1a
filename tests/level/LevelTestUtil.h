// Helpers shared by the level tests: the independent map writer and source texts.
#pragma once

#include <cstdint>
#include <string>

#include "support/TempDir.h"

namespace leveltest {

// Writes a map with the Python struct fixture writer; length cuts or pads it.
inline std::string writeFixtureMap(const testsupport::TempDir& dir, const std::string& name, int length = 609) {
    const std::string path = dir.file(name);
    const std::string cmd = "python3 " TIDDOK_TEST_DIR "/level/fixtures/write_map.py '" + path + "' " +
                            std::to_string(length);
    if (testsupport::runCommand(cmd) != 0) return "";
    return path;
}

// The values the fixture writer puts in each field.
inline int32_t fixtureBlock(int c) { return static_cast<int32_t>(static_cast<uint32_t>(c * 2654435761u)); }
inline int fixtureGem(int c) {
    if (c == 5) return 999;
    if (c == 6) return -1;
    return c % 2 ? c * 37 - 1500 : 3000 + c * 10 + c % 7;
}
inline int fixtureGoal(int slot) { return (slot + 1) * 7 - 40; }

// A minimal valid stage source around a board given as ten row lines.
inline std::string sourceWithRows(const std::string& rows, const std::string& header = "") {
    std::string h = header.empty() ? "colors 4\nstar2 100\nstar3 200\nWIN_SCORE 500\nsteps 20\n" : header;
    return h + rows;
}

// Ten rows: a spawner row over nine rows of plain cells; `edit` replaces row `row`.
inline std::string plainRows(int editRow = -1, const std::string& edit = "") {
    std::string s;
    for (int r = 0; r < 10; ++r) {
        if (r == editRow) {
            s += edit + "\n";
            continue;
        }
        s += "row " + std::to_string(r) + ":";
        for (int c = 0; c < 9; ++c) s += r == 0 ? " S" : " .";
        s += "\n";
    }
    return s;
}

}  // namespace leveltest
