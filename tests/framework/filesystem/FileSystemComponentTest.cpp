/*
 * Exercises file access by names relative to a root folder: ordinary use, names that lead
 * elsewhere, and no root at all. The root lies one level below a temporary folder, which lets the
 * tests put a file beside it and check the disk without going through the component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../FrameworkFixture.h"
#include "framework/filesystem/FileSystemComponent.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

struct FileSystemTest : ::testing::Test {
    TestFramework fw;
    TempFolder folder;
    FileSystemComponent& files = fw.Add<FileSystemComponent>();
    void SetUp() override { files.SetRoot(folder / "root"); }
};

TEST_F(FileSystemTest, WritesReadsAndDeletesFilesUnderItsRoot) {
    EXPECT_FALSE(files.HasFile("Saves/slot1.bin"));
    EXPECT_EQ(files.GetFileLength("Saves/slot1.bin"), -1);
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "a".
    const std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(files.WriteFile("Saves/slot1.bin", bytes));
    EXPECT_TRUE(files.HasFile("Saves/slot1.bin"));
    EXPECT_EQ(folder.Read("root/Saves/slot1.bin"), bytes);
    EXPECT_EQ(files.GetFileLength("Saves/slot1.bin"), 4);

    ASSERT_TRUE(files.WriteFile("Saves/slot1.bin", "new"));
    // Empty content still creates a file, which the listing must include.
    ASSERT_TRUE(files.WriteFile("top.txt", ""));
    std::string read = "untouched";
    ASSERT_TRUE(files.ReadFile("Saves/slot1.bin", read));
    EXPECT_EQ(read, "new");
    EXPECT_EQ(files.GetAllFileNames(), (std::vector<std::string>{"Saves/slot1.bin", "top.txt"}));

    EXPECT_TRUE(files.DeleteFile("Saves/slot1.bin"));
    EXPECT_FALSE(files.DeleteFile("Saves/slot1.bin"));
    EXPECT_FALSE(files.ReadFile("Saves/slot1.bin", read));
    // A failed read leaves the caller's string as it was.
    EXPECT_EQ(read, "new");
    EXPECT_FALSE(files.HasFile("Saves"));  // a folder is not a file
}

TEST_F(FileSystemTest, RefusesNamesThatCouldLeaveTheRoot) {
    folder.Write("secret.txt", "keep out");
    std::filesystem::create_directories(folder / "root");
    // The link sits inside the root but points to its parent. "link/secret.txt" looks harmless as
    // text, so the refusal has to take the link into account.
    std::filesystem::create_symlink(folder.path(), folder / "root" / "link");
    const std::string names[] = {
        "",    "../secret.txt", "a/../../secret.txt", "/etc/passwd", "a\\b", std::string("a\0b", 3),
        "./x", "a//b",          "link/secret.txt",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string bytes = "untouched";
        EXPECT_FALSE(files.ReadFile(name, bytes));
        EXPECT_EQ(bytes, "untouched");
        EXPECT_FALSE(files.WriteFile(name, "x"));
        EXPECT_FALSE(files.HasFile(name));
        EXPECT_FALSE(files.DeleteFile(name));
    }
    // Read from the disk to show that no write or delete got through.
    EXPECT_EQ(folder.Read("secret.txt"), "keep out");
}

TEST(FileSystem, RefusesEverythingWithoutARoot) {
    TestFramework fw;
    auto& files = fw.Add<FileSystemComponent>();
    EXPECT_FALSE(files.WriteFile("a.txt", "x"));
    EXPECT_FALSE(files.HasFile("a.txt"));
    EXPECT_TRUE(files.GetAllFileNames().empty());
}

}  // namespace
