// The game's shipped tables, config and dictionaries, loaded through the real stores with the file
// loader, must hold every row and key the game's code names.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/core/Json.h"
#include "framework/core/Text.h"
#include "framework/data/ConfigComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameHelpers.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/datatable/DRCreamColor.h"
#include "game/shell/datatable/DREntity.h"
#include "game/shell/datatable/DRLevel.h"
#include "game/shell/datatable/DRMusic.h"
#include "game/shell/datatable/DRRoad.h"
#include "game/shell/datatable/DRScene.h"
#include "game/shell/datatable/DRSkinFrimbleLower.h"
#include "game/shell/datatable/DRSkinFrimbleUnlockSequence.h"
#include "game/shell/datatable/DRSkinFrimbleUpper.h"
#include "game/shell/datatable/DRSound.h"
#include "game/shell/datatable/DRUIForm.h"
#include "game/shell/datatable/DRUISound.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace frimble;
using framework::Language;

namespace {

using ConfigResults =
    shelltest::LoadResults<framework::LoadConfigSuccessEventArgs, framework::LoadConfigFailureEventArgs>;
using DictionaryResults = shelltest::LoadResults<framework::LoadDictionarySuccessEventArgs,
                                                 framework::LoadDictionaryFailureEventArgs>;

// Loading happens once for the whole suite, and the tests then read the shared stores. The
// dictionary test is the exception: it changes the language and the strings in the localization
// store, which the other tests leave alone.
class ContentTest : public ::testing::Test {
protected:
    // Queues a request for every table and for the config, then steps the framework until each has
    // been answered. The collectors listen before the first request, so no result can be raised
    // unheard.
    static void SetUpTestSuite() {
        loaded = new Loaded();
        Loaded& l = *loaded;
        // Asset paths are relative to the source tree, so the loader needs its root before any of
        // the reads below.
        l.fw.base.fileLoader().SetRoot(FRIMBLE_SOURCE_DIR);
        InstallGameHelpers(l.localization);
        l.tableResults.Listen(l.fw.events);
        l.configResults.Listen(l.fw.events);
        l.dictionaryResults.Listen(l.fw.events);

        // The result collectors keep the outcome of each load, so a table that fails is reported
        // by the first test rather than here.
        for (std::string_view name : kGameDataTableNames)
            DataTableExtension::LoadDataTable(l.tables, name, AssetUtility::GetDataTableAsset(name, false));
        l.config.ReadData(AssetUtility::GetConfigAsset("DefaultConfig", false),
                          Constant::AssetPriority::ConfigAsset, {});
        // One answer is awaited per table name, plus one for the config. Successes and failures
        // both count as answers, so a broken file ends the wait too.
        shelltest::StepUntil(l.fw, std::size(kGameDataTableNames) + 1,
                             [&] { return l.tableResults.Answered() + l.configResults.Answered(); });
    }
    // The Json helper is static and would outlive the stores deleted here, so it is cleared for
    // whatever suite runs next in the process.
    static void TearDownTestSuite() {
        delete loaded;
        loaded = nullptr;
        framework::Utility::Json::SetJsonHelper(nullptr);
    }

    // Member order matters: fw must be built before the three references that add components to
    // it, and the collectors are destroyed before the framework whose events they listen to.
    struct Loaded {
        framework::testing::TestFramework fw;
        framework::DataTableComponent& tables = fw.Add<framework::DataTableComponent>();
        framework::ConfigComponent& config = fw.Add<framework::ConfigComponent>();
        framework::LocalizationComponent& localization = fw.Add<framework::LocalizationComponent>();
        shelltest::TableResults tableResults;
        ConfigResults configResults;
        DictionaryResults dictionaryResults;
    };
    // A pointer, so that the framework is built in SetUpTestSuite and destroyed in
    // TearDownTestSuite rather than during static initialisation and exit. Outside that span it is
    // null.
    static inline Loaded* loaded = nullptr;

