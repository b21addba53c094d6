// The full-screen pictures: the curtain reveal from the centre and a missing or short file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "stages/shared/screen_image.h"
#include "support/headless.h"
#include "support/read_file.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::Headless;
using test::TempDir;

// A picture whose every cell names its column: character 'A' + column % 26, attribute = row.
std::string PictureBytes(size_t dataBytes = kScreenImageData) {
    // The seven leading bytes come first. The loop then adds 25 rows of 80 cells, each a character
    // byte and then an attribute byte, 4000 cell bytes in all. Column 26 gives 'A', column 1 gives
    // 'B', and row 25 gives attribute 25.
    std::string bytes{'\xFD', '\x00', '\xB8', '\x00', '\x00', '\xA0', '\x0F'};
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            bytes += static_cast<char>('A' + column % 26);
            bytes += static_cast<char>(row);
        }
    // Cuts the bytes to the header plus dataBytes, so a dataBytes below the full size drops cells
    // from the end.
    return bytes.substr(0, kScreenImageHeader + dataBytes);
}

std::vector<uint8_t> BuiltPicture(const char* name) {
    // Reads one of the pictures the build places in its data directory, as raw bytes.
    std::string bytes = test::ReadFileBytes(std::string(VELMOR_BUILD_DATADIR) + "/" + name);
    return {bytes.begin(), bytes.end()};
}

TEST(ScreenImage, OpensFromTheCentreOutwardLikeTwoCurtains) {
    TempDir dir;
    TempDir::write("VELMOR1.SCR", PictureBytes());
    Headless<App> h;
    std::vector<TextPage> afterEachStep;
    // The hook runs at each wait of the reveal, so each stored page is the screen after one step.
    h.app.machine.setWaitHook([&] { afterEachStep.push_back(h.app.machine.page); });
    ASSERT_TRUE(ShowScreenImage(h.app, "VELMOR1.SCR"));

    // 40 steps for 80 columns: step k shows columns 41 - k to 40 + k. The first step therefore
    // shows only columns 40 and 41, and the last reaches columns 1 and 80.
    ASSERT_EQ(afterEachStep.size(), 40u);
    const TextPage& first = afterEachStep[0];
    // Column 40 holds 'A' + 14 (40 % 26), and row 25 holds attribute 25, as PictureBytes built
    // them.
    EXPECT_EQ(first.ch(1, 40), 'A' + 40 % 26);
    EXPECT_EQ(first.ch(25, 41), 'A' + 41 % 26);
    EXPECT_EQ(first.attr(25, 41), 25);
    EXPECT_EQ(first.ch(1, 39), ' ') << "only the two centre columns after the first step";
    EXPECT_EQ(first.ch(1, 42), ' ');
    // Column 1 is still blank one step before the end.
    EXPECT_EQ(afterEachStep[38].ch(5, 1), ' ');
    EXPECT_EQ(afterEachStep[39].ch(5, 1), 'A' + 1);
    EXPECT_EQ(afterEachStep[39].ch(5, 80), 'A' + 80 % 26);
    // Row 7's cells carry attribute 7 in the file, so reading 7 here shows the attributes were
    // copied as they are.
    EXPECT_EQ(h.attr(7, 3), 7) << "the picture's own attributes, not the print colours";
}

// Both built pictures have the exact size and parse. In the second, rows 11 to 13, columns 14 to
// 67, must hold blanks with attribute 0x70.
TEST(ScreenImage, TheBuiltPicturesAreWholeAndLeaveTheResultsRectangleFree) {
    for (const char* name : {"VELMOR1.SCR", "VELMOR2.SCR"}) {
        auto bytes = BuiltPicture(name);
        EXPECT_EQ(bytes.size(), kScreenImageHeader + kScreenImageData) << name;
        EXPECT_TRUE(ParseScreenImage(bytes)) << name;
    }
    auto cells = ParseScreenImage(BuiltPicture("VELMOR2.SCR"));
    ASSERT_TRUE(cells);
    for (int row = 11; row <= 13; ++row)
        for (int column = 14; column <= 67; ++column) {
            int n = TextPage::cellIndex(row, column);
            // Cell n's character is byte 2n and its attribute is byte 2n + 1.
            ASSERT_EQ((*cells)[2 * n], ' ') << row << "," << column;
            ASSERT_EQ((*cells)[2 * n + 1], 0x70) << row << "," << column;
        }
}

// A picture built with the program, as rows of cells.
struct Picture {
    // The cell bytes of one parsed picture, laid out as in the file: for each cell, a character
    // and then its attribute.
    std::array<uint8_t, kScreenImageData> cells;
    int ch(int row, int column) const { return cells[2 * TextPage::cellIndex(row, column)]; }
    int attr(int row, int column) const { return cells[2 * TextPage::cellIndex(row, column) + 1]; }
    std::string text(int row) const {
        std::string line;
        // One row as a string of kColumns characters, so string searches can be used on it.
        for (int column = 1; column <= kColumns; ++column) line += static_cast<char>(ch(row, column));
        return line;
    }
};

