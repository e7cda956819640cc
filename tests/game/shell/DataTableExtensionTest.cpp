/*
 * Checks how a table name becomes a table, how text assets fill it, and how cell texts turn into
 * engine values. LoadDataTable creates the table at once and hands it back empty; the rows or the
 * failure arrive while the framework is stepped, which WaitFor does. Tests therefore write the
 * asset first, request it, wait for the expected number of answers, and only then look at rows.
 * The quoting and value parser tests skip the loader and call the parsing directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/core/GameFrameworkException.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/datatable/DRCreamColor.h"
#include "game/shell/datatable/DRRoad.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace frimble;
using engine::LogLevel;

namespace {

// Two comment lines, a remark containing a comma and a quoted number: none of them may disturb the
// tab-separated cells.
const char* kRoadText =
    "#\tRoad table\n"
    "#\tId\t\tLength\n"
    "\t70201\tstart\t100\n"
    "\t70202\tstart, wide\t\"120.5\"\n";

// Inheriting from TableFixture puts its folder, stores and results within direct reach of the test
// bodies.
class DataTableExtensionTest : public ::testing::Test, protected shelltest::TableFixture {};

}  // namespace

TEST_F(DataTableExtensionTest, ANameOfOnePartLoadsAnUnnamedTableOfItsRowClass) {
    folder.Write("Tables/Road.txt", kRoadText);
    framework::DataTableBase* table = DataTableExtension::LoadDataTable(tables, "Road", "Tables/Road.txt");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RowTypeName(), "Frimble.DRRoad");
    EXPECT_EQ(table->Name(), "");
    EXPECT_EQ(table->Count(), 0u);  // the rows arrive with the load result

    WaitFor(1);
    ASSERT_EQ(results.succeeded, std::vector<std::string>{"Tables/Road.txt"});
    auto* roads = tables.GetDataTable<DRRoad>();
    // The typed lookup must give the very object that LoadDataTable returned, so the rows went
    // into that table and not into a replacement.
    ASSERT_EQ(roads, table);
    ASSERT_EQ(roads->Count(), 2u);
    EXPECT_FLOAT_EQ(roads->GetDataRow(70202)->Length(), 120.5f);
}

TEST_F(DataTableExtensionTest, ASecondPartNamesTheTableAmongThoseOfOneRowClass) {
    folder.Write("Tables/Road.txt", kRoadText);
    DataTableExtension::LoadDataTable(tables, "Road", "Tables/Road.txt");
    // The underscore splits the name: "Road" picks the row class and "Spare" names the table. Both
    // loads read the same asset but are answered separately, hence the wait for two.
    framework::DataTableBase* spare =
        DataTableExtension::LoadDataTable(tables, "Road_Spare", "Tables/Road.txt");
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->Name(), "Spare");
    WaitFor(2);
    EXPECT_EQ(results.succeeded.size(), 2u);
    EXPECT_EQ(tables.GetDataTable<DRRoad>("Spare")->Count(), 2u);
    EXPECT_EQ(tables.GetDataTable<DRRoad>()->Count(), 2u);
}

TEST_F(DataTableExtensionTest, BadNamesAndUnknownRowClassesLoadNothing) {
    struct Case {
        const char* name;
        const char* warning;
    };
    // An empty name and one of three parts fail before any class lookup. The other two are well
    // formed but match no row class, and "road" shows that case matters.
    const Case cases[] = {
        {"", "Data table name is invalid."},
        {"Road_Spare_Extra", "Data table name is invalid."},
        {"Nothing", "Can not get data row type with class name 'Frimble.DRNothing'."},
        {"road", "Can not get data row type with class name 'Frimble.DRroad'."},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a warning from an earlier name cannot satisfy a later
        // check.
        engine::Log::Capture log;
        EXPECT_EQ(DataTableExtension::LoadDataTable(tables, c.name, "Tables/Road.txt"), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.name;
    }
    EXPECT_EQ(tables.Count(), 0u);
    // Steps a few frames to show that no late answer arrives: a refused name never started a read.
    fw.Step(3);
    EXPECT_EQ(results.Answered(), 0u);
}

TEST_F(DataTableExtensionTest, AMissingAssetOrABadCellFailsTheWholeTable) {
    // The first row is good and the second is not. The table must end up with no rows at all, not
    // with the one that parsed.
    folder.Write("Tables/Road.txt", "\t70201\t\t100\n\t70202\t\tlong\n");
    DataTableExtension::LoadDataTable(tables, "Road", "Tables/Road.txt");
    // This asset was never written, so its failure comes from the read and not from a cell.
    DataTableExtension::LoadDataTable(tables, "CreamColor", "Tables/CreamColor.txt");
    WaitFor(2);
    ASSERT_EQ(results.failed.size(), 2u);
    EXPECT_NE(results.failed[0].find("line 2"), std::string::npos) << results.failed[0];
    EXPECT_NE(results.failed[0].find("'long' is not a float"), std::string::npos) << results.failed[0];
    EXPECT_EQ(tables.GetDataTable<DRRoad>()->Count(), 0u);
}

TEST_F(DataTableExtensionTest, QuotesAroundCellsAndCommentLinesChangeNothing) {
    framework::DataTable<DRCreamColor> plain("Frimble.DRCreamColor", "");
    framework::DataTable<DRCreamColor> quoted("Frimble.DRCreamColor", "");
    ASSERT_TRUE(plain.ParseData("\t12\tvanilla\t1\t2\t3\n"));
    // The quotes include an empty quoted marker and a doubled pair around the 2. If the comment
    // line were read as a row, the count below would be 2.
    ASSERT_TRUE(
        quoted.ParseData("#\t13\tnot a row\t4\t5\t6\n\"\"\t\"12\"\t\"vanilla\"\t\"1\"\t\"\"2\"\"\t3\n"));
    ASSERT_EQ(quoted.Count(), 1u);
    const DRCreamColor* a = plain.GetDataRow(12);
    const DRCreamColor* b = quoted.GetDataRow(12);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->Color1(), a->Color1());
    EXPECT_EQ(b->Color2(), a->Color2());
    EXPECT_EQ(b->Color3(), a->Color3());
}

TEST(DataTableValueParsersTest, CommaSeparatedNumbersBecomeEngineValues) {
    using namespace DataTableExtension;
    // The space before the 0 shows that blanks around a number are accepted.
    EXPECT_EQ(ParseColor32("255,128, 0,64"), (Color32{255, 128, 0, 64}));
    EXPECT_EQ(ParseColor("1,0.5,0.25,1"), engine::Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(ParseQuaternion("0,0,0,1"), engine::Quaternion::Identity());
    EXPECT_EQ(ParseRect("10,20,300,40"), (engine::Rect{10, 20, 300, 40}));
    EXPECT_EQ(ParseVector2("-1.5,2"), engine::Vector2(-1.5f, 2));
    EXPECT_EQ(ParseVector3("1, 2.5,-3"), engine::Vector3(1, 2.5f, -3));
    EXPECT_EQ(ParseVector4("1,2,3,4"), (engine::Vector4{1, 2, 3, 4}));

    // In order: too few numbers, one that is not a number, no text, and a wrong separator.
    const char* bad[] = {"1,2", "1,x,3", "", "1;2;3"};
    for (const char* text : bad)
        EXPECT_THROW(ParseVector3(text), framework::GameFrameworkException) << text;
    // A byte channel takes whole numbers from 0 to 255, so one above, one below and a fraction are
    // refused, not clamped or rounded.
    EXPECT_THROW(ParseColor32("256,0,0,0"), framework::GameFrameworkException);
    EXPECT_THROW(ParseColor32("-1,0,0,0"), framework::GameFrameworkException);
    EXPECT_THROW(ParseColor32("1.5,0,0,0"), framework::GameFrameworkException);
}
