/*
 * Follows data tables from asset to typed rows, in a tab-separated text form and a length-prefixed
 * binary one. A table is created by its registered row name, ReadData loads the asset, the table
 * has a row object parse each line or record, and a queued event reports the result. A reader
 * throws DataRowError for a cell or field it can't read, and the table turns a bad row into one
 * message that says where it was. A table that fails keeps no rows. The last tests check the
 * readers and the binary writer alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/data/DataRowReaders.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/LoadDataEvents.h"

using namespace framework;
using framework::testing::TempFolder;
using framework::testing::TestFramework;

namespace {

// A small row class written the way the game's row classes are.
class DRTest final : public DataRowBase {
public:
    int Id() const override { return id_; }
    // Cells are taken from left to right, so these calls must follow the column order of kHeader.
    // The two skips pass the marker column and the unnamed comment column. A bad or missing cell
    // throws from the reader instead of returning false, and cells after the volume are left
    // unread.
    bool ParseDataRow(const std::string& line) override {
        DataRowTextReader cells(line);
        cells.Skip();
        id_ = cells.ReadInt();
        cells.Skip();
        assetName = cells.ReadString();
        priority = cells.ReadInt();
        loop = cells.ReadBool();
        volume = cells.ReadFloat();
        return true;
    }
    // The binary form has no marker or comment column. The fields must be read in the order in
    // which Record writes them, as nothing in the bytes names or separates them.
    bool ParseDataRow(const uint8_t* bytes, size_t length) override {
        DataRowBinaryReader reader(bytes, length);
        id_ = reader.ReadInt();
        assetName = reader.ReadString();
        priority = reader.ReadInt();
        loop = reader.ReadBool();
        volume = reader.ReadFloat();
        return true;
    }
    std::string assetName;
    int priority = 0;
    bool loop = false;
    float volume = 0;

private:
    // Holds the row's id only once a ParseDataRow has run; until then it is 0.
    int id_ = 0;
};

// Returns false without throwing, the other way a row class can fail its table.
class DRRefuses final : public DataRowBase {
public:
    int Id() const override { return 0; }
    bool ParseDataRow(const std::string&) override { return false; }
    bool ParseDataRow(const uint8_t*, size_t) override { return false; }
};

const char* kTextAsset = "Assets/GameMain/DataTables/Test.txt";
const char* kBinaryAsset = "Assets/GameMain/DataTables/Test.bytes";
const std::string kHeader =
    "#\tTest\n"
    "#\tId\t\tAssetName\tPriority\tLoop\tVolume\n"
    "#\tint\t\tstring\tint\tbool\tfloat\n";

// The fields go into a writer of their own first, because their total length has to stand in front
// of them. Record(1, "a", 1, true, 1) has 1 + 2 + 1 + 1 + 4 = 9 bytes of fields, and 10 with the
// length byte.
std::vector<uint8_t> Record(int id, const std::string& asset, int priority, bool loop, float volume) {
    DataRowBinaryWriter row;
    row.Write7BitEncodedInt32(id);
    row.WriteString(asset);
    row.Write7BitEncodedInt32(priority);
    row.WriteBoolean(loop);
    row.WriteSingle(volume);
    DataRowBinaryWriter framed;
    framed.Write7BitEncodedInt32(static_cast<int32_t>(row.Bytes().size()));
    framed.WriteBytes(row.Bytes());
    return framed.Bytes();
}

// A framework with a table component that notes each load result. The members' order matters:
// tables is a reference obtained from fw, so fw has to be built first. The handlers capture this,
// so an object of this type must stay where it was made.
struct TableWorld {
    TempFolder assets;
    TestFramework fw;
    DataTableComponent& tables;
    std::vector<std::string> loaded;  // asset names of successes
    std::vector<std::string> errors;  // messages of failures
    std::vector<size_t> rowsAtEvent;  // the table's row count when its success arrived

    TableWorld() : tables(fw.Add<DataTableComponent>()) {
        // The name has to be registered before CreateDataTable can find the row class by it.
        DataRowRegistry::Register<DRTest>("Frimble.DRTest");
        fw.base.fileLoader().SetRoot(assets.path());
        fw.events.Subscribe(LoadDataTableSuccessEventArgs::EventId(),
                            [this](const ObjectRef&, const EventArgs& e) {
                                const auto& ne = static_cast<const LoadDataTableSuccessEventArgs&>(e);
                                loaded.push_back(ne.AssetName());
                                // Looked up at the moment of the event, so the count shows whether
                                // the rows were in place before the event arrived.
                                auto* table = tables.GetDataTable<DRTest>();
                                rowsAtEvent.push_back(table ? table->Count() : 0);
                            });
        fw.events.Subscribe(
            LoadDataTableFailureEventArgs::EventId(), [this](const ObjectRef&, const EventArgs& e) {
                errors.push_back(static_cast<const LoadDataTableFailureEventArgs&>(e).ErrorMessage());
            });
    }
    // Takes two steps, one to load and parse, one to deliver the event. The table is returned
    // after a failure too, so that a test can check that it is empty.
    DataTableBase* Load(const std::string& asset) {
        DataTableBase* table = tables.CreateDataTable("Frimble.DRTest");
        tables.ReadData(table, asset, 100, ObjectRef(this));
        fw.Step(2);
        return table;
    }
};

TEST(DataTableComponent, TheTextFormFillsTheTableBeforeItsLoadedEventArrives) {
    TableWorld w;
    // Covers the lenient side of the text form: surplus cells, a commented row, doubled quotes
    // around a number, a plus sign, bools in any case, both line ends, and a last row without a
    // line end.
    w.assets.Write(kTextAsset, kHeader +
                                   "\t1\tclick sound\t\"ui/click\"\t10\tTrue\t0.5\tignored\textra\n"
                                   "#\t9\tcommented out\tx\tx\tx\tx\n"
                                   "\t\"\"2\"\"\t\tcoin\t-3\tfalse\t1\r\n"
                                   "\t7\t\t\t+4\tFALSE\t-2.25");
    w.Load(kTextAsset);
    // The message is evaluated only when the assertion fails, and then errors has a first element.
    ASSERT_TRUE(w.errors.empty()) << w.errors[0];
    EXPECT_EQ(w.loaded, (std::vector<std::string>{kTextAsset}));
    EXPECT_EQ(w.rowsAtEvent, (std::vector<size_t>{3}));

    ASSERT_TRUE(w.tables.HasDataTable<DRTest>());
    DataTable<DRTest>* table = w.tables.GetDataTable<DRTest>();
    EXPECT_EQ(table->Count(), 3u);
    std::vector<int> ids;
    for (DRTest* row : table->GetAllDataRows())
        ids.push_back(row->Id());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 7}));
    DRTest* click = table->GetDataRow(1);
    EXPECT_EQ(click->assetName, "ui/click");
    EXPECT_EQ(click->priority, 10);
    EXPECT_TRUE(click->loop);
    EXPECT_FLOAT_EQ(click->volume, 0.5f);
    EXPECT_EQ(table->GetDataRow(2)->priority, -3);
    // An empty cell is a valid string, though it would be refused as an int or a float.
    EXPECT_EQ(table->GetDataRow(7)->assetName, "");
    EXPECT_FLOAT_EQ(table->GetDataRow(7)->volume, -2.25f);
    EXPECT_FALSE(table->HasDataRow(9));
    EXPECT_EQ(table->GetDataRow(9), nullptr);
    EXPECT_EQ(table->GetDataRow([](const DRTest& r) { return r.assetName == "coin"; }), table->GetDataRow(2));
}

TEST(DataTableComponent, AnyFailingRowFailsTheWholeTableNamingTheLineAndTheCell) {
    struct Case {
        std::string rows;
        std::string error;
    };
    // An empty line is an error here, while config text skips it. Cells count from 0 with the
    // marker column included: the row that stops after "True" splits into 6 cells, 0 to 5, so the
    // float is missing at cell 6. A decimal comma, a word for a number and an int beyond 32 bits
    // are all refused.
    const Case cases[] = {
        {"\t1\t\ta\t1\tTrue\t1\n\n\t2\t\tb\t1\tTrue\t1\n", "line 5 is empty"},
        {"\t1\t\ta\t1\tTrue\n", "line 4: cell 6 (a float) is missing (the row has 6 cells)"},
        {"\t1\t\ta\tten\tTrue\t1\n", "line 4: cell 4 'ten' is not an int"},
        {"\t1\t\ta\t1\tyes\t1\n", "line 4: cell 5 'yes' is not a bool"},
        {"\t1\t\ta\t1\tTrue\t1,5\n", "line 4: cell 6 '1,5' is not a float"},
        {"\t99999999999\t\ta\t1\tTrue\t1\n", "line 4: cell 1 '99999999999' is not an int"},
        {"\t1\t\ta\t1\tTrue\t1\n\t1\t\tb\t2\tTrue\t1\n", "line 5: id 1 is already in the table"},
    };
    for (const Case& c : cases) {
        TableWorld w;
        w.assets.Write(kTextAsset, kHeader + c.rows);
        DataTableBase* table = w.Load(kTextAsset);
        ASSERT_EQ(w.errors.size(), 1u) << c.rows;
        EXPECT_NE(w.errors[0].find("Data table 'Frimble.DRTest'"), std::string::npos) << w.errors[0];
        EXPECT_NE(w.errors[0].find(c.error), std::string::npos) << w.errors[0];
        EXPECT_TRUE(w.loaded.empty());
        EXPECT_EQ(table->Count(), 0u) << "a failed table keeps none of its rows";
    }
}

TEST(DataTableComponent, TheBinaryFormReadsTheSameRows) {
    TableWorld w;
    std::vector<uint8_t> bytes;
    // Records follow one another with nothing in between. 300 needs two bytes in the 7-bit form
    // (0xAC 0x02), and the negative id takes five.
    for (const auto& record : {Record(1, "ui/click", 10, true, 0.5f), Record(-2, "冰淇淋", 300, false, 1.0f)})
        bytes.insert(bytes.end(), record.begin(), record.end());
    // Building the string from iterators keeps zero bytes, which the floats contain; a C string
    // would stop at the first.
    w.assets.Write(kBinaryAsset, std::string(bytes.begin(), bytes.end()));
    w.Load(kBinaryAsset);
    ASSERT_TRUE(w.errors.empty()) << w.errors[0];
    DataTable<DRTest>* table = w.tables.GetDataTable<DRTest>();
    ASSERT_EQ(table->Count(), 2u);
    EXPECT_EQ(table->GetDataRow(1)->assetName, "ui/click");
    EXPECT_TRUE(table->GetDataRow(1)->loop);
    EXPECT_EQ(table->GetDataRow(-2)->assetName, "冰淇淋");
    EXPECT_EQ(table->GetDataRow(-2)->priority, 300);
    EXPECT_FLOAT_EQ(table->GetDataRow(-2)->volume, 1.0f);
}

TEST(DataTableComponent, ABinaryRecordThatEndsEarlyOrOverrunsFailsTheTable) {
    std::vector<uint8_t> good = Record(1, "a", 1, true, 1);
    // The fields take 1 + 4 + 1 + 1 + 4 = 11 bytes. With the length lowered to 9 and two bytes cut
    // off, the frame itself is consistent, but just 2 bytes remain for the float, which is field 4
    // counting from 0.
    std::vector<uint8_t> shortRecord = Record(2, "abc", 1, true, 1);
    shortRecord[0] -= 2;  // the record claims fewer bytes than its fields need
    shortRecord.resize(shortRecord.size() - 2);
    // The length byte says 32, and a single byte follows.
    std::vector<uint8_t> overrun = {0x20, 0x01};
    // A 32-bit value fits in five 7-bit groups, and here the fifth byte still announces another.
    std::vector<uint8_t> badLength = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    struct Case {
        std::vector<uint8_t> tail;
        std::string error;
    };
    for (const Case& c :
         {Case{shortRecord, "record 2 (byte 10): field 4 (a float) needs 4 bytes"},
          Case{overrun, "record 2 (byte 10): the record needs 32 bytes but only 1 are left"},
          Case{badLength, "record 2 (byte 10): the record length is not a valid 7-bit encoding"}}) {
        TableWorld w;
        // The valid record comes first and takes bytes 0 to 9, so the bad one is record 2 at byte
        // 10. It also shows that a row already read is dropped when a later one fails.
        std::vector<uint8_t> bytes = good;
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        w.assets.Write(kBinaryAsset, std::string(bytes.begin(), bytes.end()));
        DataTableBase* table = w.Load(kBinaryAsset);
        ASSERT_EQ(w.errors.size(), 1u);
        EXPECT_NE(w.errors[0].find(c.error), std::string::npos) << w.errors[0];
        EXPECT_EQ(table->Count(), 0u);
    }
}

TEST(DataTableComponent, TablesAreMadeByRegisteredNameOnceEachAndMayBeNamed) {
    TableWorld w;
    DataRowRegistry::Register<DRRefuses>("Frimble.DRRefuses");
    engine::Log::Capture capture;
    EXPECT_EQ(w.tables.CreateDataTable("Frimble.DRNope"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "'Frimble.DRNope' is not registered"));
    DataTableBase* plain = w.tables.CreateDataTable("Frimble.DRTest");
    // The same row class may have several tables as long as their names differ; the unnamed one
    // counts as a name of its own.
    DataTableBase* named = w.tables.CreateDataTable("Frimble.DRTest", "Hard");
    ASSERT_TRUE(plain && named);
    // Creating by type and creating by registered name share one set of tables, so this clashes
    // with the table made just above.
    EXPECT_EQ(w.tables.CreateDataTable<DRTest>("Hard"), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Already exist data table 'Frimble.DRTest.Hard'"));
    EXPECT_EQ(w.tables.GetDataTable<DRTest>(), plain);
    EXPECT_EQ(w.tables.GetDataTable<DRTest>("Hard"), named);
    EXPECT_EQ(named->RowType(), typeid(DRTest));
    // The refused creations added nothing.
    EXPECT_EQ(w.tables.Count(), 2u);
    EXPECT_TRUE(w.tables.DestroyDataTable<DRTest>("Hard"));
    EXPECT_FALSE(w.tables.HasDataTable<DRTest>("Hard"));

    // A row class that answers false fails the table too.
    DataTableBase* refusing = w.tables.CreateDataTable("Frimble.DRRefuses");
    std::string error;
    EXPECT_FALSE(refusing->ParseData("\t1\t\tx\n", &error));
    EXPECT_NE(error.find("line 1: the row class could not read it"), std::string::npos) << error;
}

TEST(DataTableComponent, ATableDestroyedWhileItsAssetLoadsFailsQuietly) {
    TableWorld w;
    w.assets.Write(kTextAsset, kHeader + "\t1\t\ta\t1\tTrue\t1\n");
    DataTableBase* table = w.tables.CreateDataTable("Frimble.DRTest");
    w.tables.ReadData(table, kTextAsset);
    // Destroyed before any step, while the read is still waiting. From here on table must not be
    // used; the loader's late answer has to end in a failure event, not in a write to the table.
    w.tables.DestroyDataTable(table);
    w.fw.Step(2);
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_NE(w.errors[0].find("was destroyed before its asset loaded"), std::string::npos);
}

TEST(DataRowReaders, SevenBitIntegersRoundTripAndOverlongOnesAreRefused) {
    DataRowBinaryWriter writer;
    // The values sit where the encoded length changes: 127 is the last to fit one byte, 128 needs
    // two, and a negative number fills all five.
    for (int32_t v : {0, 1, 127, 128, 300, -1, INT32_MIN, INT32_MAX})
        writer.Write7BitEncodedInt32(v);
    writer.Write7BitEncodedInt64(INT64_MIN);
    writer.WriteInt64(-5);
    writer.WriteDouble(0.125);
    DataRowBinaryReader reader(writer.Bytes().data(), writer.Bytes().size());
    for (int32_t v : {0, 1, 127, 128, 300, -1, INT32_MIN, INT32_MAX})
        EXPECT_EQ(reader.Read7BitEncodedInt32(), v);
    EXPECT_EQ(reader.Read7BitEncodedInt64(), INT64_MIN);
    EXPECT_EQ(reader.ReadInt64(), -5);
    EXPECT_EQ(reader.ReadDouble(), 0.125);
    // Each read took exactly as many bytes as its write had produced, and the next read has to
    // throw.
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_THROW(reader.ReadByte(), DataRowError);

    // Four bytes give 28 bits, so the fifth may add just 4 more. 0x1F has five bits set and is
    // refused, whereas 0x0F completes the 32 one-bits of -1.
    const uint8_t tooWide[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x1F};  // a fifth byte with more than 4 bits
    DataRowBinaryReader wide(tooWide, sizeof(tooWide));
    EXPECT_THROW(wide.Read7BitEncodedInt32(), DataRowError);
    const uint8_t negativeOne[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    EXPECT_EQ(DataRowBinaryReader(negativeOne, sizeof(negativeOne)).Read7BitEncodedInt32(), -1);
}

TEST(DataRowReaders, CellRulesOfTheTextForm) {
    // Quotes are stripped from both ends however many there are and need not match; those inside
    // the text stay.
    EXPECT_EQ(DataRowTextReader::TrimCell("\"\"12\""), "12");
    EXPECT_EQ(DataRowTextReader::TrimCell("\"\""), "");
    EXPECT_EQ(DataRowTextReader::TrimCell("a\"b"), "a\"b");
    DataRowTextReader cells("\t\"5\"\tnote\t-7\t+0.5\tTrUe\t1e2\t \"x\" ");
    // The text starts with a tab, so there is an empty cell ahead of the "5".
    EXPECT_EQ(cells.CellCount(), 8u);
    cells.Skip();
    EXPECT_EQ(cells.ReadInt(), 5);
    EXPECT_EQ(cells.ReadString(), "note");
    EXPECT_EQ(cells.ReadInt64(), -7);
    EXPECT_FLOAT_EQ(cells.ReadFloat(), 0.5f);
    EXPECT_TRUE(cells.ReadBool());
    EXPECT_FLOAT_EQ(cells.ReadFloat(), 100.0f);
    EXPECT_EQ(cells.ReadString(), " \"x\" ");  // only quotes at the very ends go
    // The eighth cell was the last, so even a string read throws now, though an empty cell would
    // have been fine.
    EXPECT_THROW(cells.ReadString(), DataRowError);
    // An int cell is digits with at most one sign. 2147483648 is one more than INT32_MAX.
    for (const char* notInt : {"", "1.0", "1e3", "0x10", "--1", "++1", "2147483648"}) {
        DataRowTextReader one(notInt);
        EXPECT_THROW(one.ReadInt(), DataRowError) << notInt;
    }
    // "nan" and "inf" are refused although C's own parser takes them, and 1e99 is too large for a
    // float.
    for (const char* notFloat : {"", "nan", "inf", "1,5", "1.5f", "1e99"}) {
        DataRowTextReader one(notFloat);
        EXPECT_THROW(one.ReadFloat(), DataRowError) << notFloat;
    }
}

}  // namespace
