// Configuration loading: the store's real-money prices from a pay configuration and the
// built-in tutorial step table, into the globals of G (data/G.h). Reads property lists
// through engine/Plist.h.
#pragma once

#include <string>

namespace G {
// Start-up configuration: prices from "a.plist" unless the Java side already chose a pay
// configuration (G::is3W), then the 200 tutorial step lists from the built-in table.
// Runs before the saved state is loaded, which reads the flags of these steps.
void G_loadConfig();
}  // namespace G

// Sets G::shop_item_prices from "v%d" and G::quick_buy_prices from "qv%d" of the pay
// configuration `file`, in whole units (hundredths / 100). A missing key gives price 0; a
// missing, empty or broken file gives all prices 0 and one log line. With `logEach`, every
// price is logged as "p[%d] %d".
void loadPayPrices(const std::string& file, bool logEach);

// The built-in tutorial steps: rows of kColumns values (stage number, column, row, direction,
// target column, target row, mask type, tips id, tips flag); the last row has stage kEndStage.
struct GuideTable {
    static constexpr int kColumns = 9;
    static constexpr int kEndStage = 999;
    static const int kSteps[][kColumns];
    static const int kRowCount;  // including the end row
};
