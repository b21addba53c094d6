#pragma once
// Writes a help file: the header with its signature, the topic table, the index table and the
// topic texts, from topics and index entries already in the file's byte form.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmor {

struct HelpTopicText {
    // The numbers the topic is found under; all share one text (the final-results topic is 0,
    // which an index entry cannot name, so it gets a second number for the index).
    std::vector<uint16_t> numbers;
    // The lines in code page 437 with bytes 1 and 2 around marked text, without line ends.
    std::vector<std::string> lines;
};

struct HelpIndexLabel {
    std::string label;  // at most 20 bytes; padded with blanks in the file
    uint16_t topic = 0;
};

struct HelpBook {
    std::vector<HelpTopicText> topics;
    std::vector<HelpIndexLabel> index;
};

// What the file format cannot hold: a text over 65535 bytes, a label over 20 bytes, more than
// 256 index entries, a line with a line-end byte.
struct HelpBookError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bytes of the help file; throws HelpBookError when the book does not fit the format.
std::vector<uint8_t> WriteHelpFile(const HelpBook& book);

}  // namespace velmor
