/*
 * Claims temporary folders and a few unwritable paths through SettingFolder and checks the three
 * outcomes: mine, in use, or unusable with the reason written to a string. A claim lasts as long
 * as the object that made it, so the scopes in which the objects are declared are part of what is
 * tested. The conflict is tried both inside one process and from a forked child.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FrameworkFixture.h"
#include "framework/data/SettingFolder.h"

using framework::SettingFolder;
using framework::testing::TempFolder;

namespace {

TEST(SettingFolder, AMissingFolderIsMadeAndLockedAndNoProbeIsLeft) {
    TempFolder root;
    SettingFolder folder;
    std::string why;
    ASSERT_EQ(folder.ClaimFolder(root / "a/b/data", why), SettingFolder::Claim::Mine) << why;
    EXPECT_TRUE(std::filesystem::exists(root / "a/b/data" / SettingFolder::kLockFileName));
    int entries = 0;
    // A probe file left behind by the write check would raise this count to 2.
    for (const auto& entry : std::filesystem::directory_iterator(root / "a/b/data"))
        entries += entry.exists();
    EXPECT_EQ(entries, 1);  // only the lock file
}

TEST(SettingFolder, AFolderTheGameCanNotWriteIsFoundAtOnce) {
    TempFolder root;
    root.Write("file", "not a folder");
    struct Case {
        std::filesystem::path folder;
        const char* says;
    };
    // The second case has a regular file as its parent, so no folder can be created there. /proc
    // and /sys do exist but take no new files even from root, so these cases hold whichever user
    // runs the tests.
    const Case cases[] = {
        {root / "file", "is not a folder"},
        {root / "file" / "data", "can not make the data folder"},
        {"/proc", "can not be written"},
        {"/sys", "can not be written"},
    };
    for (const Case& c : cases) {
        SettingFolder folder;
        std::string why;
        EXPECT_EQ(folder.ClaimFolder(c.folder, why), SettingFolder::Claim::Unusable) << c.folder;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_NE(why.find(c.folder.string()), std::string::npos) << why;
    }
}

// flock() locks belong to the open file, so two claims in one process conflict as two processes do.
TEST(SettingFolder, OnlyOneClaimHoldsTheFolderAtATime) {
    TempFolder root;
    std::string why;
    {
        SettingFolder first;
        ASSERT_EQ(first.ClaimFolder(root.path(), why), SettingFolder::Claim::Mine) << why;
        SettingFolder second;
        EXPECT_EQ(second.ClaimFolder(root.path(), why), SettingFolder::Claim::InUse);

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SettingFolder other;
            std::string childWhy;
            // _exit skips destructors and exit handlers, so the copies of root and first that fork
            // made are not torn down in the child. The verdict travels back as the exit code, 0
            // for a refused claim.
            _exit(other.ClaimFolder(root.path(), childWhy) == SettingFolder::Claim::InUse ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // WEXITSTATUS means something only after a normal exit, so a child killed by a signal
        // stops the test here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "another process claimed a held folder";
    }
    SettingFolder afterwards;  // the first claim ended with its object
    EXPECT_EQ(afterwards.ClaimFolder(root.path(), why), SettingFolder::Claim::Mine) << why;
}

}  // namespace
