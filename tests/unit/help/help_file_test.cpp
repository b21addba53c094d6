// The help file's reader and writer: the signature test, the tables, the texts, and files
// that are damaged in every way the reader must survive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "help/help_file.h"
#include "help/help_text.h"
#include "help_listing.h"
#include "help_writer.h"
#include "support/little_endian.h"

namespace velmor {
namespace {

using Bytes = std::vector<uint8_t>;
using test::Put16;
using test::Put32;

// The view borrows the string's storage, so it is valid only while that string lives.
std::span<const uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Topic 7 appears twice, so lookup must pick the first entry. Topic 0/13 is one text under two
// numbers. Its first line holds the marks \001 and \002.
HelpBook SmallBook() {
    return {.topics = {{{7}, {"Seven", "ab\001cd\002ef"}}, {{0, 13}, {"Zero"}}, {{7}, {"a second seven"}}},
            .index = {{"Seven", 7}, {"Zero", 13}}};
}

// The signature is "Vrel" at bytes 11 to 14 and "Dambrix" at bytes 16 to 22. There is one 12-byte
// topic entry per number (7, 0, 13 and 7), so the index table starts at 52 + 48 = 100.
TEST(HelpFile, WritesTheHeaderAndTablesTheReaderFinds) {
    Bytes file = WriteHelpFile(SmallBook());
    EXPECT_EQ(std::string(file.begin() + 11, file.begin() + 15), "Vrel");
    EXPECT_EQ(std::string(file.begin() + 16, file.begin() + 23), "Dambrix");
    HelpMemorySource source(file);
    auto header = ReadHelpHeader(source);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->topicTableOffset, 52u);
    EXPECT_EQ(header->topicCount, 4);  // topic 0/13 counts twice
    EXPECT_EQ(header->indexCount, 2);
    EXPECT_EQ(header->indexTableOffset, 52u + 4 * 12);

    auto seven = FindTopicEntry(source, *header, 7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->lineCount, 2);
    // The widest line is 6 because the marks \001 and \002 take no column, so "ab\001cd\002ef"
    // counts as 6 rather than 8.
    EXPECT_EQ(seven->maxWidth, 6);
    Bytes text = ReadTopicText(source, *seven);
    // Each line is stored followed by the line end \004.
    EXPECT_EQ(std::string(text.begin(), text.end()), "Seven\004ab\001cd\002ef\004");

    // Both numbers of one topic lead to the same text.
    auto zero = FindTopicEntry(source, *header, 0), thirteen = FindTopicEntry(source, *header, 13);
    ASSERT_TRUE(zero && thirteen);
    EXPECT_EQ(zero->textOffset, thirteen->textOffset);
    EXPECT_FALSE(FindTopicEntry(source, *header, 8));

    auto index = ReadIndexEntries(source, *header);
    ASSERT_EQ(index.size(), 2u);
    // Index labels are padded with spaces to 20 characters.
    EXPECT_EQ(index[0].label, "Seven               ");
    EXPECT_EQ(index[1].topic, 13);
}

// The first topic 7 text starts with 'S'. The second would start with 'a'.
TEST(HelpFile, TheFirstEntryOfATopicNumberWins) {
    Bytes file = WriteHelpFile(SmallBook());
    HelpMemorySource source(file);
    auto entry = FindTopicEntry(source, *ReadHelpHeader(source), 7);
    Bytes text = ReadTopicText(source, *entry);
    EXPECT_EQ(text[0], 'S');
}

// The writer rejects a label longer than 20 characters, more than 256 index entries, a topic of
// 700 lines of 100 characters, and a line containing the line end \004.
TEST(HelpFile, WriterRefusesWhatTheFormatCannotHold) {
    HelpBook longLabel{.topics = {{{1}, {"x"}}}, .index = {{"a label of twenty-one", 1}}};
    EXPECT_THROW(WriteHelpFile(longLabel), HelpBookError);
    HelpBook bigIndex{.topics = {{{1}, {"x"}}}, .index = std::vector<HelpIndexLabel>(257, {"x", 1})};
    EXPECT_THROW(WriteHelpFile(bigIndex), HelpBookError);
    HelpBook hugeTopic{.topics = {{{1}, std::vector<std::string>(700, std::string(100, 'x'))}}, .index = {}};
    EXPECT_THROW(WriteHelpFile(hugeTopic), HelpBookError);
    HelpBook lineEnd{.topics = {{{1}, {"a\004b"}}}, .index = {}};
    EXPECT_THROW(WriteHelpFile(lineEnd), HelpBookError);
}

// Bytes 11 to 22 must match exactly, letter case and position included. Anything shorter than 23
// bytes fails, even a prefix that would otherwise match.
TEST(HelpFile, SignatureIsComparedExactlyInTheFirstBytes) {
    std::string good(40, ' ');
    good.replace(11, 4, "Vrel").replace(16, 7, "Dambrix");
    struct Case {
        std::string bytes;
        bool signed_;
    } cases[] = {
        {good, true},
        {good.substr(0, 23), true},  // the signature ends at byte 22
        {good.substr(0, 22), false},
        {std::string(good).replace(11, 4, "VREL"), false},
        {std::string(good).replace(16, 7, "dambrix"), false},
        {std::string(good).replace(11, 5, " Vrel"), false},  // one byte late
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasHelpSignature(AsBytes(c.bytes)), c.signed_) << c.bytes;
}

// A 30-byte prefix of a written file passes. The 16-byte file fails: its "Vrel" starts at byte 12
// and it ends before byte 23. A missing file reports false.
TEST(HelpFile, SignatureTestReadsTheFileOnDisk) {
    std::string path = ::testing::TempDir() + "velmor-signature-test.hlp";
    Bytes file = WriteHelpFile(SmallBook());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), 30);
    EXPECT_TRUE(HelpSignatureTest(path));
    std::ofstream(path, std::ios::binary).write("Velmor help Vrel", 16);
    EXPECT_FALSE(HelpSignatureTest(path));
    std::filesystem::remove(path);
    EXPECT_FALSE(HelpSignatureTest(path));
}