    // Finds the unnamed table of a row class. The check is not fatal, because a function that
    // returns a value cannot use ASSERT.
    template <class TRow>
    static framework::DataTable<TRow>& Table() {
        framework::DataTable<TRow>* table = loaded->tables.GetDataTable<TRow>();
        EXPECT_NE(table, nullptr);
        // Stands in for a missing table, one per row class. Lookups in it find nothing, so a
        // caller reports absent rows instead of dereferencing null.
        static framework::DataTable<TRow> none("none", "");
        return table ? *table : none;
    }
    template <class TRow>
    static void ExpectRows(std::initializer_list<int> ids, const char* what) {
        // Each id is checked without stopping, so one run lists all the missing rows.
        for (int id : ids)
            EXPECT_TRUE(Table<TRow>().HasDataRow(id)) << what << " " << id;
    }
    // Gives the ids in whatever order the table hands out its rows. Callers that compare them with
    // a Range sort them first.
    template <class TRow>
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const TRow* row : Table<TRow>().GetAllDataRows())
            ids.push_back(row->Id());
        return ids;
    }
    // Both ends are included: Range(2, 7) is 2, 3, 4, 5, 6, 7. When last is below first the result
    // is empty.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }
    // Takes its argument by value, so the caller's vector keeps its order.
    static std::vector<int> Sorted(std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static bool HasEntity(int id) { return Table<DREntity>().HasDataRow(id); }
};

// The keys of one dictionary file's section of its own language, read straight from the file.
std::vector<std::string> KeysInFile(const std::string& language) {
    // A file that cannot be opened leaves the text empty. Pugixml finds no document element in
    // that, so the parse check below fails and names the language.
    std::ifstream file(std::string(FRIMBLE_SOURCE_DIR) + "/" +
                       AssetUtility::GetDictionaryAsset(language, "Default", false));
    std::string text((std::istreambuf_iterator<char>(file)), {});
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str())) << language;
    // Repeated keys are kept on purpose. A key written twice makes this list longer than the
    // number of distinct strings in the store, and the count check in the dictionary test catches
    // it.
    std::vector<std::string> keys;
    for (pugi::xml_node dictionary : document.child("Dictionaries").children("Dictionary"))
        if (language == dictionary.attribute("Language").value())
            for (pugi::xml_node entry : dictionary.children("String"))
                keys.push_back(entry.attribute("Key").value());
    return keys;
}

}  // namespace

TEST_F(ContentTest, TheSixteenTablesAndTheConfigLoad) {
    // The streamed message is evaluated only when the check fails, which means the list has an
    // entry, so front() is never called on an empty vector.
    EXPECT_TRUE(loaded->tableResults.failed.empty()) << loaded->tableResults.failed.front();
    EXPECT_EQ(loaded->tableResults.succeeded.size(), std::size(kGameDataTableNames));
    // Counted apart from the successes, because a table is created before its rows arrive and
    // stays in the store, empty, when its load fails.
    EXPECT_EQ(loaded->tables.Count(), std::size(kGameDataTableNames));
    ASSERT_EQ(loaded->configResults.succeeded.size(), 1u);
    EXPECT_EQ(loaded->config.GetInt("Scene.Menu"), 1);
    EXPECT_EQ(loaded->config.GetInt("Scene.Main"), 2);
    EXPECT_EQ(loaded->config.GetInt("Scene.End"), 3);
}

TEST_F(ContentTest, ScenesMusicSoundsAndFormsHaveTheRowsTheCodeAsksFor) {
    // Follows the path a scene change takes through the data: the config key gives a number, for
    // example 2 for Scene.Main, and that number must be the id of a scene row.
    for (const char* key : {"Scene.Menu", "Scene.Main", "Scene.End"})
        EXPECT_TRUE(Table<DRScene>().HasDataRow(loaded->config.GetInt(key))) << key;
    ExpectRows<DRMusic>({1, 3}, "music");
    ExpectRows<DRSound>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 10101, 10102}, "sound");
    ExpectRows<DRUISound>({1}, "UI sound");
    ExpectRows<DRUIForm>(
        {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 21, 22, 23, 24, 51, 52, 53, 61, 62, 101, 201, 222, 233}, "form");
    // The scene-change cover stays out of the group every scene change closes.
    const DRUIForm* cover = Table<DRUIForm>().GetDataRow(201);
    // Fatal, because the next line dereferences the row.
    ASSERT_TRUE(cover);
    EXPECT_NE(cover->UIGroupName(), "Default");
    for (int single : {62, 201, 222, 233})
        EXPECT_FALSE(Table<DRUIForm>().GetDataRow(single)->AllowMultiInstance()) << single;
}

