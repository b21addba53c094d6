// Work an earlier run could not save: the main screen tells once which recovery file holds it
// and that "Load previous session" opens it, whether it is in this folder or, where this folder
// could not take it, in the recovery folder kept for this folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "flow/warning_spy.h"
#include "stages/session/recovery.h"
#include "stages/session/session_format.h"
#include "stages/stages.h"
#include "support/headless.h"
#include "support/sample_sessions.h"
#include "support/temp_dir.h"

namespace velmor {
namespace {

using test::Headless;
using test::TempDir;
using test::WarningSpy;

const std::string kKept = "kept/recovery/here";  // the recovery folder kept for this folder

struct EarlierWork : ::testing::Test {
    TempDir dir;
    Headless<> h;
    WarningSpy spy{h};

    EarlierWork() { h.app.settings.recoveryFolder = kKept; }

    static void leave(const std::string& path) {
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder);
        TempDir::write(path, SessionFileText(test::BakerySession()));
    }
    // The main loop until it waits for a key the script does not have.
    void run(const std::string& keys = "") {
        h.type(keys);
        EXPECT_FALSE(h.run([&] { MainLoop(h.app, VelmorMainMenu()); }));
    }
};

TEST_F(EarlierWork, ARecoveryFileHereIsToldOnceWithItsNameAndTheItemThatOpensIt) {
    leave("RECOVERY.VSN");
    run("gb");  // Goal & criteria, back to the main menu: the main screen a second time
    EXPECT_EQ(spy.boxes(), 1);
    EXPECT_EQ(spy.lines(), (std::vector<std::string>{"Work that an earlier run had not",
                                                     "saved is kept in this folder:", "RECOVERY.VSN.",
                                                     "Choose \"Load previous session\"", "to open it."}));
}

TEST_F(EarlierWork, SeveralAreToldByTheFirstAndHowManyMore) {
    for (const char* name : {"RECOVERY.VSN", "RECOVER1.VSN"}) leave(name);
    leave(kKept + "/RECOVERY.VSN");
    run();
    EXPECT_TRUE(spy.spoke("RECOVERY.VSN and 2 more."));
    EXPECT_TRUE(spy.spoke("to open them."));
}

TEST_F(EarlierWork, ARecoveryFileKeptElsewhereIsToldAndListedByItsMarkedName) {
    leave(kKept + "/RECOVERY.VSN");
    run("l");  // Load previous session: the pick list waits
    EXPECT_TRUE(spy.spoke("saved is kept in your data folder:"));
    EXPECT_TRUE(spy.spoke("~RECOVERY.VSN."));
    EXPECT_EQ(h.text(6, 41, 13), "~RECOVERY.VSN");

    Headless<> next;
    next.app.settings.recoveryFolder = kKept;
    next.type("\r");  // the first entry: the only one
    ASSERT_TRUE(next.run([&] { LoadSession(next.app); }));
    EXPECT_EQ(next.app.session.goal, "Open a bakery");
}

TEST_F(EarlierWork, NoRecoveryFileNoWord) {
    leave("PLAN.VSN");
    leave("elsewhere/RECOVERY.VSN");  // kept for another folder
    run();
    EXPECT_EQ(spy.boxes(), 0);
}

TEST(RecoveryFolder, IsTheFoldersOwnPlaceUnderTheDataFolder) {
    struct Case {
        std::string data, folder, kept;
    };
    for (const Case& c : {Case{"/d/velmor", "/home/ann/shop", "/d/velmor/recovery/home/ann/shop"},
                          Case{"/d/velmor", "/", "/d/velmor/recovery"}, Case{"", "/home/ann", ""},
                          Case{"/d/velmor", "", ""}, Case{"/d/velmor", "relative", ""}})
        EXPECT_EQ(RecoveryFolderFor(c.data, c.folder), c.kept) << c.folder;
}

}  // namespace
}  // namespace velmor
