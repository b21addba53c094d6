/*
 * Checks the sink that collects played tones and writes them as a 16-bit mono 48 kHz WAV file. The
 * constructor throws SoundFileError when the path cannot be created. finish reports with its
 * result whether the write succeeded and may be called twice. A sink destroyed without any tone
 * still leaves a full 44-byte header. The helpers read the file back and decode its little-endian
 * fields and samples.
 */
#include "platform/sound/wav_file_sink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/read_file.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::string bytes = test::ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is cast to uint32_t before shifting, so bit 31 is not shifted into a signed
    // int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
// Samples start right after the 44-byte header, two bytes per frame.
int16_t Sample(const std::vector<uint8_t>& b, size_t frame) { return static_cast<int16_t>(Le16(b, 44 + 2 * frame)); }

TEST(WavFileSink, WritesA16BitMonoFileUpToTheEndOfTheLastTone) {
    test::TempDir dir;
    std::string path = (dir.path() / "out.wav").string();
    {
        WavFileSink sink(path);
        sink.play({1000, 500000, 600000});  // 0.5 s to 0.6 s
        sink.play({2000, 700000, 750000});
        EXPECT_TRUE(sink.finish());
        EXPECT_TRUE(sink.finish());  // a second time changes nothing
    }
    std::vector<uint8_t> b = ReadFile(path);
    // The last tone ends at 0.75 s, which is 36000 frames of two bytes each, after the 44-byte
    // header.
    ASSERT_EQ(b.size(), 44u + 2 * 36000);  // 0.75 s at 48 kHz
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size counts every byte after the first 8.
    EXPECT_EQ(Le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le16(b, 20), 1);       // PCM
    EXPECT_EQ(Le16(b, 22), 1);       // mono
    EXPECT_EQ(Le32(b, 24), 48000u);  // frames a second
    // 48000 frames × 2 bytes.
    EXPECT_EQ(Le32(b, 28), 96000u);  // bytes a second
    EXPECT_EQ(Le16(b, 34), 16);      // bits a sample
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(Le32(b, 40), 72000u);
    // The first tone starts at 0.5 s, frame 24000. At 1000 Hz half a cycle is 24 frames, so the
    // level falls at frame 24024.
    for (size_t f = 0; f < 24000; ++f) ASSERT_EQ(Sample(b, f), 0) << f;
    EXPECT_EQ(Sample(b, 24000), SquareWaveRenderer::kAmplitude);
    EXPECT_EQ(Sample(b, 24024), -SquareWaveRenderer::kAmplitude);
    // The gap from 0.6 s (frame 28800) to 0.7 s (frame 33600) between the two tones is silence.
    for (size_t f = 28800; f < 33600; ++f) ASSERT_EQ(Sample(b, f), 0) << f;
    EXPECT_EQ(Sample(b, 33600), SquareWaveRenderer::kAmplitude);
}

TEST(WavFileSink, ARunWithoutSoundGivesAnEmptyFile) {
    test::TempDir dir;
    std::string path = (dir.path() / "quiet.wav").string();
    { WavFileSink sink(path); }
    std::vector<uint8_t> b = ReadFile(path);
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(Le32(b, 40), 0u);
}

TEST(WavFileSink, AFileThatCannotBeWrittenIsToldAtOnce) {
    test::TempDir dir;
    try {
        WavFileSink sink((dir.path() / "no/such/folder/x.wav").string());
        FAIL() << "accepted";
    } catch (const SoundFileError& error) {
        // The message must carry both the path and the system's error text.
        EXPECT_NE(std::string(error.what()).find("/no/such/folder/x.wav"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
    }
}

TEST(WavFileSink, AFullDiskIsReported) {
    // Opening /dev/full succeeds, but every write to it fails for lack of space, so only finish
    // can report the failure.
    WavFileSink sink("/dev/full");
    sink.play({440, 0, 100000});
    EXPECT_FALSE(sink.finish());
}

}  // namespace
}  // namespace velmor