Picture BuiltCells(const char* name) {
    auto cells = ParseScreenImage(BuiltPicture(name));
    EXPECT_TRUE(cells) << name;
    // On a parse failure, the check above fails and value_or gives zeroed cells. The test then
    // goes on, and its own checks fail instead of reading an empty optional.
    return {cells.value_or(std::array<uint8_t, kScreenImageData>{})};
}

TEST(ScreenImage, TheOpeningPictureKeepsLetterShadowsOutsideTheLetters) {
    constexpr uint8_t kShadow = 178;  // ▓
    Picture picture = BuiltCells("VELMOR1.SCR");
    // A rectangle of rows and columns that lies inside a letter's strokes and must hold no shadow
    // character.
    struct Inside {
        const char* where;
        int top, bottom, left, right;
    };
    for (const Inside& inside : {Inside{"E, between its arms", 5, 7, 24, 28}, Inside{"O", 5, 7, 53, 56},
                                 Inside{"R's bowl", 5, 5, 63, 66}, Inside{"R, between stem and leg", 7, 8, 63, 65}})
        for (int row = inside.top; row <= inside.bottom; ++row)
            for (int column = inside.left; column <= inside.right; ++column)
                EXPECT_NE(picture.ch(row, column), kShadow) << inside.where << " at " << row << "," << column;
    // One cell below the letters must still hold the shadow, so the checks above cannot pass
    // merely because the shadow was removed everywhere.
    EXPECT_EQ(picture.ch(9, 23), kShadow) << "the shadow under the letters stays";
}

TEST(ScreenImage, TheOpeningPicturesBoxTextsAreCentredWithABlankEachSide) {
    Picture picture = BuiltCells("VELMOR1.SCR");
    auto isSide = [](int c) { return c == 179 || c == 186; };  // │ ║
    int boxes = 0;
    for (int row = 17; row <= 19; ++row) {
        // The first and last columns are dropped, so index i of line is column i + 2. That is why
        // the column checked next is right + 2.
        std::string line = picture.text(row).substr(1, kColumns - 2);  // inside the picture's own frame
        // Each side found is taken as a box's left side and the next one as its right side.
        // Setting left to right makes the following search start past this box.
        for (size_t left = line.find_first_of("\xB3\xBA"); left != std::string::npos;
             left = line.find_first_of("\xB3\xBA", left + 1)) {
            size_t right = line.find_first_of("\xB3\xBA", left + 1);
            ASSERT_NE(right, std::string::npos) << row;
            ASSERT_TRUE(isSide(picture.ch(row, static_cast<int>(right) + 2)));
            std::string inside = line.substr(left + 1, right - left - 1);
            size_t first = inside.find_first_not_of(' '), last = inside.find_last_not_of(' ');
            ASSERT_NE(first, std::string::npos) << row;
            // before and after count the blanks on each side of the text. Both must be at least
            // one, and they may differ by at most one: "  ab " (2 and 1) passes, "   ab " (3 and
            // 1) fails.
            size_t before = first, after = inside.size() - 1 - last;
            EXPECT_GE(before, 1u) << inside;
            EXPECT_GE(after, 1u) << inside;
            EXPECT_LE(before > after ? before - after : after - before, 1u) << inside;
            ++boxes;
            left = right;
        }
    }
    EXPECT_EQ(boxes, 9) << "three rows of text in each of the three boxes";
}

TEST(ScreenImage, TheOpeningPictureDoesNotAskForAKeyItDoesNotWaitFor) {
    Picture picture = BuiltCells("VELMOR1.SCR");
    // Every row of the picture must be free of that text.
    for (int row = 1; row <= kRows; ++row) EXPECT_EQ(picture.text(row).find("Press any key"), std::string::npos) << row;
}

