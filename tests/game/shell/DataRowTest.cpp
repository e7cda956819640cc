/*
 * Feeds hand-made rows to the row classes, as tab-separated text and as binary records, and checks
 * the values, the grouped accessors and the errors that come back. Most tests parse a single row
 * through FromText or FromBytes, and FailureOf turns an expected exception into its message. The
 * later tests go further: one loads a length-prefixed binary asset through the table store, and
 * the last reads engine values straight from a binary reader. Binary fields carry no names or
 * types, so writes must follow the order in which the reader takes them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/GameFrameworkException.h"
#include "framework/data/DataRowReaders.h"
#include "framework/data/DataTable.h"
#include "game/shell/data/BinaryReaderExtension.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/datatable/DRAircraft.h"
#include "game/shell/datatable/DRCreamColor.h"
#include "game/shell/datatable/DRLevel.h"
#include "game/shell/datatable/DRRoad.h"
#include "game/shell/datatable/DRScene.h"
#include "game/shell/datatable/DRSkinFrimbleLower.h"
#include "game/shell/datatable/DRSkinFrimbleUpper.h"
#include "game/shell/datatable/DRSound.h"
#include "game/shell/datatable/DRUIForm.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace frimble;
using framework::DataRowBinaryWriter;

namespace {

// The line starts with a tab because cell 0 is the comment marker. The id is cell 1, cell 2 is a
// remark, and the data begins at cell 3. A refused line fails the test, but the row is still
// returned.
template <class TRow>
TRow FromText(const std::string& line) {
    TRow row;
    EXPECT_TRUE(row.ParseDataRow(line));
    return row;
}

// The record holds the fields only, with neither marker nor remark, and starts at the id.
template <class TRow>
TRow FromBytes(const DataRowBinaryWriter& writer) {
    TRow row;
    EXPECT_TRUE(row.ParseDataRow(writer.Bytes().data(), writer.Bytes().size()));
    return row;
}

// Returns the message of a framework exception, or "no failure" when the call returns normally, so
// a missing throw shows up as a text mismatch. Exceptions of other types pass through.
std::string FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const framework::GameFrameworkException& e) {
        return e.what();
    }
    return "no failure";
}

}  // namespace

TEST(DataRowTest, CreamColorRowReadsItsColumnsAndKeysItsGroupFromOne) {
    DRCreamColor row = FromText<DRCreamColor>("\t7\ta remark\t3\t1\t2");
    EXPECT_EQ(row.Id(), 7);
    EXPECT_EQ(row.Color1(), 3);
    EXPECT_EQ(row.Color2(), 1);
    EXPECT_EQ(row.Color3(), 2);
    EXPECT_EQ(row.ColorCount(), 3);
    // GetColor takes the number in the column name and GetColorAt a position from 0. With the
    // colours 3, 1, 2, GetColor(2) and GetColorAt(1) both mean 1.
    EXPECT_EQ(row.GetColor(2), 1);
    EXPECT_EQ(row.GetColorAt(0), 3);
    // The ends of both ranges are tried: ids 1 to 3 are valid, so 4 and 0 fail, and positions 0 to
    // 2 are valid, so 3 and -1 fail.
    EXPECT_EQ(FailureOf([&] { row.GetColor(4); }), "GetColor with invalid id '4'.");
    EXPECT_EQ(FailureOf([&] { row.GetColor(0); }), "GetColor with invalid id '0'.");
    EXPECT_EQ(FailureOf([&] { row.GetColorAt(3); }), "GetColorAt with invalid index '3'.");
    EXPECT_EQ(FailureOf([&] { row.GetColorAt(-1); }), "GetColorAt with invalid index '-1'.");
}

TEST(DataRowTest, AircraftKeysItsGroupsFromZero) {
    // The remark is empty but keeps its cell. After thruster 5 come the weapons 10 to 12, the
    // armours 20 to 22, then 30 and 40.
    DRAircraft row = FromText<DRAircraft>("\t1\t\t5\t10\t11\t12\t20\t21\t22\t30\t40");
    EXPECT_EQ(row.ThrusterId(), 5);
    // Here the ids start at 0, so id and position coincide, unlike the colours above. Id 3 is
    // already past the end.
    EXPECT_EQ(row.GetWeaponId(0), 10);
    EXPECT_EQ(row.GetWeaponIdAt(2), 12);
    EXPECT_EQ(row.GetArmorId(2), 22);
    EXPECT_EQ(row.DeadSoundId(), 40);
    EXPECT_EQ(FailureOf([&] { row.GetWeaponId(3); }), "GetWeaponId with invalid id '3'.");
    EXPECT_EQ(FailureOf([&] { row.GetArmorIdAt(3); }), "GetArmorIdAt with invalid index '3'.");
}

TEST(DataRowTest, SkinRowsShareTheirColumnsAndSpriteGroups) {
    // The last cell, "extra", lies beyond the columns both classes read. Surplus cells are
    // ignored, while a missing one is an error.
    const std::string line = "\t2\tcone 2\t300\t20302\tskin_2\tskin_2_lock\tfill_2\tbg_2\t21302\t2\textra";
    DRSkinFrimbleLower lower = FromText<DRSkinFrimbleLower>(line);
    DRSkinFrimbleUpper upper = FromText<DRSkinFrimbleUpper>(line);
    // A generic lambda, so the same checks compile against both row classes through their equally
    // named accessors.
    auto expectSkin = [](const auto& row) {
        EXPECT_EQ(row.Id(), 2);
        EXPECT_EQ(row.Value(), 300);
        EXPECT_EQ(row.EntityId(), 20302);
        EXPECT_EQ(row.ShowEntityId(), 21302);
        EXPECT_EQ(row.StoreId(), 2);
        EXPECT_EQ(row.GetSkinSpriteName(2), "skin_2_lock");
        EXPECT_EQ(row.GetSliderSpriteNameAt(0), "fill_2");
        EXPECT_EQ(row.SliderSpriteNameCount(), 2);
    };
    expectSkin(lower);
    expectSkin(upper);
    EXPECT_EQ(upper.GetSkinSpriteNameAt(1), "skin_2_lock");
    EXPECT_EQ(FailureOf([&] { upper.GetSliderSpriteName(3); }), "GetSliderSpriteName with invalid id '3'.");
    EXPECT_EQ(FailureOf([&] { upper.GetSkinSpriteNameAt(2); }),
              "GetSkinSpriteNameAt with invalid index '2'.");
}

TEST(DataRowTest, TextRowsNeedEveryColumnAndWellFormedCells) {
    framework::DataTable<DRSound> sounds("Frimble.DRSound", "");
    std::string error;
    // Cells count from 0 with the marker included: the id is cell 1, "sell" cell 3, "False" cell 5
    // and "0" cell 7, so the missing distance is cell 8.
    EXPECT_FALSE(sounds.ParseData("\t1\t\tsell\t0\tFalse\t1\t0\n", &error));  // MaxDistance missing
    EXPECT_NE(error.find("cell 8"), std::string::npos) << error;
    EXPECT_FALSE(sounds.ParseData("\t1\t\tsell\t0\tmaybe\t1\t0\t100\n", &error));
    EXPECT_NE(error.find("cell 5 'maybe' is not a bool"), std::string::npos) << error;
    // Case does not matter for a bool, and an integer may carry a plus sign. The table takes id 1
    // here although two earlier texts with that id were refused.
    EXPECT_TRUE(
        sounds.ParseData("\t1\t\tsell\t0\tfalse\t1\t0\t100\n\t2\t\tcream\t+3\tTRUE\t0.5\t1\t-1\n", &error));
    EXPECT_TRUE(sounds.GetDataRow(2)->Loop());
    EXPECT_EQ(sounds.GetDataRow(2)->Priority(), 3);
    // A level keeps its road ids as the text it reads.
    DRLevel level = FromText<DRLevel>("\t1\t\tLevel_1\t70202_70301_70402_70501");
    EXPECT_EQ(level.LevelEntityId(), "70202_70301_70402_70501");
}

TEST(DataRowTest, TheBinaryFormReadsTheSameRowsAsTheText) {
    {
        // The writes repeat the text row below without its marker and remark: id, name, priority,
        // loop, then three floats. 0.5 and 0.25 are exact in binary, so plain equality is enough.
        DataRowBinaryWriter w;
        w.Write7BitEncodedInt32(3);
        w.WriteString("cream");
        w.Write7BitEncodedInt32(64);
        w.WriteBoolean(true);
        w.WriteSingle(0.5f);
        w.WriteSingle(0.25f);
        w.WriteSingle(100);
        DRSound text = FromText<DRSound>("\t3\t\tcream\t64\tTrue\t0.5\t0.25\t100");
        DRSound binary = FromBytes<DRSound>(w);
        EXPECT_EQ(binary.Id(), text.Id());
        EXPECT_EQ(binary.AssetName(), text.AssetName());
        EXPECT_EQ(binary.Priority(), text.Priority());
        EXPECT_EQ(binary.Loop(), text.Loop());
        EXPECT_EQ(binary.Volume(), text.Volume());
        EXPECT_EQ(binary.SpatialBlend(), text.SpatialBlend());
        EXPECT_EQ(binary.MaxDistance(), text.MaxDistance());
    }
    {
        DataRowBinaryWriter w;
        w.Write7BitEncodedInt32(7);
        for (int v : {3, 1, 2})
            w.Write7BitEncodedInt32(v);
        w.WriteBytes({0xAA, 0xBB});  // bytes left in a record are ignored
        DRCreamColor binary = FromBytes<DRCreamColor>(w);
        EXPECT_EQ(binary.Id(), 7);
        EXPECT_EQ(binary.GetColor(1), 3);
        EXPECT_EQ(binary.GetColorAt(2), 2);
    }
    {
        DataRowBinaryWriter w;
        w.Write7BitEncodedInt32(4);
        for (const char* text : {"Menu", "Default"})
            w.WriteString(text);
        // Two different bools in a row, so reading them in the wrong order would fail the checks.
        w.WriteBoolean(false);
        w.WriteBoolean(true);
        DRUIForm binary = FromBytes<DRUIForm>(w);
        EXPECT_EQ(binary.UIGroupName(), "Default");
        EXPECT_FALSE(binary.AllowMultiInstance());
        EXPECT_TRUE(binary.PauseCoveredUIForm());
    }
    {
        DataRowBinaryWriter w;
        w.Write7BitEncodedInt32(1);
        w.WriteString("Menu");
        // Seven bits go into each byte, and -1 has all 32 bits set: four bytes hold 28, and a
        // fifth takes the other 4.
        w.Write7BitEncodedInt32(-1);  // five bytes
        EXPECT_EQ(FromBytes<DRScene>(w).BackgroundMusicId(), -1);
    }
}

TEST(DataRowTest, AShortRecordFailsWithTheReadersError) {
    DataRowBinaryWriter w;
    w.Write7BitEncodedInt32(3);
    w.WriteString("cream");
    w.Write7BitEncodedInt32(64);
    DRSound row;
    try {
        // A short record throws instead of returning false, and FAIL reports the case where it
        // does not.
        row.ParseDataRow(w.Bytes().data(), w.Bytes().size());
        FAIL() << "a short record was read";
    } catch (const framework::DataRowError& e) {
        // The index counts binary fields from 0: id, name, priority, loop. The same field is cell
        // 5 in a text row, where marker and remark count too.
        EXPECT_EQ(e.index(), 3u);  // Loop, the first field that is not there
    }
}

TEST(DataRowTest, ABinaryTableAssetLoadsThroughTheStore) {
    shelltest::TableFixture fx;
    DataRowBinaryWriter asset;
    for (auto [id, length] : {std::pair{70201, 100.0f}, std::pair{70202, 85.5f}}) {
        DataRowBinaryWriter record;
        record.Write7BitEncodedInt32(id);
        record.WriteSingle(length);
        // Each record is preceded by its size in bytes. Id 70201 needs 17 bits and so three bytes,
        // the float takes four, and the prefix is 7.
        asset.Write7BitEncodedInt32(static_cast<int32_t>(record.Bytes().size()));
        asset.WriteBytes(record.Bytes());
    }
    // Built from iterators, because the bytes may contain zeros, at which a C string would end.
    fx.folder.Write("Assets/GameMain/DataTables/Road.bytes",
                    std::string(asset.Bytes().begin(), asset.Bytes().end()));
    DataTableExtension::LoadDataTable(fx.tables, "Road", "Assets/GameMain/DataTables/Road.bytes");
    fx.WaitFor(1);
    ASSERT_EQ(fx.results.succeeded.size(), 1u) << (fx.results.failed.empty() ? "" : fx.results.failed[0]);
    EXPECT_FLOAT_EQ(fx.tables.GetDataTable<DRRoad>()->GetDataRow(70202)->Length(), 85.5f);
}

TEST(BinaryReaderExtensionTest, ReadsEngineValuesInFieldOrder) {
    DataRowBinaryWriter w;
    for (uint8_t b : {10, 20, 30, 40})
        w.WriteByte(b);
    // The first four floats are the colour and the last three the vector.
    for (float f : {1.0f, 0.5f, 0.25f, 0.0f, 1.0f, 2.0f, 3.0f})
        w.WriteSingle(f);
    w.WriteInt64(638000000000000000LL);
    framework::DataRowBinaryReader r(w.Bytes().data(), w.Bytes().size());
    EXPECT_EQ(BinaryReaderExtension::ReadColor32(r), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(BinaryReaderExtension::ReadColor(r), engine::Color(1, 0.5f, 0.25f, 0));
    EXPECT_EQ(BinaryReaderExtension::ReadVector3(r), engine::Vector3(1, 2, 3));
    EXPECT_EQ(BinaryReaderExtension::ReadDateTime(r), 638000000000000000LL);
    // The reads above used up all 40 bytes: 4 for the byte colour, 28 for seven floats and 8 for
    // the integer. Nothing is left for another vector.
    EXPECT_THROW(BinaryReaderExtension::ReadVector2(r), framework::DataRowError);
}