TEST_F(ContentTest, EveryEntityTypeTheCodeShowsHasARow) {
    for (int id : {Constant::EntityId::FrimbleHand, Constant::EntityId::FrimbleBase, 20501, 20502, 20503,
                   30001, 40001, 50001, 50005, 70001})
        EXPECT_TRUE(HasEntity(id)) << id;
    // Entity ids of cones are 20300 plus the cone number, so the offers run from 20302 to 20308.
    for (int cone = 2; cone <= 8; ++cone)  // the cone gate's offers
        EXPECT_TRUE(HasEntity(20300 + cone)) << cone;
    // Tops follow the same scheme from 20400: top 3 needs entity 20403. The loop takes its ids
    // from the skin table, so a new top without its gate entity fails here.
    for (const auto* top : Table<DRSkinFrimbleUpper>().GetAllDataRows())  // the top gate wears the worn top
        EXPECT_TRUE(HasEntity(20400 + top->Id())) << "top " << top->Id();
    for (const auto* cone : Table<DRSkinFrimbleLower>().GetAllDataRows()) {
        // The id is reachable in two ways, by the sum and by the column, and they must agree: cone
        // 5 has to say 20305. Otherwise the gate and the worn skin would show different entities.
        EXPECT_EQ(cone->EntityId(), 20300 + cone->Id());
        EXPECT_TRUE(HasEntity(cone->EntityId())) << "cone " << cone->Id();
        EXPECT_TRUE(HasEntity(cone->ShowEntityId())) << "cone preview " << cone->Id();
    }
    for (const auto* top : Table<DRSkinFrimbleUpper>().GetAllDataRows())
        EXPECT_TRUE(HasEntity(top->ShowEntityId())) << "top preview " << top->Id();
    // A road has no entity column. Its row id doubles as its entity id, so both tables must hold
    // the same number.
    for (const auto* road : Table<DRRoad>().GetAllDataRows())
        EXPECT_TRUE(HasEntity(road->Id())) << "road " << road->Id();
}

TEST_F(ContentTest, LevelsAndRoadsFitTheRoadBuilder) {
    // Each road type the generated levels use has an odd and an even variant.
    for (int type = 2; type <= 8; ++type)
        for (int variant : {1, 2})
            EXPECT_TRUE(Table<DRRoad>().HasDataRow(70000 + type * 100 + variant)) << type << " " << variant;

    std::vector<int> levels = Ids<DRLevel>();
    ASSERT_FALSE(levels.empty());
    // Sorted ids equal to 1..n prove at once that the numbering starts at 1, has no gap and
    // repeats nothing.
    EXPECT_EQ(Sorted(levels), Range(1, static_cast<int>(levels.size())));
    // Levels come in whole groups of ten, so adding a single level breaks this check.
    EXPECT_EQ(levels.size() % 10, 0u);
    for (const DRLevel* level : Table<DRLevel>().GetAllDataRows()) {
        std::vector<std::string_view> pieces;
        // The column is one string of road ids joined by underscores: "70202_70301" gives the
        // pieces 70202 and 70301.
        framework::Utility::Text::Split(level->LevelEntityId(), '_', pieces);
        for (std::string_view piece : pieces) {
            int road = 0;
            // Fatal, since a piece that is not a number leaves no road id to look up. The message
            // names the level and the piece.
            ASSERT_TRUE(framework::Utility::Text::TryParseInt(piece, road)) << level->Id() << ": " << piece;
            // Each road is needed twice, as a road row and as an entity row, and the two checks
            // tell which table lacks it.
            EXPECT_TRUE(Table<DRRoad>().HasDataRow(road)) << "level " << level->Id() << " road " << road;
            EXPECT_TRUE(HasEntity(road)) << "level " << level->Id() << " road " << road;
        }
    }

    std::vector<int> creams = Ids<DRCreamColor>();
    ASSERT_GE(creams.size(), 2u);
    EXPECT_EQ(Sorted(creams), Range(1, static_cast<int>(creams.size())));
    // Colours are numbered from 1 to AllCount, so 0 is out of range. GetColorAt counts positions
    // from 0, hence the loop bounds.
    for (const DRCreamColor* cream : Table<DRCreamColor>().GetAllDataRows())
        for (int i = 0; i < cream->ColorCount(); ++i)
            EXPECT_TRUE(cream->GetColorAt(i) >= 1 && cream->GetColorAt(i) <= Constant::Color::AllCount)
                << "cream " << cream->Id();
}

