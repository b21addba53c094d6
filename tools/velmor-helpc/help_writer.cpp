/*
 * Serialises a HelpBook into help-file bytes in one buffer: header, topic table, index table, then
 * the topic texts. The tables' sizes follow from the counts, so the buffer is first made that
 * long, filled with spaces and written in place. Each topic's text is appended after the tables as
 * its entries are filled in. Every topic number gets its own table entry, all pointing at the
 * topic's one copy of the text, and limits the format cannot hold throw HelpBookError.
 */
#include "help_writer.h"

#include <algorithm>
#include <limits>
#include <span>

#include "help/help_file.h"
#include "help/help_text.h"

namespace velmor {
namespace {

using namespace help_format;

constexpr std::string_view kHeaderText = "Velmor help";  // the 11 free bytes before the first word
constexpr std::string_view kHeaderTail = " file, version 1";

// Low byte first: 0x1234 is stored as 34 12.
void PutWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
}

void PutDoubleWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    PutWord(out, at, value & 0xFFFF);
    PutWord(out, at + 2, value >> 16);
}

void PutText(std::vector<uint8_t>& out, size_t at, std::string_view text) {
    std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

uint16_t Checked16(size_t value, const std::string& what) {
    if (value > std::numeric_limits<uint16_t>::max()) throw HelpBookError(what);
    return static_cast<uint16_t>(value);
}

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// One topic's text in file form, with its line count and widest line.
struct EncodedTopic {
    std::string text;
    uint16_t lineCount = 0;
    uint16_t maxWidth = 0;
};

// Each line is followed by the line-end byte. Example: the lines " Help" and " ────", whose box
// lines are single code page 437 bytes, give 12 bytes, 2 lines and a width of 5.
EncodedTopic Encode(const HelpTopicText& topic) {
    EncodedTopic encoded;
    int widest = 0;
    for (const auto& line : topic.lines) {
        if (line.find(static_cast<char>(kLineEnd)) != std::string::npos)
            throw HelpBookError("a line holds the line-end byte 4");
        widest = std::max(widest, VisibleWidth(Bytes(line)));
        encoded.text += line;
        encoded.text += static_cast<char>(kLineEnd);
    }
    std::string number = topic.numbers.empty() ? "?" : std::to_string(topic.numbers.front());
    // Only checked, not kept: the entry's 16-bit length field cannot hold more.
    Checked16(encoded.text.size(), "topic " + number + " is longer than 65535 bytes");
    encoded.lineCount = Checked16(topic.lines.size(), "topic " + number + " has more than 65535 lines");
    encoded.maxWidth = static_cast<uint16_t>(widest);
    return encoded;
}

}  // namespace

std::vector<uint8_t> WriteHelpFile(const HelpBook& book) {
    if (book.index.size() > kMaxIndexEntries) throw HelpBookError("the index has more than 256 entries");
    size_t topicEntries = 0;
    for (const auto& topic : book.topics) topicEntries += topic.numbers.size();
    Checked16(topicEntries, "more than 65535 topic numbers");

    const size_t topicTableAt = kHeaderSize;
    const size_t indexTableAt = topicTableAt + topicEntries * kTopicEntrySize;
    size_t textAt = indexTableAt + book.index.size() * kIndexEntrySize;
    // The spaces pad the header's unused bytes and the short index labels.
    std::vector<uint8_t> out(textAt, ' ');

    PutText(out, 0, kHeaderText);
    PutText(out, kWord1At, kWord1);
    PutText(out, kWord2At, kWord2);
    PutText(out, kWord2At + kWord2.size(), kHeaderTail);
    PutDoubleWord(out, kTopicTableAt, static_cast<uint32_t>(topicTableAt));
    PutWord(out, kTopicCountAt, static_cast<uint32_t>(topicEntries));
    PutWord(out, kIndexCountAt, static_cast<uint32_t>(book.index.size()));
    PutDoubleWord(out, kIndexTableAt, static_cast<uint32_t>(indexTableAt));

    // Entries are written in the book's topic order, and the texts follow in the same order right
    // after the index table, so offsets count from the start of the file.
    size_t entryAt = topicTableAt;
    for (const auto& topic : book.topics) {
        EncodedTopic encoded = Encode(topic);
        // This is checked before the offset is written, because the table holds it in 32 bits.
        if (textAt > std::numeric_limits<uint32_t>::max()) throw HelpBookError("the help file is over 4 GB");
        for (uint16_t number : topic.numbers) {
            // Entry layout: the number, then the 32-bit text offset, then the 16-bit length, line
            // count and widest line, all little-endian.
            PutWord(out, entryAt, number);
            PutDoubleWord(out, entryAt + 2, static_cast<uint32_t>(textAt));
            PutWord(out, entryAt + 6, static_cast<uint32_t>(encoded.text.size()));
            PutWord(out, entryAt + 8, encoded.lineCount);
            PutWord(out, entryAt + 10, encoded.maxWidth);
            entryAt += kTopicEntrySize;
        }
        out.insert(out.end(), encoded.text.begin(), encoded.text.end());
        textAt += encoded.text.size();
    }

    size_t indexAt = indexTableAt;
    for (const auto& entry : book.index) {
        if (entry.label.size() > kLabelSize)
            throw HelpBookError("the index label \"" + entry.label + "\" is longer than 20 characters");
        PutText(out, indexAt, entry.label);  // the rest of the 20 bytes stays blank
        PutWord(out, indexAt + kLabelSize, entry.topic);
        indexAt += kIndexEntrySize;
    }
    return out;
}

}  // namespace velmor
