/*
 * Produces a text report on a help file's bytes, reading it through the help reader and carrying
 * on past damage where the reader allows. It reports the signature, the header, each topic entry
 * with its first line and each index entry. Every inconsistency it finds goes into a problems list
 * printed at the end. A file too short for its header ends the report after the signature line.
 */
#include "help_listing.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "help/help_file.h"
#include "help/help_text.h"

namespace velmor {
namespace {

using namespace help_format;

// Results longer than 255 characters are cut short by the fixed buffer.
std::string Format(const char* format, auto... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// The first line's visible characters, for a topic's title in the listing.
std::string FirstLine(std::span<const uint8_t> text, const std::vector<TextLine>& lines) {
    std::string out;
    if (lines.empty()) return out;
    for (size_t at = lines[0].start; at < lines[0].start + lines[0].length; ++at)
        if (text[at] != kMarkOn && text[at] != kMarkOff) out += static_cast<char>(text[at]);
    // Leading spaces, the one-column margin, are dropped; a line of only spaces and marks gives an
    // empty title.
    size_t begin = out.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : out.substr(begin);
}

// What a topic's text holds that its entry or the format does not allow.
void CheckTopic(const TopicEntry& entry, std::span<const uint8_t> text, std::string& problems) {
    auto problem = [&](const std::string& what) { problems += Format("  topic %u: ", entry.topic) + what + "\n"; };
    // A text shorter than the entry's length means the file ended within it; the other checks
    // still run on the bytes present.
    if (text.size() < entry.textLength)
        problem(
            Format("its text runs past the end of the file (%zu of %u bytes there)", text.size(), entry.textLength));
    size_t ends = static_cast<size_t>(std::count(text.begin(), text.end(), kLineEnd));
    if (ends != entry.lineCount) problem(Format("%zu line ends, but the table says %u lines", ends, entry.lineCount));
    if (!text.empty() && text.back() != kLineEnd) problem("its last line has no line end");
    int widest = 0;
    // The line limit passed is one more than the byte count, a number of lines no text can exceed,
    // so every line is measured however many lines the table claims.
    for (const TextLine& line : BuildLineTable(text, static_cast<int>(text.size()) + 1))
        widest = std::max(widest, VisibleWidth(text.subspan(line.start, line.length)));
    if (widest > static_cast<int>(kMaxLineWidth))
        problem(Format("a line of %d characters, over %zu", widest, kMaxLineWidth));
    // The widest line must match the table exactly, not merely stay under it.
    if (widest != entry.maxWidth)
        problem(Format("its widest line has %d characters, the table says %u", widest, entry.maxWidth));
}

}  // namespace

std::string DescribeHelpFile(std::span<const uint8_t> bytes) {
    HelpMemorySource source(bytes);
    std::string out;
    out += HasHelpSignature(bytes.first(std::min(bytes.size(), kSignatureBytes)))
               ? "signature: present\n"
               : "signature: missing (Velmor leaves the help off with this file)\n";
    auto header = ReadHelpHeader(source);
    // Without a whole header no table can be located, so the report stops here.
    if (!header) return out + Format("header: only %zu of its %zu bytes\n", bytes.size(), kHeaderSize);
    out += Format("topic table: %u entries at offset %u\nindex table: %u entries at offset %u\n", header->topicCount,
                  header->topicTableOffset, header->indexCount, header->indexTableOffset);

    std::string problems;
    std::vector<TopicEntry> topics = ReadTopicEntries(source, *header);
    // The reader returns only the entries the file holds, which is fewer than the header's count
    // when the file ends inside the table.
    if (topics.size() < header->topicCount)
        problems += Format("  the topic table ends with the file after %zu entries\n", topics.size());
    std::set<uint16_t> numbers;
    out += "\ntopics:\n  topic  lines  width  bytes  offset  first line\n";
    for (const TopicEntry& entry : topics) {
        std::vector<uint8_t> text = ReadTopicText(source, entry);
        auto lines = BuildLineTable(text, entry.lineCount);
        out += Format("  %5u  %5u  %5u  %5u  %6u  ", entry.topic, entry.lineCount, entry.maxWidth, entry.textLength,
                      entry.textOffset) +
               FirstLine(text, lines) + "\n";
        // Example: with two entries for topic 7, both are listed and the second is reported as a
        // problem.
        if (!numbers.insert(entry.topic).second)
            problems += Format("  topic %u: a second entry, never shown\n", entry.topic);
        CheckTopic(entry, text, problems);
    }

    std::vector<IndexEntry> index = ReadIndexEntries(source, *header);
    // A count over kMaxIndexEntries is reported as such; only otherwise is a short read blamed on
    // the end of the file.
    if (header->indexCount > kMaxIndexEntries)
        problems +=
            Format("  the index has %u entries; only the first %zu are shown\n", header->indexCount, kMaxIndexEntries);
    else if (index.size() < header->indexCount)
        problems += Format("  the index table ends with the file after %zu entries\n", index.size());
    out += "\nindex:\n";
    for (const IndexEntry& entry : index) {
        out += "  \"" + entry.label + Format("\"  topic %u\n", entry.topic);
        // Entries for topic 0 are not checked against the topic table.
        if (entry.topic != 0 && !numbers.contains(entry.topic))
            problems +=
                Format("  index entry \"%s\": topic %u is not in the topic table\n", entry.label.c_str(), entry.topic);
    }
    out += problems.empty() ? "\nno problems found\n" : "\nproblems:\n" + problems;
    return out;
}

}  // namespace velmor