TEST_F(ContentTest, SkinFamiliesAndTheUnlockSequenceAgree) {
    std::vector<int> cones = Ids<DRSkinFrimbleLower>();
    std::vector<int> tops = Ids<DRSkinFrimbleUpper>();
    ASSERT_GE(cones.size(), 8u);  // the cone gate offers 2 to 8
    ASSERT_GE(tops.size(), 6u);
    EXPECT_EQ(Sorted(cones), Range(1, static_cast<int>(cones.size())));
    // Tops are numbered from 2, not 1: six tops must have the ids 2 to 7. Cones start at 1.
    EXPECT_EQ(Sorted(tops), Range(2, static_cast<int>(tops.size()) + 1));
    // The launch defaults: cone 1 and top 3 owned and worn, cone 5 the first unlock target.
    ExpectRows<DRSkinFrimbleLower>({1, 5}, "cone");
    ExpectRows<DRSkinFrimbleUpper>({3, 7}, "top");

    // Store ids start at 1 in both families and are unique only within one. For tops they
    // therefore cannot all equal the row id, whose range starts at 2.
    std::vector<int> coneStores, topStores;
    for (const auto* cone : Table<DRSkinFrimbleLower>().GetAllDataRows())
        coneStores.push_back(cone->StoreId());
    for (const auto* top : Table<DRSkinFrimbleUpper>().GetAllDataRows())
        topStores.push_back(top->StoreId());
    EXPECT_EQ(Sorted(coneStores), Range(1, static_cast<int>(cones.size())));
    EXPECT_EQ(Sorted(topStores), Range(1, static_cast<int>(tops.size())));

    bool offersDefaultTarget = false;
    for (const auto* step : Table<DRSkinFrimbleUnlockSequence>().GetAllDataRows()) {
        // The type picks the table that SkinId refers to, 1 for cones and 2 for tops. Another
        // value has no table to check against, so the test stops.
        ASSERT_TRUE(step->Type() == 1 || step->Type() == 2) << "sequence " << step->Id();
        if (step->Type() == 1)
            EXPECT_TRUE(Table<DRSkinFrimbleLower>().HasDataRow(step->SkinId())) << "sequence " << step->Id();
        else
            EXPECT_TRUE(Table<DRSkinFrimbleUpper>().HasDataRow(step->SkinId())) << "sequence " << step->Id();
        // Both conditions are needed, because a top may carry the id 5 as well.
        offersDefaultTarget |= step->Type() == 1 && step->SkinId() == 5;
    }
    EXPECT_TRUE(offersDefaultTarget);
}

TEST_F(ContentTest, BothDictionariesLoadWithTheSameKeys) {
    Loaded& l = *loaded;
    // One set per language in loop order, so index 0 is English and index 1 is simplified Chinese.
    std::vector<std::set<std::string>> keysOf;
    for (Language language : {Language::English, Language::ChineseSimplified}) {
        const std::string name(framework::LanguageName(language));
        // Strings left from the first language would raise the second count and hide keys missing
        // from the second file.
        l.localization.RemoveAllRawStrings();
        l.localization.SetLanguage(language);
        // The collector keeps its results across both passes, so each pass waits for one more
        // answer than it started with: 1 for English, then 2.
        const size_t before = l.dictionaryResults.Answered();
        l.localization.ReadData(AssetUtility::GetDictionaryAsset(name, "Default", false),
                                Constant::AssetPriority::DictionaryAsset, {});
        shelltest::StepUntil(l.fw, before + 1, [&] { return l.dictionaryResults.Answered(); });
        // Leaving the test here also protects the comparison at the end, which indexes both sets
        // and needs both passes to have finished.
        ASSERT_TRUE(l.dictionaryResults.failed.empty()) << l.dictionaryResults.failed.front();

        std::vector<std::string> keys = KeysInFile(name);
        // Equal counts together with every file key being present mean that the store holds
        // exactly the keys of the file.
        EXPECT_EQ(l.localization.DictionaryCount(), keys.size()) << name;
        for (const std::string& key : keys)
            EXPECT_TRUE(l.localization.HasRawString(key)) << name << ": " << key;
        // These are looked up by literal name. Comparing the two files could not reveal a key that
        // is absent from both.
        for (const char* named :
             {"ForceUpdate.Title", "ForceUpdate.Message", "ForceUpdate.UpdateButton",
              "ForceUpdate.QuitButton", "UpdateResourceViaCarrierDataNetwork.Title",
              "UpdateResourceViaCarrierDataNetwork.Message",
              "UpdateResourceViaCarrierDataNetwork.UpdateButton",
              "UpdateResourceViaCarrierDataNetwork.QuitButton", "UpdateResource.Tips", "AskQuitGame.Title",
              "AskQuitGame.Message", "Dialog.ConfirmButton", "Dialog.CancelButton", "Dialog.OtherButton"})
            EXPECT_TRUE(l.localization.HasRawString(named)) << name << ": " << named;
        // A set drops the file order, so the two dictionaries may list their strings differently.
        keysOf.emplace_back(keys.begin(), keys.end());
    }
    ASSERT_EQ(l.dictionaryResults.succeeded.size(), 2u);
    EXPECT_EQ(keysOf[0], keysOf[1]);
}
