// The folder Velmor works in (--folder): "~/" as the home folder, made when missing, entered.
#include "app/work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/user_names.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

// Only a bare "~" or a leading "~/" is replaced, and only when home is non-empty. "~ann/x" and
// relative paths pass through unchanged.
TEST(WorkFolder, AHomeFolderAtTheStartOfThePath) {
    struct Case {
        const char* path;
        const char* home;
        std::string folder;
    };
    for (const Case& c : {Case{"~/Velmor", "/home/ann", "/home/ann/Velmor"}, Case{"~", "/home/ann", "/home/ann"},
                          Case{"/srv/ideas", "/home/ann", "/srv/ideas"}, Case{"shop", "/home/ann", "shop"},
                          Case{"~ann/x", "/home/ann", "~ann/x"}, Case{"~/Velmor", nullptr, "~/Velmor"},
                          Case{"~/Velmor", "", "~/Velmor"}})
        EXPECT_EQ(WithHomeFolder(c.path, c.home), c.folder) << c.path;
}

TEST(WorkFolder, IsMadeWhenMissingAndEntered) {
    test::TempDir dir;
    std::filesystem::path made = dir.path() / "home" / "Velmor";
    // The "home" folder does not exist inside the temporary folder either, so missing parents must
    // be made too.
    EnterWorkFolder(made.string());
    // Both sides go through canonical so that a temporary folder reached through a symlink still
    // compares equal.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(made));
    EnterWorkFolder(made.string());  // a second start finds it there
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(made));
}

TEST(WorkFolder, ThatCannotBeMadeIsToldWithWhy) {
    test::TempDir dir;
    // The relative path lands inside the temporary folder, which the final check shows is the
    // current one.
    std::ofstream("plain") << "a file where the folder should be";
    std::string path = (dir.path() / "plain" / "Velmor").string();
    try {
        EnterWorkFolder(path);
        ADD_FAILURE() << "entered";
    } catch (const SettingsError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot work in the folder " + path + ": Not a directory");
    }
    // A folder that cannot be entered must leave the current folder where it was.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.path()));
}

}  // namespace
}  // namespace velmor
