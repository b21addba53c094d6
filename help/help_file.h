#pragma once
// The help file: a 52-byte header with the signature, a table of topics, an index table and
// the topic texts. Every number is little-endian; offsets count from the start of the file.
// The reader never reads past what a source gives nor keeps more than the format allows,
// whatever the file holds.
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor {

namespace help_format {
constexpr size_t kHeaderSize = 52;
constexpr size_t kSignatureBytes = 40;  // what the start-up test reads
constexpr size_t kTopicEntrySize = 12;
constexpr size_t kIndexEntrySize = 22;
constexpr size_t kLabelSize = 20;
constexpr size_t kMaxIndexEntries = 256;
constexpr size_t kMaxLineWidth = 127;  // visible characters in one line
// Bytes inside a topic text.
constexpr uint8_t kMarkOn = 1;   // the following characters in the marked colours
constexpr uint8_t kMarkOff = 2;  // back to the text colours
constexpr uint8_t kLineEnd = 4;  // ends every line, the last one included
// Where the two signature words and the table fields sit in the header.
constexpr size_t kWord1At = 11, kWord2At = 16;
constexpr std::string_view kWord1 = "Vrel", kWord2 = "Dambrix";
constexpr size_t kTopicTableAt = 40, kTopicCountAt = 44, kIndexCountAt = 46, kIndexTableAt = 48;
}  // namespace help_format

struct HelpHeader {
    uint32_t topicTableOffset = 0;
    uint16_t topicCount = 0;
    uint16_t indexCount = 0;
    uint32_t indexTableOffset = 0;
};

struct TopicEntry {
    uint16_t topic = 0;  // the number HelpContext names
    uint32_t textOffset = 0;
    uint16_t textLength = 0;
    uint16_t lineCount = 0;
    uint16_t maxWidth = 0;  // visible characters of the widest line
};

struct IndexEntry {
    std::string label;   // exactly 20 bytes, shown as stored
    uint16_t topic = 0;  // 0: no topic
};

// Where the reader's bytes come from.
class HelpSource {
public:
    virtual ~HelpSource() = default;
    // Up to `length` bytes from `offset`: fewer, or none, where the source ends.
    virtual std::vector<uint8_t> read(uint64_t offset, size_t length) = 0;
};

class HelpFileSource : public HelpSource {
public:
    explicit HelpFileSource(const std::string& path) : file_(path, std::ios::binary) {}
    bool isOpen() const { return file_.is_open(); }
    std::vector<uint8_t> read(uint64_t offset, size_t length) override;

private:
    std::ifstream file_;
};

class HelpMemorySource : public HelpSource {
public:
    explicit HelpMemorySource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    std::vector<uint8_t> read(uint64_t offset, size_t length) override;

private:
    std::span<const uint8_t> bytes_;
};

// Whether the first bytes of a file carry both signature words, case included.
bool HasHelpSignature(std::span<const uint8_t> start);
// The start-up test: the file opens and its first 40 bytes carry the signature.
bool HelpSignatureTest(const std::string& path);

// The header; none when the source holds fewer than its 52 bytes.
std::optional<HelpHeader> ReadHelpHeader(HelpSource& source);
// The first entry of the topic table, in file order, whose number is `topic`.
std::optional<TopicEntry> FindTopicEntry(HelpSource& source, const HelpHeader& header, uint16_t topic);
// Every whole entry of the topic table, for listings.
std::vector<TopicEntry> ReadTopicEntries(HelpSource& source, const HelpHeader& header);
// The topic's text: textLength bytes from textOffset, or what the source has of them.
std::vector<uint8_t> ReadTopicText(HelpSource& source, const TopicEntry& entry);
// The whole entries of the index table, at most 256 of them.
std::vector<IndexEntry> ReadIndexEntries(HelpSource& source, const HelpHeader& header);

}  // namespace velmor
