// Where an installed program finds its pictures and help file: beside its own prefix, so that
// a copy installed under DESTDIR or a user's own prefix finds its own data.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/data_files.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

namespace fs = std::filesystem;

TEST(DataBesideProgram, IsTheShareFolderOfTheProgramsPrefixThroughLinks) {
    test::TempDir dir;
    fs::path prefix = fs::current_path() / "stage" / "usr";
    fs::create_directories(prefix / "bin");
    test::TempDir::write("stage/usr/bin/velmor", "");
    fs::create_directories("home/bin");
    fs::create_symlink(prefix / "bin" / "velmor", "home/bin/velmor");

    struct Case {
        std::string program;
        fs::path expected;
    } cases[] = {
        {(prefix / "bin" / "velmor").string(), prefix / "share" / "velmor"},
        {(fs::current_path() / "home/bin/velmor").string(), prefix / "share" / "velmor"},  // a link to it
        {"/opt/velmor/bin/velmor", "/opt/velmor/share/velmor"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataBesideProgram(c.program), c.expected.string()) << c.program;
    EXPECT_EQ(DataBesideProgram(""), "");
}

TEST(DataSearchPath, RunningProgramsOwnPrefixComesAfterTheChosenFolderAndBeforeTheInstalledOne) {
    std::vector<std::string> path = DataSearchPath("chosen");
    std::string beside = DataBesideProgram(fs::read_symlink("/proc/self/exe").string());
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path[0], ".");
    EXPECT_EQ(path[1], "chosen");
    EXPECT_EQ(path[2], beside);
}

}  // namespace
}  // namespace velmor