// The header is 52 bytes. Byte 40 holds the topic table offset, 44 the topic count, 46 the index
// count and 48 the index table offset. Each field is corrupted in turn, and the reader must stop
// at the file's end.
TEST(HelpFile, DamagedTablesAreReadOnlyAsFarAsTheFileGoes) {
    Bytes good = WriteHelpFile(SmallBook());
    {  // a header cut short
        Bytes file(good.begin(), good.begin() + 51);
        HelpMemorySource source(file);
        EXPECT_FALSE(ReadHelpHeader(source));
    }
    {  // a topic table beyond the end of the file
        Bytes file = good;
        Put32(file, 40, 0xFFFFFFF0u);
        HelpMemorySource source(file);
        EXPECT_FALSE(FindTopicEntry(source, *ReadHelpHeader(source), 7));
        EXPECT_TRUE(ReadTopicEntries(source, *ReadHelpHeader(source)).empty());
    }
    {  // a topic count far beyond the entries the file holds
        Bytes file = good;
        Put16(file, 44, 65535);
        HelpMemorySource source(file);
        EXPECT_FALSE(FindTopicEntry(source, *ReadHelpHeader(source), 999));
    }
    {  // a text that runs past the end: what is there is read
        Bytes file = good;
        HelpMemorySource probe(file);
        auto entry = *FindTopicEntry(probe, *ReadHelpHeader(probe), 7);
        file.resize(entry.textOffset + 3);
        HelpMemorySource source(file);
        EXPECT_EQ(ReadTopicText(source, entry).size(), 3u);
        entry.textOffset = 0xFFFFFFFFu;
        // An offset at the top of the 32-bit range yields no text.
        EXPECT_TRUE(ReadTopicText(source, entry).empty());
    }
    {  // an index table that claims more than 256 entries, or more than the file holds
        Bytes file = good;
        Put16(file, 46, 400);
        HelpMemorySource source(file);
        EXPECT_LE(ReadIndexEntries(source, *ReadHelpHeader(source)).size(), 256u);
        // The last 30 bytes hold one 22-byte index entry, so only one is read although 400 are
        // claimed.
        Put32(file, 48, static_cast<uint32_t>(file.size() - 30));
        HelpMemorySource cut(file);
        EXPECT_EQ(ReadIndexEntries(cut, *ReadHelpHeader(cut)).size(), 1u);
    }
}

// The 256 real entries are copied to the file's end with 44 'z' entries after them, and the header
// then points there and claims 300. The reader keeps the first 256, so entry 255 is still a real
// one.
TEST(HelpFile, AnIndexOfMoreThan256EntriesKeepsTheFirst256) {
    HelpBook book{.topics = {{{1}, {"x"}}}, .index = std::vector<HelpIndexLabel>(256, {"entry", 1})};
    Bytes file = WriteHelpFile(book);
    // 44 more entries appended to the table and counted in the header.
    Bytes more(44 * 22, 'z');
    file.insert(file.end(), more.begin(), more.end());
    HelpMemorySource probe(file);
    uint32_t at = ReadHelpHeader(probe)->indexTableOffset;
    Bytes moved(file.begin() + at, file.begin() + at + 256 * 22);
    moved.insert(moved.end(), more.begin(), more.end());
    uint32_t newAt = static_cast<uint32_t>(file.size());
    file.insert(file.end(), moved.begin(), moved.end());
    Put32(file, 48, newAt);
    Put16(file, 46, 300);
    HelpMemorySource source(file);
    auto index = ReadIndexEntries(source, *ReadHelpHeader(source));
    ASSERT_EQ(index.size(), 256u);
    EXPECT_EQ(index[255].label.substr(0, 5), "entry");
}

