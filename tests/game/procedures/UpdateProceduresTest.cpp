// The pieces of the resource update procedures that need no server: the byte length texts, the
// version record, and how the update's progress counts each resource's bytes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/procedures/update/ProcedureUpdateResources.h"
#include "game/procedures/update/VersionInfo.h"

namespace frimble {
namespace {

TEST(ProcedureUpdateResources, ByteLengthsReadInTheirUnit) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 Bytes"},
        {1023, "1023 Bytes"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {int64_t{3} << 30, "3.00 GB"},
        {int64_t{1} << 40, "1.00 TB"},
        {int64_t{5} << 50, "5.00 PB"},
        {int64_t{7} << 60, "7.00 EB"},
    };
    for (const auto& [length, text] : cases)
        EXPECT_EQ(ProcedureUpdateResources::GetByteLengthString(length), text) << length;
}

// A resource that fails with retries left no longer counts its bytes; one that fails for good is
// only logged; a resource that starts again counts from zero.
TEST(ProcedureUpdateResources, ProgressCountsEachResourcesBytes) {
    engine::Log::Capture log;
    ProcedureUpdateResources update;
    auto lengths = [&] {
        std::string out;
        for (const auto& data : update.LengthData())
            out += data.Name() + "=" + std::to_string(data.Length) + " ";
        return out;
    };
    update.OnResourceUpdateStart("a");
    update.OnResourceUpdateStart("b");
    update.OnResourceUpdateChanged("a", 500);
    update.OnResourceUpdateChanged("b", 20);
    EXPECT_EQ(lengths(), "a=500 b=20 ");
    update.OnResourceUpdateFailure("a", "http://127.0.0.1/a", 1, 3, "cut");
    EXPECT_EQ(lengths(), "b=20 ");
    update.OnResourceUpdateFailure("b", "http://127.0.0.1/b", 3, 3, "cut");
    EXPECT_EQ(lengths(), "b=20 ");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Update resource 'b' failure from 'http://127.0.0.1/b' with error message 'cut', retry "
                     "count '3'."));
    update.OnResourceUpdateStart("b");
    EXPECT_EQ(lengths(), "b=0 ");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Update resource 'b' is invalid."));
    update.OnResourceUpdateSuccess("b", 64);
    EXPECT_EQ(lengths(), "b=64 ");
    update.OnResourceUpdateChanged("c", 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Update resource 'c' is invalid."));
    // Nothing announced to download (a total of 0 bytes) reads as done, never as 0 / 0.
    EXPECT_FLOAT_EQ(update.Progress(), 1.0f);
}

TEST(VersionInfo, ReadsARecordAndRefusesWhatIsNotOne) {
    const std::string record =
        R"({"ForceUpdateGame": false, "LatestGameVersion": "1.2", "InternalGameVersion": 12,
            "InternalResourceVersion": 4, "UpdatePrefixUri": "https://cdn.example/4",
            "VersionListLength": 512, "VersionListHashCode": 4294967295, "VersionListCompressedLength": 300,
            "VersionListCompressedHashCode": -2})";
    std::string error;
    auto info = VersionInfo::Parse(record, error);
    ASSERT_TRUE(info) << error;
    EXPECT_FALSE(info->ForceUpdateGame);
    EXPECT_EQ(info->LatestGameVersion, "1.2");
    EXPECT_EQ(info->InternalResourceVersion, 4);
    EXPECT_EQ(info->UpdatePrefixUri, "https://cdn.example/4");
    EXPECT_EQ(info->VersionListLength, 512);
    EXPECT_EQ(info->VersionListHashCode, -1);  // unsigned form of the same 32 bits
    EXPECT_EQ(info->VersionListCompressedHashCode, -2);

    const std::pair<std::string, const char*> refused[] = {
        {"", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"{\"ForceUpdateGame\": false", "not a JSON object"},
        {R"({"ForceUpdateGame": "no"})", "ForceUpdateGame"},
        {R"({"ForceUpdateGame": false})", "'LatestGameVersion' is missing"},
    };
    for (const auto& [text, why] : refused) {
        EXPECT_FALSE(VersionInfo::Parse(text, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
    std::string tooLong = record;
    tooLong.replace(tooLong.find("512"), 3, "4294967296");
    EXPECT_FALSE(VersionInfo::Parse(tooLong, error));
    EXPECT_NE(error.find("VersionListLength"), std::string::npos) << error;
}

}  // namespace
}  // namespace frimble
