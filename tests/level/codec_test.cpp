/*
 * Checks the binary map format in both directions and the random source. Maps from an independent
 * writer are decoded, encoded again and sent through the text source, and must come back byte for
 * byte. Bad lengths and oversized values must be refused with the caller's output left as it was.
 * The random tests compare the generator with the C library draw by draw, then check how a draw
 * becomes a choice below n.
 */
#include <gtest/gtest.h>

#include "level/LevelTools.h"
#include "level/LevelSource.h"
#include "level/MapCodec.h"
#include "level/Random.h"
#include "LevelTestUtil.h"

using namespace lv;

// Testing the decoder only against encodeMap would hide a mistake both share, such as a swapped
// byte order; a file from another writer brings it out.
TEST(MapCodec, DecodesEveryFieldOfAnIndependentlyWrittenMapBigEndian) {
    testsupport::TempDir dir;
    const std::string path = leveltest::writeFixtureMap(dir, "m0");
    ASSERT_FALSE(path.empty());
    LevelRecord rec;
    ASSERT_TRUE(loadMapFile(path, rec));
    EXPECT_EQ(rec.colors, 6);
    EXPECT_EQ(rec.caps, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(rec.star2, 1500);  // stored first
    EXPECT_EQ(rec.star3, 4200);
    for (int g = 0; g < kGoalSlots; ++g) EXPECT_EQ(rec.goals[g], leveltest::fixtureGoal(g)) << g;
    EXPECT_EQ(rec.limits[0], 90);
    EXPECT_EQ(rec.limits[1], 30);
    for (int c = 0; c < kCells; ++c) {
        EXPECT_EQ(rec.blocks[c], leveltest::fixtureBlock(c)) << c;
        EXPECT_EQ(rec.gems[c], leveltest::fixtureGem(c)) << c;
    }
    // 3 * 256 + 231 = 999, whereas swapped bytes would give -6397. The -1 below reads the same in
    // either order, so it tests the sign alone.
    EXPECT_EQ(rec.gems[5], 999);  // bytes 03 E7
    EXPECT_EQ(rec.gems[6], -1);   // bytes FF FF, sign-extended

    std::vector<uint8_t> bytes, again;
    ASSERT_TRUE(readWholeFile(path, bytes));
    // Equal bytes after a round trip show that the record loses nothing the file holds.
    ASSERT_TRUE(encodeMap(rec, again));
    EXPECT_EQ(again, bytes);
}

// The dumped source of any map (the fixture's odd values included, which `level build` would
// refuse by the design checks) compiles back to the same bytes.
TEST(MapCodec, DumpThenCompileRebuildsTheFileByteForByte) {
    testsupport::TempDir dir;
    const std::string path = leveltest::writeFixtureMap(dir, "m0");
    std::string source, err;
    ASSERT_EQ(levelDump(path, source, err), 0) << err;
    LevelSource src;
    std::vector<Diagnostic> errors;
    ASSERT_TRUE(parseLevelSource(source, "m0.level", src, errors));
    std::vector<uint8_t> a, b;
    ASSERT_TRUE(readWholeFile(path, a));
    ASSERT_TRUE(encodeMap(src.rec, b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(levelBuild(dir.write("m0.level", source), dir.file("rebuilt"), err), 1) << "it fails the checks";
}

TEST(MapCodec, RefusesAnyLengthButExactly609) {
    std::vector<uint8_t> bytes(kMapFileSize, 0x11);
    LevelRecord rec;
    // A marker the buffer cannot produce: its bytes are all 0x11, which decodes as 17.
    rec.colors = 77;
    for (std::size_t n : {std::size_t(0), std::size_t(1), kMapFileSize - 1, kMapFileSize + 1}) {
        // An exact-size heap block, so reading past it is caught by the sanitizer build.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
        // Matters only for 610, where the copy above ends at 609 bytes and one more is added.
        cut.resize(n, 0x11);
        EXPECT_FALSE(decodeMap(cut.data(), cut.size(), rec)) << n;
        EXPECT_EQ(rec.colors, 77) << "a refused buffer leaves the record alone";
    }
    // The length is right here, so the null pointer alone must cause the refusal.
    EXPECT_FALSE(decodeMap(nullptr, kMapFileSize, rec));
    EXPECT_TRUE(decodeMap(bytes, rec));
    EXPECT_EQ(rec.colors, 0x11);
}

TEST(MapCodec, EncodeRefusesFieldsThatDoNotFitTheirWidth) {
    LevelRecord ok;
    std::vector<uint8_t> out;
    // The default record encodes, so each refusal below comes from the one field that was spoiled.
    ASSERT_TRUE(encodeMap(ok, out));
    // Each value lies one step outside its range: 256 for an unsigned byte, -1 below zero, 32768
    // and -32769 around a signed 16-bit number. Gems 0 and 89 are the first and last cells.
    struct Case {
        const char* what;
        void (*spoil)(LevelRecord&);
    } cases[] = {
        {"colours", [](LevelRecord& r) { r.colors = 256; }},
        {"cap", [](LevelRecord& r) { r.caps[3] = -1; }},
        {"gem high", [](LevelRecord& r) { r.gems[89] = 32768; }},
        {"gem low", [](LevelRecord& r) { r.gems[0] = -32769; }},
    };
    for (const Case& c : cases) {
        LevelRecord r;
        c.spoil(r);
        // Three bytes as a marker: a refused encode must not clear or extend the caller's buffer.
        std::vector<uint8_t> bytes{1, 2, 3};
        std::string why;
        EXPECT_FALSE(encodeMap(r, bytes, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(bytes.size(), 3u) << c.what;
    }
}

TEST(MapCodec, SaveReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    LevelRecord rec;
    rec.colors = 4;
    rec.gems[3] = -1;
    const std::string path = dir.file("m3");
    ASSERT_TRUE(saveMapFile(path, rec));
    rec.colors = 5;
    // The second save meets an existing file; reading back 5 colours shows that it was replaced.
    ASSERT_TRUE(saveMapFile(path, rec));
    LevelRecord back;
    ASSERT_TRUE(loadMapFile(path, back));
    EXPECT_EQ(back, rec);
    std::string listing;
    // The -A option lists dot files too, so a hidden leftover would also break the exact match.
    testsupport::runCommand("ls -A '" + dir.path() + "'", &listing);
    EXPECT_EQ(listing, "m3\n");
    EXPECT_FALSE(saveMapFile(dir.file("no/such/folder/m1"), rec));
}

// The source is the C library's 48-bit generator with state of its own: every seed gives the
// draws srand48 and lrand48 give (only the seed's low 32 bits count), and an unseeded source
// starts where an unseeded C library does.
TEST(Random, TheSourceDrawsWhatTheCLibraryGeneratorDraws) {
    // The last seed is wider than 32 bits, so it matches only if the upper bits are dropped; -7
    // covers a negative seed.
    for (long seed : {0L, 1L, 42L, -7L, 1767000000L, 0x7123456789ABL}) {
        srand48(seed);
        G::Random48 r(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(r.next(), lrand48()) << "seed " << seed << ", draw " << i;
    }
    // The loop has moved the C library's shared state, so it is set again to the start a fresh
    // Random48 must match.
    srand48(0x1234ABCD);
    G::Random48 fresh;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(fresh.next(), lrand48());
}

TEST(Random, ChoiceStaysBelowNAndFollowsTheRule) {
    G::G_seedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int r = G::G_randomInt(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        first.push_back(r);
    }
    // The same seed must replay the same choices.
    G::G_seedRandom(42);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(G::G_randomInt(7), first[i]);
    // Seed 42 draws 1598855263 first: u = 1598855263 / 2^31 = 0.7445..., so among 1000 it is 744.
    EXPECT_EQ(G::Random48(42).next(), 1598855263);
    // The 200 choices above moved the shared source, so it is seeded again. The separate Random48
    // object has no effect on it.
    G::G_seedRandom(42);
    EXPECT_EQ(G::G_randomInt(1000), 744);
    // With nothing to choose from, zero or a negative n gives 0.
    EXPECT_EQ(G::G_randomInt(0), 0);
    EXPECT_EQ(G::G_randomInt(-3), 0);
}
