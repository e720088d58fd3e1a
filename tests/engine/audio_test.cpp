/*
 * Checks the audio front end without playing a sound: calls go in through the Audio singleton and
 * are judged by what reaches the backend. With the default backend the calls land in a recorded
 * list, which the tests compare as text and in order. Other tests put in PathBackend, which notes
 * the resolved paths, so that file lookup and the sound map become visible. The fixture supplies a
 * temporary asset root and collects log lines, and its teardown resets the process-wide state so
 * that one test's music, volumes or backend don't reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "support/TempDir.h"
#include "support/FreshProcess.h"

namespace {

// The text leaves out some fields, such as the id of a paused effect and the release flag of a
// stop, so the tests check those on the calls themselves.
std::vector<std::string> described(const std::vector<eng::AudioCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.describe());
    return out;
}

struct AudioFixture : ::testing::Test, testsupport::FreshProcess {
    testsupport::TempDir dir;
    std::vector<std::string> lines;

    // It is static because the log takes a plain function; the fixture comes back through the user
    // pointer.
    static void sink(const char* line, void* user) {
        static_cast<AudioFixture*>(user)->lines.emplace_back(line);
    }
    void SetUp() override {
        // The content doesn't matter, as the tests only look the files up. The effect lies in a
        // subfolder and is asked for by its bare name, so it is found only through the search path
        // added below.
        dir.write("sounds/bomb_0.ogg", "x");
        dir.write("menu_background.mp3", "x");
        eng::FileUtils::S().setAssetRoot(dir.path());
        eng::FileUtils::S().addSearchPath("sounds");
        eng::setLogSink(&AudioFixture::sink, this);
    }
    void TearDown() override {
        // The sink points into this fixture, so it is removed before the reset and before the
        // fixture goes away.
        eng::setLogSink(nullptr, nullptr);
        ProcessContext::reset();
    }
};

}  // namespace

TEST_F(AudioFixture, MusicStateFollowsPlayPauseResumeStopAndEveryCallIsRecordedInOrder) {
    auto& a = eng::Audio::S();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    a.resumeBackgroundMusic();  // never started: stays silent
    EXPECT_FALSE(a.isBackgroundMusicPlaying());

    a.playBackgroundMusic("menu_background.mp3", true);
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(a.backgroundMusicName(), "menu_background.mp3");
    a.pauseBackgroundMusic();
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_TRUE(a.isBackgroundMusicPaused());
    a.resumeBackgroundMusic();
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    a.stopBackgroundMusic(true);
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    // Pausing after a stop must leave no paused state behind, or the resume that follows would
    // start the music again.
    a.pauseBackgroundMusic();
    a.resumeBackgroundMusic();  // stopped music is not brought back by a resume
    EXPECT_FALSE(a.isBackgroundMusicPlaying());
    EXPECT_FALSE(a.isBackgroundMusicPaused());

    // Calls that change nothing are in the list too: the resume before any music and the last
    // pause and resume.
    EXPECT_EQ(described(a.recordedCalls()),
              (std::vector<std::string>{"resumeMusic", "playMusic menu_background.mp3 loop",
                                        "pauseMusic", "resumeMusic", "stopMusic", "pauseMusic",
                                        "resumeMusic"}));
    // Entry 4 is the stop. Its flag shares the field that holds the loop flag of a play call, and
    // the text form doesn't show it.
    EXPECT_TRUE(a.recordedCalls()[4].loop) << "stopMusic records its release flag";
    a.clearRecordedCalls();
    EXPECT_TRUE(a.recordedCalls().empty());
}

TEST_F(AudioFixture, EffectsGetDistinctIdsAndGroupCallsAreRecorded) {
    auto& a = eng::Audio::S();
    // The same file is played twice, so the ids must belong to the playing and not to the file.
    // Zero is never expected as an id, even for a missing sound.
    unsigned first = a.playEffect("bomb_0.ogg");
    unsigned second = a.playEffect("bomb_0.ogg", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    a.pauseEffect(second);
    a.resumeEffect(second);
    a.stopEffect(first);
    a.pauseAllEffects();
    a.resumeAllEffects();
    a.stopAllEffects();
    a.preloadEffect("bomb_0.ogg");
    a.unloadEffect("bomb_0.ogg");

    const auto& calls = a.recordedCalls();
    EXPECT_EQ(described(calls),
              (std::vector<std::string>{"playEffect bomb_0.ogg", "playEffect bomb_0.ogg loop",
                                        "pauseEffect", "resumeEffect", "stopEffect",
                                        "pauseAllEffects", "resumeAllEffects", "stopAllEffects",
                                        "preloadEffect bomb_0.ogg", "unloadEffect bomb_0.ogg"}));
    // The text shows only which kind of call was made. The ids show that the pause reached the
    // second effect and the stop the first.
    EXPECT_EQ(calls[0].id, first);
    EXPECT_EQ(calls[2].id, second);
    EXPECT_EQ(calls[4].id, first);
    EXPECT_TRUE(lines.empty()) << "sounds found through the search path log nothing";
}

TEST_F(AudioFixture, MissingSoundIsLoggedOnceStillRecordedAndGetsAnId) {
    auto& a = eng::Audio::S();
    EXPECT_NE(a.playEffect("nope.ogg"), 0u);
    EXPECT_NE(a.playEffect("nope.ogg"), 0u);
    // Two plays of the same missing name give one line, so a sound asked for often doesn't flood
    // the log. The assertion guards the access to lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nope.ogg"), std::string::npos);
    EXPECT_EQ(a.recordedCalls().size(), 2u);
}

TEST_F(AudioFixture, VolumesAreClamped) {
    auto& a = eng::Audio::S();
    struct Case { float in, out; };
    // The last case is not a number. It compares false with both limits, so a plain range check
    // could let it through; it has to come out as 0.
    for (Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{0.0f / 0.0f, 0.0f}}) {
        a.setBackgroundMusicVolume(c.in);
        a.setEffectsVolume(c.in);
        EXPECT_EQ(a.getBackgroundMusicVolume(), c.out) << c.in;
        EXPECT_EQ(a.getEffectsVolume(), c.out) << c.in;
        // The last call is the one for the effects volume, and it must hold the limited value: 3
        // is recorded as 1.
        EXPECT_EQ(a.recordedCalls().back().value, c.out);
    }
}

namespace {
// A backend of our own, as the desktop one will be: it sees resolved paths.
struct PathBackend : eng::AudioBackend {
    // The list belongs to the test and must outlive the backend, which still writes to it while it
    // is being shut down.
    std::vector<std::string>* log;
    explicit PathBackend(std::vector<std::string>* l) : log(l) {}
    void playMusic(const std::string&, const std::string& path, bool) override { log->push_back(path); }
    void stopMusic(bool) override { log->push_back("stop"); }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override { log->push_back("volume"); }
    // The answer is fixed, so the music state seen through Audio can differ from what was last
    // asked for.
    bool isMusicActive() const override { return false; }  // the piece has ended
    void playEffect(unsigned, const std::string&, const std::string& path, bool) override {
        log->push_back(path);
    }
    void pauseEffect(unsigned) override {}
    void resumeEffect(unsigned) override {}
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override { log->push_back("stopAll"); }
    void preloadEffect(const std::string&, const std::string&) override {}
    void unloadEffect(const std::string&, const std::string&) override {}
    // This logs nothing, so "volume" in the list can only stand for the music volume.
    void setEffectsVolume(float) override {}
};
}  // namespace

TEST_F(AudioFixture, AnotherBackendGetsFullPathsAndTheVolumeAlreadySet) {
    std::vector<std::string> seen;
    // The volume is set before the backend is swapped, so the new backend can know it only if
    // Audio passes it on.
    eng::Audio::S().setBackgroundMusicVolume(0.25f);
    eng::Audio::S().setBackend(std::make_unique<PathBackend>(&seen));
    auto& a = eng::Audio::S();
    a.playBackgroundMusic("menu_background.mp3", false);
    a.playEffect("bomb_0.ogg");
    a.playEffect("missing.ogg");
    EXPECT_FALSE(a.isBackgroundMusicPlaying()) << "the backend reports the piece ended";
    // The recorded list belongs to the default backend, so with another one in place it stays
    // empty.
    EXPECT_TRUE(a.recordedCalls().empty());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "volume");
    EXPECT_EQ(seen[1], dir.path() + "/menu_background.mp3");
    EXPECT_EQ(seen[2], dir.path() + "/sounds/bomb_0.ogg");
    // A missing effect still reaches the backend, with an empty path that tells it there is
    // nothing to play.
    EXPECT_EQ(seen[3], "");
    eng::Audio::end();  // teardown silences the backend before dropping it
    // Looking at the end of the list gives the order of the shutdown: the effects are stopped
    // first, then the music.
    EXPECT_EQ(seen.back(), "stop");
    EXPECT_EQ(seen[seen.size() - 2], "stopAll");
    EXPECT_TRUE(eng::Audio::S().recordedCalls().empty()) << "a fresh headless audio after end()";
}

TEST_F(AudioFixture, NamesWithoutAFileAreFoundThroughTheSoundMapAndARealFileWins) {
    // Each key is the name asked for and each value the file to use instead. The three entries
    // cover a name with no file of its own, a name that has one, and a mapping to a file that is
    // not written.
    dir.write("sounds/sound_map.plist", eng::writePlistDictionary({
        {"bomb_1.mp3", eng::Value("bomb_1.wav")},
        {"bomb_0.ogg", eng::Value("other.wav")},
        {"gone.ogg", eng::Value("gone.wav")}}));
    dir.write("sounds/bomb_1.wav", "x");
    dir.write("sounds/other.wav", "x");
    std::vector<std::string> seen;
    eng::Audio::S().setBackend(std::make_unique<PathBackend>(&seen));
    auto& a = eng::Audio::S();
    a.playEffect("bomb_1.mp3");
    // Both bomb_0.ogg, from SetUp(), and its mapped other.wav exist here, so the result shows
    // which one comes first and not merely which one is present.
    a.playEffect("bomb_0.ogg");
    a.playEffect("gone.ogg");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], dir.path() + "/sounds/bomb_1.wav");
    EXPECT_EQ(seen[1], dir.path() + "/sounds/bomb_0.ogg") << "a file under the asked name wins";
    EXPECT_EQ(seen[2], "") << "a mapped file that is missing stays silent";
    ASSERT_EQ(lines.size(), 1u);
    // The log names the sound that was asked for, gone.ogg, so the line can be matched to the call
    // that caused it.
    EXPECT_NE(lines[0].find("gone.ogg"), std::string::npos);
    eng::Audio::end();  // the backend logs into `seen`, which ends with this test
}
