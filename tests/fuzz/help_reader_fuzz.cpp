// Whatever a help file holds, the reader keeps within what it loaded and what the format
// allows: texts no longer than their entries say, line tables within their counts and texts,
// rows exactly as wide as the window, at most 256 index entries of 20 bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "help/help_file.h"
#include "help/help_text.h"
#include "help_listing.h"

namespace {

using namespace velmor;

constexpr int kWindowWidth = 51;
constexpr size_t kTopicsShown = 64;  // enough to reach every topic of a sensible file quickly

void Check(bool condition) {
    if (!condition) std::abort();
}

void ShowTopic(HelpSource& source, const TopicEntry& entry) {
    std::vector<uint8_t> text = ReadTopicText(source, entry);
    Check(text.size() <= entry.textLength);
    std::vector<TextLine> lines = BuildLineTable(text, entry.lineCount);
    Check(lines.size() <= entry.lineCount);
    for (const TextLine& line : lines) {
        Check(line.start <= text.size() && line.length <= text.size() - line.start);
        for (int offset : {0, 1, 3, static_cast<int>(entry.maxWidth)}) {
            auto cells = RenderLine(text, line, offset, kWindowWidth, 0x70, 0x74);
            Check(cells.size() == static_cast<size_t>(kWindowWidth));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    HasHelpSignature(bytes.first(std::min(size, help_format::kSignatureBytes)));
    HelpMemorySource source(bytes);
    if (auto header = ReadHelpHeader(source)) {
        std::vector<TopicEntry> topics = ReadTopicEntries(source, *header);
        Check(topics.size() <= header->topicCount);
        for (size_t n = 0; n < std::min(topics.size(), kTopicsShown); ++n) ShowTopic(source, topics[n]);
        for (uint16_t screen : {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 12})
            if (auto entry = FindTopicEntry(source, *header, screen)) ShowTopic(source, *entry);
        std::vector<IndexEntry> index = ReadIndexEntries(source, *header);
        Check(index.size() <= std::min<size_t>(header->indexCount, help_format::kMaxIndexEntries));
        for (const IndexEntry& entry : index) Check(entry.label.size() == help_format::kLabelSize);
    }
    DescribeHelpFile(bytes);
    return 0;
}