// Lines are split at \004 into (start, length) pairs. There are never more lines than the count
// allows. A final line with no \004 still counts, and a count of 0 or an empty text gives no
// lines.
TEST(HelpText, LineTableFollowsTheLineEndsAndNeverExceedsLineCount) {
    struct Case {
        std::string text;
        int lineCount;
        std::vector<std::pair<size_t, size_t>> lines;
    } cases[] = {
        {"ab\004cde\004", 2, {{0, 2}, {3, 3}}},
        {"ab\004cde\004", 1, {{0, 2}}},                 // fewer lines counted than written
        {"ab\004cde\004", 9, {{0, 2}, {3, 3}}},         // more counted than written
        {"ab\004cde", 2, {{0, 2}, {3, 3}}},             // the last line without its end
        {"\x04\x04\x04", 3, {{0, 0}, {1, 0}, {2, 0}}},  // empty lines
        {"ab\x04", 0, {}},
        {"", 5, {}},
    };
    for (const auto& c : cases) {
        auto lines = BuildLineTable(AsBytes(c.text), c.lineCount);
        std::vector<std::pair<size_t, size_t>> got;
        for (auto& l : lines) got.emplace_back(l.start, l.length);
        EXPECT_EQ(got, c.lines) << c.text << " / " << c.lineCount;
    }
}

std::string Chars(const std::vector<HelpCell>& cells) {
    std::string out;
    for (auto& c : cells) out += static_cast<char>(c.ch);
    return out;
}

// 'm' means marked colour, 't' means text colour, and '?' means any other attribute.
std::string Attrs(const std::vector<HelpCell>& cells) {
    std::string out;
    for (auto& c : cells) out += c.attribute == 0x74 ? 'm' : c.attribute == 0x70 ? 't' : '?';
    return out;
}

// \001 switches to the marked colour and \002 back to text, without taking a cell, and the offset
// skips visible characters only. Offset 1 of "ab\001cd\002ef" gives b t, c m, d m, e t, f t, then
// three text-coloured blanks, which makes "tmmttttt".
TEST(HelpText, RendersMarkedTextAndScrolledOutCharacters) {
    struct Case {
        std::string line;
        int offset, width;
        std::string chars, attrs;
    } cases[] = {
        {"ab\001cd\002ef", 0, 8, "abcdef  ", "ttmmtttt"},
        {"ab\001cd\002ef", 1, 8, "bcdef   ", "tmmttttt"},
        {"ab\001cd\002ef", 3, 8, "def     ", "mttttttt"},
        {"ab\001cd\002ef", 0, 3, "abc", "ttm"},
        {"ab\001cd", 0, 6, "abcd  ", "ttmmmm"},  // blanks in the colours in force at the end
        {"ab", 5, 3, "   ", "ttt"},
        {std::string(200, 'x'), 100, 4, "xxxx", "tttt"},  // a line over 127 characters
    };
    for (const auto& c : cases) {
        auto cells = RenderLine(AsBytes(c.line), {0, c.line.size()}, c.offset, c.width, 0x70, 0x74);
        EXPECT_EQ(Chars(cells), c.chars) << c.line << " +" << c.offset;
        EXPECT_EQ(Attrs(cells), c.attrs) << c.line << " +" << c.offset;
    }
}

// A line from 1 with length 500 stops after "bc" and pads. A line starting at 9, past the text,
// gives only blanks.
TEST(HelpText, ALineReachingPastTheTextStopsAtItsEnd) {
    std::string text = "abc";
    auto cells = RenderLine(AsBytes(text), {1, 500}, 0, 4, 0x70, 0x74);
    EXPECT_EQ(Chars(cells), "bc  ");
    cells = RenderLine(AsBytes(text), {9, 5}, 0, 2, 0x70, 0x74);
    EXPECT_EQ(Chars(cells), "  ");
}

// The damaged copy sets the first topic entry's line count (offset 8 in it) to 5 and lowercases
// byte 11, which breaks the signature. Dropping the last byte removes topic 2's final \004, so its
// stated length overruns the file.
TEST(HelpListing, DescribesASoundFileAndNamesWhatIsWrongWithADamagedOne) {
    Bytes file = WriteHelpFile({.topics = {{{1}, {"Main menu", "text"}}, {{2}, {"Goal"}}}, .index = {{"Main", 1}}});
    std::string sound = DescribeHelpFile(file);
    EXPECT_NE(sound.find("signature: present"), std::string::npos);
    EXPECT_NE(sound.find("Main menu"), std::string::npos);
    EXPECT_NE(sound.find("\"Main                \"  topic 1"), std::string::npos);
    EXPECT_NE(sound.find("no problems found"), std::string::npos) << sound;

    Bytes damaged = file;
    Put16(damaged, 52 + 8, 5);  // topic 1 claims 5 lines
    damaged[11] = 'v';
    damaged.pop_back();  // the last text loses its line end
    std::string report = DescribeHelpFile(damaged);
    EXPECT_NE(report.find("signature: missing"), std::string::npos);
    EXPECT_NE(report.find("topic 1: 2 line ends, but the table says 5 lines"), std::string::npos) << report;
    EXPECT_NE(report.find("topic 2: its text runs past the end of the file"), std::string::npos) << report;
    EXPECT_NE(report.find("topic 2: its last line has no line end"), std::string::npos) << report;
    EXPECT_NE(DescribeHelpFile(Bytes(file.begin(), file.begin() + 20)).find("header: only 20 of its 52 bytes"),
              std::string::npos);
}

}  // namespace
}  // namespace velmor
