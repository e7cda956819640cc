/*
 * Checks on a real folder that replacing a file is all or nothing: after a success the target
 * holds the new bytes, after a refused or failed write it still holds the old ones, and no
 * temporary file stays beside it. Each test works in its own empty folder, goes through the engine
 * call, then reads the target back or counts the folder's entries. Failures are provoked by a
 * file-size limit, a callback that refuses, a missing folder and a directory in the target's
 * place.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folder.
        folder_ =
            fs::temp_directory_path() / ("frimble_atomic_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        // A file that can not be opened yields an empty string, so a missing target shows up as a
        // failed comparison, not as an exception.
        bytes << in.rdbuf();
        return bytes.str();
    }
    int EntriesInFolder() const {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_))
            ++n;
        return n;
    }

    fs::path folder_;
};

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOneLeavingNoTemporary) {
    const fs::path target = folder_ / "settings.json";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(target, "first", error)) << error;
    EXPECT_EQ(Read(target), "first");
    ASSERT_TRUE(engine::WriteFileAtomically(target, std::string(100000, 'x'), error,
                                            {.temporarySuffix = ".part", .beforeReplace = {}}))
        << error;
    EXPECT_EQ(Read(target), std::string(100000, 'x'));
    EXPECT_EQ(EntriesInFolder(), 1);
}

// A write that fails half way (here the file-size limit makes write() fail, as a full disk would)
// must leave the old file whole and take its temporary file with it.
TEST_F(AtomicFileTest, AWriteThatFailsBeforeTheRenameLeavesTheOldFileWhole) {
    const fs::path target = folder_ / "settings.json";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(target, "the old progress", error)) << error;

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, write() returns an error instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so the saved value can be set again without privileges. The 65536
    // bytes written below are far past 1024.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, so that the process-wide limit and the handler are
    // back before an expectation can fail and print.
    const bool written = engine::WriteFileAtomically(target, std::string(64 * 1024, 'n'), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("Can not write"), std::string::npos) << error;
    EXPECT_NE(error.find("settings.json.tmp"), std::string::npos) << error;
    EXPECT_EQ(Read(target), "the old progress");
    EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(AtomicFileTest, AStepBeforeTheReplaceCanCallItOffAndSeesTheNewFileWhole) {
    const fs::path target = folder_ / "data.bin";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(target, "old", error));

    engine::AtomicWriteOptions options;
    std::string seen;
    // Runs once the temporary file holds all the new bytes and before the rename; returning false
    // stops the replace, and the text in `why` becomes the caller's error.
    options.beforeReplace = [&](std::string& why) {
        seen = Read(folder_ / "data.bin.tmp");
        why = "called off";
        return false;
    };
    EXPECT_FALSE(engine::WriteFileAtomically(target, "new", error, options));
    EXPECT_EQ(seen, "new");
    EXPECT_EQ(error, "called off");
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(EntriesInFolder(), 1);
}

TEST_F(AtomicFileTest, FailuresSayWhatFailed) {
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(folder_ / "missing" / "file.txt", "x", error));
    EXPECT_NE(error.find("Can not create"), std::string::npos) << error;

    // A folder in the way of the rename: the temporary file goes, the folder stays.
    fs::create_directories(folder_ / "taken" / "inner");
    EXPECT_FALSE(engine::WriteFileAtomically(folder_ / "taken", "x", error));
    EXPECT_NE(error.find("Can not replace"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(folder_ / "taken" / "inner"));
    EXPECT_FALSE(fs::exists(folder_ / "taken.tmp"));

    EXPECT_FALSE(engine::ReplaceFileDurably(folder_ / "never-written", folder_ / "target", error));
    EXPECT_NE(error.find("never-written"), std::string::npos) << error;
}

TEST_F(AtomicFileTest, AFileWrittenElsewhereReplacesItsTarget) {
    // The unnamed streams are destroyed at the end of their statements, which flushes and closes
    // both files before the replace.
    std::ofstream(folder_ / "pack.dat.download") << "streamed";
    std::ofstream(folder_ / "pack.dat") << "old";
    std::string error;
    ASSERT_TRUE(engine::ReplaceFileDurably(folder_ / "pack.dat.download", folder_ / "pack.dat", error))
        << error;
    EXPECT_EQ(Read(folder_ / "pack.dat"), "streamed");
    // Two files went in and one is left: the source is moved, not copied.
    EXPECT_EQ(EntriesInFolder(), 1);
}

}  // namespace
