/*
 * Records tones into a WAV file in clock order. The constructor opens the file and writes a header
 * with zero sizes. Each play() first renders everything up to the new tone's start, then adds the
 * tone. finish() renders up to the end of the last tone, seeks back and rewrites the header with
 * the real data size. ok_ holds the first failure and stops further writing.
 */
#include "platform/sound/wav_file_sink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/shown_text.h"

namespace velmor {
namespace {

constexpr int kBytesPerFrame = 2;  // 16-bit mono
// Frames rendered per fwrite, so a long silence is written through a fixed-size buffer.
constexpr size_t kChunkFrames = 4096;
// A RIFF file counts its bytes in 32 bits.
constexpr int64_t kMaxDataBytes = 0xFFFFFFFFLL - 36;

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    // Least significant byte first: 0x1234 with bytes 2 appends 0x34, then 0x12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies exactly the four characters of a RIFF tag, without the terminating null.
void PutText(std::vector<uint8_t>& out, const char* text) { out.insert(out.end(), text, text + 4); }

}  // namespace

WavFileSink::WavFileSink(const std::string& path) : path_(path) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        int error = errno;
        throw SoundFileError("cannot write the sound file '" + ShownText(path, kShownPathCharacters) +
                             "': " + std::strerror(error));
    }
    // A placeholder that finish() overwrites once the data length is known.
    writeHeader(0);
}

WavFileSink::~WavFileSink() { finish(); }

void WavFileSink::play(const Tone& tone) {
    renderUpTo(renderer_.frameAt(tone.startMicros));
    renderer_.add(tone);
}

void WavFileSink::renderUpTo(int64_t frame) {
    // Caps the frames so the data size fits the header's 32-bit field: at most kMaxDataBytes / 2
    // frames, and sound past that is dropped.
    frame = std::min(frame, kMaxDataBytes / kBytesPerFrame);
    std::vector<int16_t> samples(kChunkFrames);
    std::vector<uint8_t> bytes;
    while (written_ < frame && ok_) {
        size_t count = static_cast<size_t>(std::min<int64_t>(frame - written_, kChunkFrames));
        renderer_.render(written_, std::span<int16_t>(samples.data(), count));
        bytes.clear();
        for (size_t i = 0; i < count; ++i) PutLittleEndian(bytes, static_cast<uint16_t>(samples[i]), 2);
        ok_ = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
        written_ += static_cast<int64_t>(count);
    }
}

void WavFileSink::writeHeader(uint32_t dataBytes) {
    std::vector<uint8_t> header;
    PutText(header, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus
    // the data.
    PutLittleEndian(header, 36 + dataBytes, 4);
    PutText(header, "WAVE");
    PutText(header, "fmt ");
    PutLittleEndian(header, 16, 4);  // size of the format block
    PutLittleEndian(header, 1, 2);   // PCM
    PutLittleEndian(header, 1, 2);   // mono
    PutLittleEndian(header, static_cast<uint32_t>(renderer_.sampleRate()), 4);
    // Bytes per second: 48000 frames at 2 bytes each gives 96000.
    PutLittleEndian(header, static_cast<uint32_t>(renderer_.sampleRate() * kBytesPerFrame), 4);
    PutLittleEndian(header, kBytesPerFrame, 2);
    PutLittleEndian(header, 16, 2);  // bits per sample
    PutText(header, "data");
    PutLittleEndian(header, dataBytes, 4);
    ok_ = ok_ && std::fwrite(header.data(), 1, header.size(), file_) == header.size();
}

bool WavFileSink::finish() {
    // A second call finds the file already closed and returns the same answer.
    if (file_ == nullptr) return ok_;
    renderUpTo(renderer_.endFrame());
    ok_ = ok_ && std::fseek(file_, 0, SEEK_SET) == 0;
    if (ok_) writeHeader(static_cast<uint32_t>(written_ * kBytesPerFrame));
    // The file is closed even after a failure; a failing fclose also makes the result false.
    ok_ = std::fclose(file_) == 0 && ok_;
    file_ = nullptr;
    return ok_;
}

}  // namespace velmor