// The podium of the final results: each place's digit in the middle of its step, and the
// steps' colours told apart with the PC's sixteen colours and with a terminal's eight.
TEST(ScreenImage, ThePodiumStepsAreCentredAndTheirColoursDiffer) {
    Picture picture = BuiltCells("VELMOR2.SCR");
    std::array<int, 4> background{};
    for (char place : {'1', '2', '3'}) {
        SCOPED_TRACE(std::string("step ") + place);
        int row = 0, column = 0;
        // The outer loop stops at the first row holding the digit. Within that row the search goes
        // on, so the last matching column is kept.
        for (int r = 15; r <= 22 && row == 0; ++r)
            for (int c = 20; c <= 60; ++c)
                if (picture.ch(r, c) == place) row = r, column = c;
        ASSERT_NE(row, 0);
        int top = row, bottom = row;
        while (picture.ch(top - 1, column) == ' ') --top;
        while (picture.ch(bottom + 1, column) == ' ') ++bottom;
        EXPECT_EQ(picture.ch(top - 1, column), 196) << "the step's top frame";
        EXPECT_EQ(picture.ch(bottom + 1, column), 196) << "the step's bottom frame";
        EXPECT_EQ(row - top, bottom - row) << "rows above and below the digit";
        // The high four bits of the attribute, the background colour.
        background[place - '0'] = picture.attr(row, column) >> 4;
    }
    // Each pair must differ in all four bits and also in the low three alone: backgrounds 9 and 1
    // would pass the first check and fail the second.
    for (auto [a, b] : {std::pair{1, 2}, {1, 3}, {2, 3}}) {
        EXPECT_NE(background[a], background[b]) << a << " and " << b << " in VGA colours";
        EXPECT_NE(background[a] & 7, background[b] & 7) << a << " and " << b << " in eight colours";
    }
}

TEST(ScreenImage, ShortFilesAreNotPictures) {
    // An empty file is refused. So is one with a byte too few, while the whole picture is
    // accepted.
    EXPECT_FALSE(ParseScreenImage({}));
    std::string shortFile = PictureBytes(3999);
    EXPECT_FALSE(ParseScreenImage({shortFile.begin(), shortFile.end()}));
    std::string whole = PictureBytes();
    EXPECT_TRUE(ParseScreenImage({whole.begin(), whole.end()}));
    std::string withEndMark = whole + '\x1A';  // the byte after the cells the PC's loader had room for
    EXPECT_TRUE(ParseScreenImage({withEndMark.begin(), withEndMark.end()}));
    // One byte beyond the end mark is refused. The only accepted sizes are therefore the whole
    // picture, with or without the trailing 0x1A.
    std::string longer = withEndMark + 'x';
    EXPECT_FALSE(ParseScreenImage({longer.begin(), longer.end()}));
}

}  // namespace
}  // namespace velmor

namespace velmor {
namespace {

// Only a plain file, and only as much as a picture can hold, is read: a huge file, a link to an
// endless device or a pipe is refused at once, told as a damaged picture.
TEST(ScreenImage, AFileThatCannotBeAPictureIsRefusedWithoutReadingIt) {
    // Each case makes BIG.SCR in a different form. make is a plain function pointer, so the
    // lambdas capture nothing.
    struct Case {
        const char* what;
        void (*make)();
    };
    for (const Case& c : {
             Case{"200 MB",
                  [] {
                      TempDir::write("BIG.SCR", "");
                      // 200 << 20 is 209,715,200 bytes; resize_file extends the empty file to that
                      // length.
                      std::filesystem::resize_file("BIG.SCR", 200 << 20);
                  }},
             Case{"a link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "BIG.SCR"); }},
             Case{"a pipe", [] { ASSERT_EQ(mkfifo("BIG.SCR", 0600), 0); }},
             Case{"a folder", [] { std::filesystem::create_directory("BIG.SCR"); }},
         }) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each case gets its own temporary directory and the name
        // BIG.SCR is free again.
        TempDir dir;
        c.make();
        Headless<App> h;
        std::vector<std::string> spoken;
        // Row 11, 26 cells from column 33, holds the warning's first line: "The picture file " is
        // 17 characters, "BIG.SCR" is 7, and two blanks make 26.
        h.app.machine.setWaitHook([&] { spoken.push_back(h.text(11, 33, 26)); });
        // false: no picture is shown.
        EXPECT_FALSE(ShowScreenImage(h.app, "BIG.SCR"));
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), "The picture file BIG.SCR  "), spoken.end());
    }
}

TEST(ScreenImage, AMissingOrShortPictureIsToldByTheAdviserAndTheProgramGoesOn) {
    // First a missing file, then a 100-byte file, far too short to be a picture.
    for (bool present : {false, true}) {
        test::TempDir dir;
        if (present) test::TempDir::write("NOPIC.SCR", std::string(100, 'x'));
        test::Headless<App> h;
        std::vector<std::string> spoken;
        // 28 cells here, because NOPIC.SCR is two characters longer than BIG.SCR.
        h.app.machine.setWaitHook([&] { spoken.push_back(h.text(11, 33, 28)); });
        EXPECT_FALSE(ShowScreenImage(h.app, "NOPIC.SCR"));
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), "The picture file NOPIC.SCR  "), spoken.end()) << present;
        EXPECT_EQ(h.ch(11, 33), ' ') << "the warning box has closed again";
    }
}

}  // namespace
}  // namespace velmor
