/*
 * Checks how the start-up configuration fills the guide steps and prices, and how the Java bridge
 * picks a pay configuration and sends purchases from it. Each test writes small plists into a
 * temporary directory that serves as the asset root, calls G_loadConfig or the bridge, and reads
 * the result from the global tables and the captured log. The prices, payType, is3W and the
 * configuration kept by the bridge are shared by the whole process, so the fixture resets them
 * around each test. Choosing a numbered configuration sets is3W, after which G_loadConfig leaves
 * the prices alone.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/G.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "shell/Config.h"
#include "shell/HJNI.h"
#include "support/TempDir.h"

// Declared by hand so that a test can call it in the place of Java. JNI finds a native by this
// composed name, so renaming the package, class or method must change it here too.
extern "C" JNIEXPORT void JNICALL Java_com_moravel_tiddok_Bomb_getpayType(JNIEnv*, jobject, jint);

namespace {

void collect(const char* line, void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(line); }

// Builds keys such as "v3" or "C-k9". The buffer holds 15 characters and snprintf would cut a
// longer key short.
std::string key(const char* prefix, int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%d", prefix, i);
    return buf;
}

// Keys and values go into the XML unescaped, so they must not contain characters such as & or <.
std::string payConfig(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [k, v] : entries) xml += "<key>" + k + "</key><string>" + v + "</string>\n";
    return xml + "</dict></plist>\n";
}

// A pay configuration with every key: code "C-<key>", price `cents` for all items.
std::string fullPayConfig(const std::string& cents) {
    std::vector<std::pair<std::string, std::string>> e;
    // Shop items use k<i> for the code and v<i> for the price; quick buys use q<j> and qv<j>. With
    // 10 and 4 items this makes 28 entries, 14 of them prices.
    for (int i = 0; i < G::SHOP_ITEM_COUNT; ++i) {
        e.emplace_back(key("k", i), key("C-k", i));
        e.emplace_back(key("v", i), cents);
    }
    for (int j = 0; j < G::QUICK_BUY_COUNT; ++j) {
        e.emplace_back(key("q", j), key("C-q", j));
        e.emplace_back(key("qv", j), cents);
    }
    return payConfig(e);
}

// Keeps the original asset root in a member, which is initialized before SetUp points the root at
// the temporary directory, so TearDown can put it back.
struct ConfigTest : ::testing::Test {
    testsupport::TempDir dir;
    std::vector<std::string> log;
    std::string savedRoot = eng::FileUtils::S().assetRoot();

    void SetUp() override {
        // The bridge keeps a configuration once read. Without this call a test could be served the
        // a.plist of an earlier one.
        HJNI::forgetPayConfig();
        eng::FileUtils::S().setAssetRoot(dir.path());
        G::payType = -1;
        G::is3W = false;
        // -7 comes from none of the plists here, so a price the code failed to write shows up in
        // the checks.
        setPrices(-7);
        eng::setLogSink(collect, &log);
    }
    void TearDown() override {
        eng::setLogSink(nullptr, nullptr);
        eng::FileUtils::S().setAssetRoot(savedRoot);
        G::payType = -1;
        G::is3W = false;
        G::g_help_infos.clear();
        // Releases steps still waiting in the autorelease pool, so they do not count as live
        // objects in a later test.
        eng::AutoreleasePool::S().drain();
    }
    static void setPrices(int v) {
        for (int& p : G::shop_item_prices) p = v;
        for (int& p : G::quick_buy_prices) p = v;
    }
    static bool allPrices(int v) {
        for (int p : G::shop_item_prices)
            if (p != v) return false;
        for (int p : G::quick_buy_prices)
            if (p != v) return false;
        return true;
    }
};

TEST_F(ConfigTest, GuideTableFillsTheStageListsInTableOrder) {
    G::G_loadConfig();
    ASSERT_EQ(G::g_help_infos.size(), 200u);
    // Pairs of stage number and step count. Stages 1 to 4 hold 5 + 6 + 7 + 6 = 24 steps and the
    // other eight one each, 32 in total. A stage not listed must have an empty list.
    const std::vector<std::pair<int, size_t>> steps = {{1, 5},  {2, 6},  {3, 7},  {4, 6},  {6, 1},  {42, 1},
                                                       {47, 1}, {52, 1}, {57, 1}, {61, 1}, {70, 1}, {80, 1}};
    size_t total = 0;
    for (int stage = 1; stage <= 200; ++stage) {
        size_t expected = 0;
        for (const auto& [s, n] : steps)
            if (s == stage) expected = n;
        EXPECT_EQ(G::g_help_infos[stage - 1].size(), expected) << "stage " << stage;
        total += G::g_help_infos[stage - 1].size();
    }
    EXPECT_EQ(total, 32u);

    // Stages count from 1 and the lists from 0, so stage 42 is at index 41.
    const HELP_INFO& s42 = *G::g_help_infos[41][0];
    EXPECT_EQ(s42.targetCell, 31);
    EXPECT_EQ(s42.tipsId, 34);
    EXPECT_EQ(s42.maskType, 14);
    EXPECT_EQ(s42.cell, 0);
    EXPECT_FALSE(s42.isShowed);

    // Stage 1, first and third rows: (4,3) dir 3 to (3,4), mask 1; a tips-only step.
    const HELP_INFO& first = *G::g_help_infos[0][0];
    // A cell is column + row * 9: (4,3) becomes 31 and (3,4) becomes 39.
    EXPECT_EQ(first.cell, 4 + 3 * 9);
    EXPECT_EQ(first.dir, 3);
    EXPECT_EQ(first.targetCell, 3 + 4 * 9);
    EXPECT_EQ(first.maskType, 1);
    EXPECT_EQ(G::g_help_infos[0][2]->tipsFlag, 1);
    EXPECT_EQ(G::g_help_infos[0][2]->tipsId, 2);

    std::vector<int> tips2;
    for (const auto& step : G::g_help_infos[1]) tips2.push_back(step->tipsId);
    // 46 before 44 shows that the steps keep their table order and are not sorted by tip.
    EXPECT_EQ(tips2, (std::vector<int>{41, -1, -1, -1, 46, 44}));
}

TEST_F(ConfigTest, ReloadingReplacesTheStepsWithoutLeakingThem) {
    G::G_loadConfig();
    // Objects waiting in the pool still count as live. Draining before both counts leaves one set
    // of steps each time, so an equal count means the first set was freed.
    eng::AutoreleasePool::S().drain();
    // Marks the old step, so the false expected below shows that the reload did not carry the flag
    // over.
    G::g_help_infos[0][0]->isShowed = true;
    int64_t live = eng::Ref::liveCount();
    G::G_loadConfig();
    eng::AutoreleasePool::S().drain();
    EXPECT_EQ(eng::Ref::liveCount(), live);
    EXPECT_EQ(G::g_help_infos[0].size(), 5u);
    EXPECT_FALSE(G::g_help_infos[0][0]->isShowed);
}

TEST_F(ConfigTest, PricesComeFromAPlistInWholeUnits) {
    // Prices are in hundredths and the division drops the rest: 650 gives 6, 99 gives 0 and 199
    // gives 1. All 14 price keys are present, since a missing one would add a log line.
    dir.write("a.plist", payConfig({{"v0", "600"}, {"v1", "650"}, {"v2", "99"}, {"v3", "240000"}, {"v4", "0"},
                                    {"v5", "100"}, {"v6", "100"}, {"v7", "100"}, {"v8", "100"}, {"v9", "1500"},
                                    {"qv0", "1200"}, {"qv1", "100"}, {"qv2", "100"}, {"qv3", "199"}}));
    G::G_loadConfig();
    EXPECT_EQ(G::shop_item_prices[0], 6);
    EXPECT_EQ(G::shop_item_prices[1], 6);
    EXPECT_EQ(G::shop_item_prices[2], 0);
    EXPECT_EQ(G::shop_item_prices[3], 2400);
    EXPECT_EQ(G::shop_item_prices[9], 15);
    EXPECT_EQ(G::quick_buy_prices[0], 12);
    EXPECT_EQ(G::quick_buy_prices[3], 1);
    EXPECT_TRUE(log.empty()) << "start-up prices are not logged: " << log.front();
}

TEST_F(ConfigTest, AChosenConfigurationKeepsItsPricesAndAPlistIsNotRead) {
    dir.write("a.plist", fullPayConfig("100"));
    G::is3W = true;
    // The a.plist written above would give 1 everywhere, so prices that stay 9 show that it was
    // not applied.
    setPrices(9);
    G::G_loadConfig();
    EXPECT_TRUE(allPrices(9));
    EXPECT_EQ(G::g_help_infos.size(), 200u) << "the guide steps load regardless";
}

TEST_F(ConfigTest, BrokenOrIncompletePayConfigurationGivesZeroPricesAndOneLine) {
    struct Case {
        const char* what;
        const char* contents;  // null: no file at all
        const char* logged;    // a text the one log line contains
    };
    const Case cases[] = {
        {"missing file", nullptr, "a.plist"},
        {"empty file", "", "a.plist"},
        {"broken XML", "<plist><dict><key>v0</key><string>600", "a.plist"},
        {"root is not a dictionary", "<plist><array/></plist>", "a.plist"},
        {"empty dictionary", "<plist><dict/></plist>", "lacks 14 price keys"},
        {"keys missing", "<plist><dict><key>v0</key><string>600</string></dict></plist>", "lacks 13 price keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the previous case, so that a case with null contents really has
        // none, wherever it stands in the table.
        std::remove(dir.file("a.plist").c_str());
        if (c.contents) dir.write("a.plist", c.contents);
        // Puts -7 back each time, so the zeros must be written by this load and cannot be left
        // over from the last case.
        setPrices(-7);
        log.clear();
        G::G_loadConfig();
        // Starts at 1 because the last case supplies v0. That one key is also why it lacks 13 keys
        // and not 14.
        for (int i = 1; i < G::SHOP_ITEM_COUNT; ++i) EXPECT_EQ(G::shop_item_prices[i], 0);
        for (int p : G::quick_buy_prices) EXPECT_EQ(p, 0);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
    }
    // Looks at what the last case left behind, 600 / 100 = 6, so that case must stay last in the
    // table.
    EXPECT_EQ(G::shop_item_prices[0], 6) << "the key that was present still counts";
}

TEST_F(ConfigTest, ShippedPayConfigurationIsComplete) {
    eng::FileUtils::S().setAssetRoot(TIDDOK_ASSET_DIR);
    G::G_loadConfig();
    EXPECT_TRUE(log.empty()) << log.front();
    for (int p : G::shop_item_prices) EXPECT_GT(p, 0);
    for (int p : G::quick_buy_prices) EXPECT_GT(p, 0);
    // The price tables do not hold the payment codes, so the file is read again to check that each
    // k and q entry has one.
    eng::ValueMap a = eng::readPlistDictionary("a.plist");
    for (int i = 0; i < G::SHOP_ITEM_COUNT; ++i) EXPECT_FALSE(a[key("k", i)].asString().empty());
    for (int j = 0; j < G::QUICK_BUY_COUNT; ++j) EXPECT_FALSE(a[key("q", j)].asString().empty());
}

TEST_F(ConfigTest, GetPayTypeLoadsTheNumberedFileLogsEachPriceAndSwitchesPayments) {
    dir.write("a.plist", fullPayConfig("100"));
    dir.write("3.plist", fullPayConfig("650"));
    EXPECT_EQ(HJNI::payConfigName(), "a.plist");
    // Called without an environment or object, so the native has to manage with the number alone.
    // 3.plist gives 650 / 100 = 6 where a.plist would give 1, which tells the two files apart.
    Java_com_moravel_tiddok_Bomb_getpayType(nullptr, nullptr, 3);
    EXPECT_TRUE(G::is3W);
    EXPECT_EQ(G::payType, 3);
    EXPECT_TRUE(allPrices(6));
    ASSERT_EQ(log.size(), 14u);
    EXPECT_EQ(log[0], "p[0] 6");
    EXPECT_EQ(log[9], "p[9] 6");
    // The quick buys are logged after the ten shop items, and their index starts again at 0.
    EXPECT_EQ(log[10], "p[0] 6");
    EXPECT_EQ(log[13], "p[3] 6");
    EXPECT_EQ(HJNI::payConfigName(), "3.plist");

    // Later start-up configuration leaves the chosen prices alone.
    G::G_loadConfig();
    EXPECT_TRUE(allPrices(6));

    log.clear();
    // A missing file still switches payType to 7 and sets the prices to 0, so the prices of
    // 3.plist do not linger.
    Java_com_moravel_tiddok_Bomb_getpayType(nullptr, nullptr, 7);  // no 7.plist
    EXPECT_TRUE(allPrices(0));
    EXPECT_EQ(G::payType, 7);
    EXPECT_EQ(log.size(), 15u) << "fourteen prices and the missing file";
}

// Without a virtual machine (library not loaded by Java) every outward call is a no-op.
TEST_F(ConfigTest, BridgeWithoutAVirtualMachineOnlyLogs) {
    ASSERT_EQ(HJNI::getJavaVM(), nullptr);
    EXPECT_EQ(HJNI::getEnv(), nullptr);
    // With a complete file, Pay gets past the key check, so its silence below comes from having no
    // machine to call.
    dir.write("a.plist", fullPayConfig("600"));
    HJNI::callumeng("event12");
    HJNI::callumengs("level1Suc", "tool_use", static_cast<const char*>(nullptr));
    HJNI::umengBuy("shop1", 1, 6);
    HJNI::umengstartLevel("level1");
    HJNI::umengfinishLevel("level1");
    HJNI::umengfailLevel("level1");
    HJNI::Pay("k0", "v0");
    HJNI::callumeng(nullptr);
    // Eight calls leave five lines: callumengs, Pay and the null event name log nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"umeng event12", "umeng_buy shop1", "umeng_startLevel level1",
                                             "umeng_finishLevel level1", "umeng_failLevel level1"}));
}

TEST_F(ConfigTest, PayWithAMissingKeySendsNothingAndSaysWhy) {
    // Each item has one half only: k0 has a code but no price, v1 a price but no code. Either gap
    // must stop the purchase.
    dir.write("a.plist", payConfig({{"k0", "C-k0"}, {"v1", "600"}}));
    HJNI::Pay("k0", "v0");
    HJNI::Pay("k1", "v1");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "pay: a.plist has no k0 or v0, nothing sent");
    EXPECT_EQ(log[1], "pay: a.plist has no k1 or v1, nothing sent");
}

// The pay configuration is read once, not on every purchase (a change to the file afterwards
// is not seen); a chosen configuration is read when the first purchase needs it. A file far
// larger than a configuration is refused unread.
TEST_F(ConfigTest, PayReadsTheConfigurationOnceAndRefusesAHugeOne) {
    std::vector<std::string> sent;
    // With a local payment set, purchases arrive here instead of going to Java. The callback
    // refers to sent, so it is cleared again before the test ends.
    HJNI::setLocalPayment([&](const std::string& code, const std::string&, const std::string&) { sent.push_back(code); });
    dir.write("a.plist", fullPayConfig("600"));
    HJNI::Pay("k0", "v0");
    dir.write("a.plist", payConfig({{"k0", "C-changed"}, {"v0", "600"}}));
    HJNI::Pay("k0", "v0");
    dir.write("3.plist", payConfig({{"k0", "C-three"}, {"v0", "650"}}));
    // Set directly and not through getpayType, so nothing is loaded until the next Pay, which
    // finds another file name and reads it.
    G::payType = 3;
    HJNI::Pay("k0", "v0");
    std::string huge = fullPayConfig("600");
    // Adds 5 MiB of spaces before the root element. The XML stays well formed with all its keys,
    // so size is the one reason left to refuse it.
    huge.insert(huge.find("<plist"), std::string(5u << 20, ' '));
    dir.write("4.plist", huge);
    G::payType = 4;
    log.clear();
    HJNI::Pay("k0", "v0");
    HJNI::setLocalPayment(nullptr);
    // The second C-k0 comes from the configuration read first, not from the rewritten file, and
    // the refused 4.plist adds no entry.
    EXPECT_EQ(sent, (std::vector<std::string>{"C-k0", "C-k0", "C-three"}));
    ASSERT_FALSE(log.empty());
    // rfind with position 0 matches only at the start of the line. The text after the bracket is
    // left open.
    EXPECT_EQ(log[0].rfind("plist: cannot read 4.plist (", 0), 0u) << log[0];
}

}  // namespace
