/*
 * Reads the help file through a HelpSource, which a file stream or a byte span in memory can
 * provide, so the same parsing serves both. The header is read first; its offsets and counts tell
 * the table readers and ReadTopicText which byte ranges to fetch. Every decoder checks how many
 * bytes a read returned before it looks at them. A short or damaged file therefore yields none or
 * fewer entries, never reads past the data.
 */
#include "help/help_file.h"

#include <algorithm>
#include <limits>

namespace velmor {
namespace {

using namespace help_format;

// Little-endian: bytes 0x34 then 0x12 give 0x1234. The caller must supply at least two bytes from
// at.
uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t DoubleWord(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(Word(bytes, at)) | static_cast<uint32_t>(Word(bytes, at + 2)) << 16;
}

// The size test comes first, so a start shorter than at plus the word's length gives false instead
// of comparing past its end.
bool Holds(std::span<const uint8_t> bytes, size_t at, std::string_view word) {
    return bytes.size() >= at + word.size() &&
           std::equal(word.begin(), word.end(), bytes.begin() + at,
                      [](char c, uint8_t b) { return static_cast<uint8_t>(c) == b; });
}

// Needs a whole 12-byte entry: topic at 0, text offset at 2, text length at 6, line count at 8,
// widest line at 10.
TopicEntry ParseTopicEntry(std::span<const uint8_t> bytes) {
    return {Word(bytes, 0), DoubleWord(bytes, 2), Word(bytes, 6), Word(bytes, 8), Word(bytes, 10)};
}

}  // namespace

std::vector<uint8_t> HelpFileSource::read(uint64_t offset, size_t length) {
    std::vector<uint8_t> bytes;
    if (!file_.is_open() || offset > static_cast<uint64_t>(std::numeric_limits<std::streamoff>::max())) return bytes;
    // A read that earlier hit the file's end leaves eof and fail set, which would make this seek
    // fail; clearing them lets one source serve several reads.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    if (!file_) return bytes;
    bytes.resize(length);
    file_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
    // Keeps only the bytes actually read, so a request running past the end returns the part that
    // exists.
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(file_.gcount(), 0)));
    return bytes;
}

std::vector<uint8_t> HelpMemorySource::read(uint64_t offset, size_t length) {
    // Checked before the cast to size_t, so an offset past the bytes gives an empty result on any
    // width. The span only views the bytes, which must outlive this source.
    if (offset >= bytes_.size()) return {};
    auto available = bytes_.subspan(static_cast<size_t>(offset));
    auto taken = available.first(std::min(length, available.size()));
    return {taken.begin(), taken.end()};
}

bool HasHelpSignature(std::span<const uint8_t> start) {
    return Holds(start, kWord1At, kWord1) && Holds(start, kWord2At, kWord2);
}

bool HelpSignatureTest(const std::string& path) {
    HelpFileSource file(path);
    // The stream closes when file leaves scope at the return.
    return file.isOpen() && HasHelpSignature(file.read(0, kSignatureBytes));
}

std::optional<HelpHeader> ReadHelpHeader(HelpSource& source) {
    auto bytes = source.read(0, kHeaderSize);
    if (bytes.size() < kHeaderSize) return std::nullopt;
    return HelpHeader{DoubleWord(bytes, kTopicTableAt), Word(bytes, kTopicCountAt), Word(bytes, kIndexCountAt),
                      DoubleWord(bytes, kIndexTableAt)};
}

std::optional<TopicEntry> FindTopicEntry(HelpSource& source, const HelpHeader& header, uint16_t topic) {
    // Reads one entry per step and stops at the first match, so with a repeated number the earlier
    // entry wins; n is 64-bit so the offset sum cannot wrap for any 16-bit count.
    for (uint64_t n = 0; n < header.topicCount; ++n) {
        auto bytes = source.read(header.topicTableOffset + n * kTopicEntrySize, kTopicEntrySize);
        if (bytes.size() < kTopicEntrySize) return std::nullopt;  // the table runs past the file's end
        if (Word(bytes, 0) == topic) return ParseTopicEntry(bytes);
    }
    return std::nullopt;
}

std::vector<TopicEntry> ReadTopicEntries(HelpSource& source, const HelpHeader& header) {
    // One read covers the whole table; when the file ends early the loop keeps just the entries
    // that arrived whole, e.g. 30 bytes of a two-entry table give one entry.
    auto bytes = source.read(header.topicTableOffset, size_t{header.topicCount} * kTopicEntrySize);
    std::vector<TopicEntry> entries;
    for (size_t at = 0; at + kTopicEntrySize <= bytes.size(); at += kTopicEntrySize)
        entries.push_back(ParseTopicEntry(std::span(bytes).subspan(at, kTopicEntrySize)));
    return entries;
}

std::vector<uint8_t> ReadTopicText(HelpSource& source, const TopicEntry& entry) {
    return source.read(entry.textOffset, entry.textLength);
}

std::vector<IndexEntry> ReadIndexEntries(HelpSource& source, const HelpHeader& header) {
    // The cap also bounds the read: an indexCount of 1000 still reads only 256 entries of 22
    // bytes.
    size_t count = std::min<size_t>(header.indexCount, kMaxIndexEntries);
    auto bytes = source.read(header.indexTableOffset, count * kIndexEntrySize);
    std::vector<IndexEntry> entries;
    for (size_t at = 0; at + kIndexEntrySize <= bytes.size(); at += kIndexEntrySize)
        entries.push_back(
            {std::string(bytes.begin() + at, bytes.begin() + at + kLabelSize), Word(bytes, at + kLabelSize)});
    return entries;
}

}  // namespace velmor
