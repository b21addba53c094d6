// The full-screen pictures: the curtain reveal from the centre and a missing or short file.
#include <gtest/gtest.h>

#include <fstream>

#include "stages/screen_image.h"
#include "support/headless.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::Headless;
using test::TempDir;

// A picture whose every cell names its column: character 'A' + column % 26, attribute = row.
std::string PictureBytes(size_t dataBytes = kScreenImageData) {
    std::string bytes{'\xFD', '\x00', '\xB8', '\x00', '\x00', '\xA0', '\x0F'};
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            bytes += static_cast<char>('A' + column % 26);
            bytes += static_cast<char>(row);
        }
    return bytes.substr(0, kScreenImageHeader + dataBytes);
}

std::vector<uint8_t> BuiltPicture(const char* name) {
    std::ifstream in(std::string(VELMOR_BUILD_DATADIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ScreenImage, OpensFromTheCentreOutwardLikeTwoCurtains) {
    TempDir dir;
    TempDir::write("VELMOR1.SCR", PictureBytes());
    Headless<App> h;
    std::vector<TextPage> afterEachStep;
    h.app.machine.setWaitHook([&] { afterEachStep.push_back(h.app.machine.page); });
    ASSERT_TRUE(ShowScreenImage(h.app, "VELMOR1.SCR"));

    ASSERT_EQ(afterEachStep.size(), 40u);
    const TextPage& first = afterEachStep[0];
    EXPECT_EQ(first.ch(1, 40), 'A' + 40 % 26);
    EXPECT_EQ(first.ch(25, 41), 'A' + 41 % 26);
    EXPECT_EQ(first.attr(25, 41), 25);
    EXPECT_EQ(first.ch(1, 39), ' ') << "only the two centre columns after the first step";
    EXPECT_EQ(first.ch(1, 42), ' ');
    EXPECT_EQ(afterEachStep[38].ch(5, 1), ' ');
    EXPECT_EQ(afterEachStep[39].ch(5, 1), 'A' + 1);
    EXPECT_EQ(afterEachStep[39].ch(5, 80), 'A' + 80 % 26);
    EXPECT_EQ(h.attr(7, 3), 7) << "the picture's own attributes, not the print colours";
}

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
            ASSERT_EQ((*cells)[2 * n], ' ') << row << "," << column;
            ASSERT_EQ((*cells)[2 * n + 1], 0x70) << row << "," << column;
        }
}

TEST(ScreenImage, ShortFilesAreNotPictures) {
    EXPECT_FALSE(ParseScreenImage({}));
    std::string shortFile = PictureBytes(3999);
    EXPECT_FALSE(ParseScreenImage({shortFile.begin(), shortFile.end()}));
    std::string whole = PictureBytes();
    EXPECT_TRUE(ParseScreenImage({whole.begin(), whole.end()}));
}

}  // namespace
}  // namespace velmor

namespace velmor {
namespace {

TEST(ScreenImage, AMissingOrShortPictureIsToldByTheAdviserAndTheProgramGoesOn) {
    for (bool present : {false, true}) {
        test::TempDir dir;
        if (present) test::TempDir::write("NOPIC.SCR", std::string(100, 'x'));
        test::Headless<App> h;
        std::vector<std::string> spoken;
        h.app.machine.setWaitHook([&] { spoken.push_back(h.text(11, 33, 28)); });
        EXPECT_FALSE(ShowScreenImage(h.app, "NOPIC.SCR"));
        EXPECT_NE(std::find(spoken.begin(), spoken.end(), "The picture file NOPIC.SCR  "), spoken.end()) << present;
        EXPECT_EQ(h.ch(11, 33), ' ') << "the warning box has closed again";
    }
}

}  // namespace
}  // namespace velmor
