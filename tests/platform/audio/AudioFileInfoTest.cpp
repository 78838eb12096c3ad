/*
 * Builds small WAV and Ogg files byte by byte and checks the rate, channel count and length read
 * back from them. Damaged input has to give an empty result with a reason, not a wrong length. The
 * last tests cover AudioClips, which finds clips by path under the resource roots and hands out
 * the same one again, and the name comparison that ignores case.
 */
#include "AudioTestSupport.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/audio/AudioFileInfo.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"

using AudioFileInfoTest = AudioTest;

TEST_F(AudioFileInfoTest, WavLengthComesFromTheHeaders) {
    struct Case {
        int rate, channels;
        std::uint32_t frames;
        bool extraChunk;
        double seconds;
    };
    // Length is frames over rate, whatever the channel count: 22050 / 44100 = 0.5 s, and 44100
    // stereo frames last 1.0 s. The second case adds a chunk the reader must step over; a file
    // with no frames is valid and has length 0.
    for (const Case& c : {Case{44100, 1, 22050, false, 0.5}, Case{44100, 2, 44100, true, 1.0},
                          Case{22050, 1, 0, false, 0.0}}) {
        const auto path =
            WriteFile("clip.wav", MakeWav(c.rate, c.channels, c.frames, c.extraChunk));
        auto info = dr::ReadAudioFileInfo(path);
        ASSERT_TRUE(info) << c.frames;
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_NEAR(info->lengthSeconds, c.seconds, 1e-9);
    }
}

TEST_F(AudioFileInfoTest, TruncatedDataCountsOnlyWhatIsThere) {
    auto bytes = MakeWav(44100, 1, 44100);
    // 44100 mono frames of two bytes take 88200 bytes. Cutting 44100 leaves 22050 frames, or 0.5
    // s, although the header still promises a full second.
    bytes.resize(bytes.size() - 44100);  // half the samples missing
    auto info = dr::ReadWavInfo(WriteFile("cut.wav", bytes));
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->lengthSeconds, 0.5, 1e-9);
}

TEST_F(AudioFileInfoTest, DamagedFilesAreRejectedWithAReason) {
    auto good = MakeWav(44100, 1, 100);
    // The RIFF header takes 12 bytes and the fmt chunk 24, so 36 bytes end just before the data
    // chunk and the 30 bytes kept below end inside fmt. The byte rate sits at offsets 28 to 31.
    auto noData = std::vector<std::uint8_t>(good.begin(), good.begin() + 36);
    auto badRate = good;
    badRate[28] = badRate[29] = badRate[30] = badRate[31] = 0;  // byte rate 0
    auto shortFmt = std::vector<std::uint8_t>(good.begin(), good.begin() + 30);
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"no data chunk", noData},
        {"zero byte rate", badRate},
        {"cut inside fmt", shortFmt},
        {"ogg signature only", {'O', 'g', 'g', 'S', 0, 0, 0, 0}},
    };
    for (const auto& [label, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(dr::ReadAudioFileInfo(WriteFile("bad.wav", bytes), &error)) << label;
        EXPECT_FALSE(error.empty()) << label;
    }
    std::string error;
    EXPECT_FALSE(dr::ReadAudioFileInfo((dir_ / "missing.wav").string(), &error));
}

TEST_F(AudioFileInfoTest, OggVorbisLengthIsTheLastGranuleOverTheRate) {
    // Builds a page with a single packet: 27 fixed bytes, one segment entry holding the packet's
    // length, then the packet. One entry can only describe a packet shorter than 255 bytes, since
    // 255 means that more follows.
    auto page = [](std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
        std::vector<std::uint8_t> b;
        b.reserve(27 + packet.size());
        PutTag(b, "OggS");
        b.push_back(0);
        b.push_back(0);
        PutU32(b, static_cast<std::uint32_t>(granule));
        PutU32(b, static_cast<std::uint32_t>(granule >> 32));
        PutU32(b, 1);  // serial
        PutU32(b, 0);  // sequence
        PutU32(b, 0);  // checksum (not checked)
        b.push_back(1);
        b.push_back(static_cast<std::uint8_t>(packet.size()));
        b.insert(b.end(), packet.begin(), packet.end());
        return b;
    };
    std::vector<std::uint8_t> id = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    PutU32(id, 0);
    id.push_back(2);
    PutU32(id, 48000);
    id.resize(30, 0);
    auto file = page(0, id);
    // The last page's granule position counts samples per channel from the start: 144000 / 48000 =
    // 3 s. Its packet is only filler.
    auto last = page(48000 * 3, std::vector<std::uint8_t>(40, 0));
    file.insert(file.end(), last.begin(), last.end());
    auto info = dr::ReadAudioFileInfo(WriteFile("music.ogg", file));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 48000);
    EXPECT_NEAR(info->lengthSeconds, 3.0, 1e-9);
}

TEST_F(AudioFileInfoTest, ClipsLoadOncePerPathAndAMissingOneWarnsOnce) {
    std::filesystem::create_directories(dir_ / "Sound");
    WriteFile("Sound/Boom.wav", MakeWav(44100, 1, 11025));
    // The roots and the clip cache are shared by the whole process. The roots are put back at the
    // end, and the cache is cleared on both sides so that no clip crosses between tests.
    const auto savedRoots = dr::Resources::Roots();
    dr::Resources::SetRoots({dir_.string()});
    dr::AudioClips::Clear();
    {
        dr::LogCapture log;
        auto clip = dr::AudioClips::Load("Sound/Boom");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "Boom");
        EXPECT_NEAR(clip->length(), 0.25f, 1e-6f);
        EXPECT_EQ(dr::AudioClips::Load("Sound/Boom"), clip);

        EXPECT_FALSE(dr::AudioClips::Load("Sound/nothing"));
        // A repeated miss still returns nothing but logs nothing new.
        EXPECT_FALSE(dr::AudioClips::Load("Sound/nothing"));
        EXPECT_EQ(log.CountContaining("Audio clip not found: Sound/nothing"), 1u);
    }
    dr::AudioClips::Clear();
    dr::Resources::SetRoots(savedRoots);
}

TEST(ClipNames, CompareIgnoringAsciiCase) {
    EXPECT_TRUE(dr::ClipNameEquals("BGM", "bgm"));
    EXPECT_TRUE(dr::ClipNameEquals("Coin_Pickup_1", "coin_pickup_1"));
    EXPECT_FALSE(dr::ClipNameEquals("bgm", "bgm2"));
    EXPECT_FALSE(dr::ClipNameEquals("bgm", "bgn"));
    EXPECT_TRUE(dr::ClipNameEquals("", ""));
}
