/*
 * Builds a world around the framework scene, brings a level up in it and lets a test drive it
 * frame by frame. The constructor loads the scene, LoadLevel loads the tables and shows the level,
 * and StartRun sets the run going; they are meant to be called in that order. Road pieces are
 * written as JSON templates and instantiated, and touches go in through the engine's input
 * service. The readers at the end look components up through GameEntry's slots on each call and
 * copy what they find into plain values, or return pointers to live objects that the harness does
 * not own.
 */
#include "testing/game/RunHarness.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Random.h"
#include "framework/core/Variable.h"
#include "framework/data/DataNodeComponent.h"
#include "framework/data/DataTableComponent.h"
#include "framework/data/LoadDataEvents.h"
#include "framework/entity/EntityComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/progress/CoinComponent.h"
#include "game/progress/SkinComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/run/FrimbleComponent.h"
#include "game/run/GameComponent.h"
#include "game/run/ITrapHide.h"
#include "game/run/NormalGame.h"
#include "game/run/entities/Frimble.h"
#include "game/run/entities/FrimbleLower.h"
#include "game/run/entities/FrimbleUpper.h"
#include "game/run/entities/Hand.h"
#include "game/run/entities/SingleRoad.h"
#include "game/run/finish/SuccessRoad.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameHelpers.h"
#include "game/shell/data/DataTableExtension.h"
#include "game/shell/entity/EntityExtension.h"
#include "game/shell/events/GameStartEventArgs.h"
#include "testing/engine/TempFolder.h"
#include "testing/game/TestTrap.h"

namespace frimble::harness {

namespace {

// The tables a run reads, in the launch's order.
constexpr const char* kTables[] = {"Entity",           "Sound", "Level", "CreamColor", "SkinFrimbleLower",
                                   "SkinFrimbleUpper", "Road"};

// The colour of a piece's sign: what a player would read it as.
const char* PieceColor(EntityOutputType type) {
    // Both upgrades share one colour, and a type without a case comes out white.
    switch (type) {
        case EntityOutputType::Cream:
            return "#FFC4D6";
        case EntityOutputType::Candy:
            return "#FF6FA8";
        case EntityOutputType::Fruit:
            return "#FF9F43";
        case EntityOutputType::UpgradeUpper:
        case EntityOutputType::UpgradeLower:
            return "#8EE3FF";
        case EntityOutputType::Sell:
            return "#7EE081";
        default:
            return "#FFFFFF";
    }
}

// Writes a JSON array for the templates below: Vec(5.4f, 3, 0.4f) gives [5.4, 3, 0.4].
std::string Vec(float x, float y, float z) {
    std::ostringstream s;
    s << "[" << x << ", " << y << ", " << z << "]";
    return s.str();
}

}  // namespace

// Everything is copied by value, so a state taken before some frames can be compared with one
// taken after them. The type ids come from the caller, because they belong to the part's lower and
// upper entities and not to its info.
PartState ReadPart(const FrimbleInfo& info, int entityId, const engine::Vector3& position, int lowerTypeId,
                   int upperTypeId) {
    PartState s;
    s.entityId = entityId;
    s.partId = info.partId;
    s.position = position;
    s.coinValue = info.coinValue;
    s.creamCount = info.creamCount;
    s.isBaseCream = info.isBaseCream;
    for (int i = 0; i < 3; ++i)
        s.creamIds[i] = info.creamIdGroup[static_cast<size_t>(i)];
    s.candyId = info.candyIdGroup[0];
    s.fruitIds[0] = info.fruitIdGroup[0];
    s.fruitIds[1] = info.fruitIdGroup[1];
    s.lowerTypeId = lowerTypeId;
    s.upperTypeId = upperTypeId;
    return s;
}

RunHarness::RunHarness(RunOptions options) : options_(std::move(options)) {
    // The random state and the serial ids are shared by the whole process, so both are reset
    // before the world exists; otherwise a second harness would carry on from where the first one
    // left them.
    engine::Random::InitState(options_.seed);
    EntityExtension::ResetSerialIdForTests();
    dataFolder_ = options_.dataFolder;
    // A folder given by the caller is left alone at the end; just the temporary one is owned here.
    if (dataFolder_.empty()) {
        ownedDataFolder_ = std::make_unique<engine::fixture::TempFolder>("frimble-run-");
        dataFolder_ = ownedDataFolder_->path();
    }
    world_ = std::make_unique<engine::World>(options_.window);
    world_->Service<engine::Input>();
    const engine::AssetRoots roots = engine::AssetRoots::Default();
    world_->Service<engine::AssetLoader>().SetRoots(roots);
    entry_ = LoadFrameworkScene(*world_, roots, dataFolder_, error_);
    // On failure entry_ stays null, which is what Ok() tests, and the object is left without a
    // started scene. LoadLevel then returns false at once.
    if (!entry_)
        return;
    // AddTrap's template names this type, so it has to be in the registry before such a template
    // is parsed.
    world_->Service<engine::ComponentRegistry>().Register<TestTrap>("TestTrap");
    Step();  // every component wakes and starts; the entry object fills its slots
    // The slot is read after the step above, because before it the entry object has not filled it.
    if (auto* localization = GameEntry::Localization.Get())
        InstallGameHelpers(*localization);
}

// Members are destroyed in reverse order of declaration, and ownedDataFolder_ is declared after
// world_. Without the explicit reset the temporary folder would be removed while the world was
// still alive.
RunHarness::~RunHarness() {
    world_.reset();  // before its data folder goes
}

// Time is simulated: each frame advances the world by the same frameSeconds however long it takes
// to compute. At the default 1/60, Step(120) is two seconds of game time.
void RunHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world_->Step(options_.frameSeconds);
}

// Works in two waits: first for an answer to every table asked for, then for the level's hand and
// first part. The result tells how the second wait ended.
bool RunHarness::LoadLevel() {
    if (!Ok())
        return false;
    framework::DataTableComponent* tables = GameEntry::DataTable.Get();
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!tables || !events)
        return false;
    int answered = 0;
    // Success and failure raise the same counter, so a table that fails ends the wait as well and
    // does not use up its frames. Both subscriptions are made before the first load is asked for,
    // so no answer can be missed.
    auto count = [&answered](const framework::ObjectRef&, const framework::EventArgs&) { ++answered; };
    const auto success = events->Subscribe(framework::LoadDataTableSuccessEventArgs::EventId(), count);
    const auto failure = events->Subscribe(framework::LoadDataTableFailureEventArgs::EventId(), count);
    // The launch's part: the run's readers wait for their tables, the skins take their defaults.
    if (auto* frimbles = GameEntry::Frimble.Get())
        frimbles->Init();
    if (auto* skin = GameEntry::Skin.Get()) {
        skin->Init();
        skin->InitFrimbleLowerCurrentIndex(1);
        skin->InitFrimbleUpperCurrentIndex(3);
    }
    int asked = 0;
    for (const char* name : kTables) {
        // The string_view makes this compare the text and not the pointers. Leaving out Road
        // brings the number asked for from seven down to six.
        if (!options_.withRoads && std::string_view(name) == "Road")
            continue;
        DataTableExtension::LoadDataTable(*tables, name, AssetUtility::GetDataTableAsset(name, false));
        ++asked;
    }
    // Goes on after 60 frames at the latest, even if some answers are still due.
    StepUntil([&] { return answered >= asked; }, 60);
    // The road list is stored before the game mode starts, so that it is in place when the level
    // is built. With an empty list neither node is touched.
    if (framework::DataNodeComponent* nodes = GameEntry::DataNode.Get(); nodes && !options_.roads.empty()) {
        nodes->SetData<framework::VarBoolean>(Constant::DataNode::ResetLevelSeed, false);
        nodes->SetData<framework::VarInt32Array>(Constant::DataNode::LevelSeed, options_.roads);
    }
    // The handler holds a reference to the local answered. If it stayed subscribed, a later table
    // event would write to a variable that is gone.
    events->Unsubscribe(framework::LoadDataTableSuccessEventArgs::EventId(), success);
    events->Unsubscribe(framework::LoadDataTableFailureEventArgs::EventId(), failure);

    // The mode object is needed just while the level comes up. Shutdown runs whether or not the
    // wait succeeded, and the level is then driven through the components.
    NormalGame game;
    game.Initialize();
    const bool shown = StepUntil(
        [this] {
            const std::vector<PartState> chain = Chain();
            // The order matters: GetHand() is null while there is no game component, and that
            // stops the test before Game(), which dereferences the slot unchecked. The lower type
            // id is tested because a part can be in the chain before its cone has loaded.
            return GetHand() && Game().GetFrimbleControl().PartAt(0) && !chain.empty() &&
                   chain.front().lowerTypeId != 0;
        },
        120);
    game.Shutdown();
    return shown;
}

// Call it after LoadLevel has returned true: the wait uses Game(), which needs the game component
// to be there. False means that there was no event component or that the run did not start within
// 60 frames.
bool RunHarness::StartRun() {
    framework::EventComponent* events = GameEntry::Event.Get();
    if (!events)
        return false;
    events->Fire(nullptr, GameStartEventArgs::Create());
    return StepUntil([this] { return Game().IsGameStart(); }, 60);
}

bool RunHarness::WaitForRoads(int frames) {
    framework::DataNodeComponent* nodes = GameEntry::DataNode.Get();
    // The expected count is the length of the stored level seed, one road segment per id, read
    // once before the first step. Without a data node component it is 0, and the finish road alone
    // decides.
    const size_t expected =
        nodes ? nodes->GetDataValue<framework::VarInt32Array>(Constant::DataNode::LevelSeed).size() : 0;
    return StepUntil([&] { return Finish() && Roads().size() >= expected; }, frames);
}

std::vector<SingleRoad*> RunHarness::Roads() const {
    std::vector<SingleRoad*> roads;
    if (framework::EntityComponent* entities = GameEntry::Entity.Get())
        for (framework::Entity* entity : entities->GetAllLoadedEntities())
            if (auto* road = dynamic_cast<SingleRoad*>(entity->Logic()); road && road->Data())
                roads.push_back(road);
    // The entity list promises no road order, so the segments are sorted by their z, nearest to
    // the start first.
    std::sort(roads.begin(), roads.end(), [](const SingleRoad* a, const SingleRoad* b) {
        return a->CachedTransform().position().z < b->CachedTransform().position().z;
    });
    return roads;
}

SuccessRoad* RunHarness::Finish() const {
    if (framework::EntityComponent* entities = GameEntry::Entity.Get())
        for (framework::Entity* entity : entities->GetAllLoadedEntities())
            if (auto* road = dynamic_cast<SuccessRoad*>(entity->Logic()); road && road->Data())
                return road;
    return nullptr;
}

engine::Scene* RunHarness::LevelScene() const {
    return world_->FindScene(NormalGame::kLevelSceneName);
}

// Returns a reference, so a failure still has to yield an object: an empty one named Broken piece,
// with the reason in Error() while Ok() stays as it was. Pieces go into the level scene, or into
// the active scene when no level is loaded.
engine::GameObject& RunHarness::AddPiece(const std::string& json) {
    auto& registry = world_->Service<engine::ComponentRegistry>();
    engine::TemplatePtr t = engine::ParseTemplate(json, "test road piece", registry);
    engine::Scene* scene = LevelScene();
    std::vector<engine::GameObject*> objects =
        t ? engine::InstantiateInScene(*t, scene ? *scene : world_->activeScene())
          : std::vector<engine::GameObject*>{};
    if (objects.empty()) {
        error_ = "a road piece could not be made";
        return world_->CreateGameObject("Broken piece");
    }
    return *objects.front();
}

// The root carries the trigger and the output; the children are looks, apart from CoinPoint, which
// marks where the coin popup is made. With the default width of 5.4 the posts stand at x -2.7 and
// 2.7 and are 0.3 wide, so the top bar of 5.7 ends flush with their outer sides.
engine::GameObject& RunHarness::AddGate(EntityOutputType type, int id, float z, float x, float width) {
    // The counter is shared by all kinds of piece, so a gate followed by a pickup gives Gate 0 and
    // Pickup 1, and no two names clash.
    const int n = pieces_++;
    std::ostringstream json;
    // The ids root and coinPoint are how the component fields refer to objects within this
    // template. The output type is written as its number here, while the other pieces write its
    // name.
    json << R"({"name": "Gate )" << n << R"(", "id": "root", "transform": {"localPosition": )" << Vec(x, 0, z)
         << R"(}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": )"
         << Vec(width, 3, 0.4f) << R"(, "center": [0, 1.5, 0]}},
        {"type": "EntityOutput", "fields": {"owner": {"ref": "root"}, "outputType": )"
         << static_cast<int>(type) << R"(, "id": )" << id << R"(}},
        {"type": "GetRewardCoinTrigger", "fields": {"createCoinPoint": {"ref": "coinPoint"}}}],
      "children": [
        {"name": "CoinPoint", "id": "coinPoint", "transform": {"localPosition": [0, 2.8, 0]}},
        {"name": "Left", "transform": {"localPosition": )"
         << Vec(-width / 2, 1.1f, 0) << R"(}, "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"shape": "roundedBox", "size": [0.3, 2.2, 0.3], "radius": 0.1}}},
          {"type": "MeshRenderer", "fields": {"materials": [{"color": ")"
         << PieceColor(type) << R"("}]}}]},
        {"name": "Right", "transform": {"localPosition": )"
         << Vec(width / 2, 1.1f, 0) << R"(}, "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"shape": "roundedBox", "size": [0.3, 2.2, 0.3], "radius": 0.1}}},
          {"type": "MeshRenderer", "fields": {"materials": [{"color": ")"
         << PieceColor(type) << R"("}]}}]},
        {"name": "Top", "transform": {"localPosition": [0, 2.2, 0]}, "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"shape": "roundedBox", "size": )"
         << Vec(width + 0.3f, 0.4f, 0.4f) << R"(, "radius": 0.15}}},
          {"type": "MeshRenderer", "fields": {"materials": [{"color": ")"
         << PieceColor(type) << R"("}]}}]},
        {"name": "Curtain", "transform": {"localPosition": [0, 1.4, 0]}, "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"shape": "box", "size": )"
         << Vec(width, 2.8f, 0.05f) << R"(}}},
          {"type": "MeshRenderer", "fields": {"materials": [{"color": ")"
         << PieceColor(type)
         << R"(", "transparent": true, "doubleSided": true, "colors": {"_Color": "#FFFFFF60"}}]}}]}
      ]})";
    return AddPiece(json.str());
}

// Unlike in the other calls the id comes last, so AddPickup(16) places id 1 at z 16. The trigger
// is one unit square and reaches from the ground to a height of 2.
engine::GameObject& RunHarness::AddPickup(float z, float x, int id) {
    const int n = pieces_++;
    std::ostringstream json;
    json << R"({"name": "Pickup )" << n << R"(", "id": "root", "transform": {"localPosition": )"
         << Vec(x, 0, z) << R"(}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0]}},
        {"type": "EntityOutput", "fields": {"owner": {"ref": "root"}, "outputType": "Prop", "id": )"
         << id << R"(}}],
      "children": [
        {"name": "Cone", "transform": {"localPosition": [0, 0.1, 0]}, "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"shape": "cone", "topRadius": 0.5, "height": 1.2, "waffle": true}}},
          {"type": "MeshRenderer", "fields": {"materials": [{"color": "#FFFFFF", "waffle": true}]}}]}
      ]})";
    return AddPiece(json.str());
}

// The trigger and the visible wall have the same size and centre, so a hit happens where the wall
// is seen. TestTrap supplies the Hide() that makes the piece inactive.
engine::GameObject& RunHarness::AddTrap(int id, float z, float x, float width) {
    const int n = pieces_++;
    std::ostringstream json;
    json << R"({"name": "Trap )" << n << R"(", "id": "root", "transform": {"localPosition": )" << Vec(x, 0, z)
         << R"(}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": )"
         << Vec(width, 1.6f, 0.6f) << R"(, "center": [0, 0.8, 0]}},
        {"type": "EntityOutput", "fields": {"owner": {"ref": "root"}, "outputType": "Damage", "id": )"
         << id << R"(}},
        {"type": "TestTrap"}],
      "children": [
        {"name": "Wall", "transform": {"localPosition": [0, 0.8, 0]}, "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"shape": "roundedBox", "size": )"
         << Vec(width, 1.6f, 0.6f) << R"(, "radius": 0.2}}},
          {"type": "MeshRenderer", "fields": {"materials": [{"color": "#E8505B"}]}}]}
      ]})";
    return AddPiece(json.str());
}

// The output id is fixed at 1, so the caller chooses just place and width. The trigger is as wide
// and as deep as the drawn pit, and stands 1 high so that something passing above the flat pit
// still meets it.
engine::GameObject& RunHarness::AddHole(float z, float x, float width) {
    const int n = pieces_++;
    std::ostringstream json;
    json << R"({"name": "Hole )" << n << R"(", "id": "root", "transform": {"localPosition": )" << Vec(x, 0, z)
         << R"(}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": )"
         << Vec(width, 1, 1.5f) << R"(, "center": [0, 0.5, 0]}},
        {"type": "EntityOutput", "fields": {"owner": {"ref": "root"}, "outputType": "Hole", "id": 1}}],
      "children": [
        {"name": "Pit", "transform": {"localPosition": [0, 0.02, 0]}, "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"shape": "plane", "width": )"
         << width << R"(, "depth": 1.5}}},
          {"type": "MeshRenderer", "fields": {"materials": [{"color": "#3A2C40", "unlit": true}]}}]}
      ]})";
    return AddPiece(json.str());
}

void RunHarness::InjectTouch(int type, engine::Vector2 position) {
    // Touches are given with the origin at the bottom left; the backend's events have it at the top.
    const engine::IWindowBackend* window = world_->window();
    // In a window 960 high, a touch at y 300 goes in as 660. Without a window the height counts as
    // 0, and the same touch goes in as -300.
    const float height = window ? static_cast<float>(window->Height()) : 0.0f;
    world_->Service<engine::Input>().Inject(
        {static_cast<engine::PointerEvent::Type>(type), {position.x, height - position.y}});
}

void RunHarness::TouchDown(engine::Vector2 position) {
    InjectTouch(static_cast<int>(engine::PointerEvent::Type::Down), position);
}

void RunHarness::TouchMove(engine::Vector2 position) {
    InjectTouch(static_cast<int>(engine::PointerEvent::Type::Move), position);
}

void RunHarness::TouchUp(engine::Vector2 position) {
    InjectTouch(static_cast<int>(engine::PointerEvent::Type::Up), position);
}

// A step follows each event, so that down, every move and up fall in separate frames. Drag(10, 5)
// from x 270 ends at x 320 and takes seven frames: one for the press, five for the moves and one
// for the release.
void RunHarness::Drag(float pixelsPerFrame, int frames, engine::Vector2 from) {
    TouchDown(from);
    Step();
    engine::Vector2 at = from;
    for (int i = 0; i < frames; ++i) {
        at.x += pixelsPerFrame;
        TouchMove(at);
        Step();
    }
    TouchUp(at);
    Step();
}

// Needs a live game component; the readers below look at the slot themselves and cope with an
// empty one.
GameComponent& RunHarness::Game() const {
    return *GameEntry::Game.Get();
}

Hand* RunHarness::GetHand() const {
    GameComponent* game = GameEntry::Game.Get();
    return game ? game->GetHand() : nullptr;
}

namespace {

// The part must have its info, which both callers check first. Its data, lower and upper may each
// be missing, and the type id is then 0.
PartState StateOf(const Frimble& part) {
    const FrimbleData* d = part.Data();
    const FrimbleLower* lower = d ? d->Lower() : nullptr;
    const FrimbleUpper* upper = d ? d->Upper() : nullptr;
    return ReadPart(*part.Info(), part.Id(), part.CachedTransform().position(), lower ? lower->TypeId() : 0,
                    upper ? upper->TypeId() : 0);
}

}  // namespace

// As empty slots are skipped, an index into the result can be lower than the slot's own: with
// slots 0 and 2 filled, the part in slot 2 comes back at index 1.
std::vector<PartState> RunHarness::Chain() const {
    std::vector<PartState> chain;
    GameComponent* game = GameEntry::Game.Get();
    if (!game)
        return chain;
    for (const auto& slot : game->GetFrimbleControl().FrimbleGroup())
        if (const Frimble* part = slot.part.Get(); part && part->Info())
            chain.push_back(StateOf(*part));
    return chain;
}

std::vector<PartState> RunHarness::OffChain() const {
    std::vector<PartState> off;
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    GameComponent* game = GameEntry::Game.Get();
    if (!entities || !game)
        return off;
    for (framework::Entity* entity : entities->GetAllLoadedEntities()) {
        const auto* part = dynamic_cast<const Frimble*>(entity->Logic());
        if (!part || !part->Info())
            continue;
        bool chained = false;
        // Parts are matched by address, so a loose part is not taken for a chained one that
        // happens to carry equal values.
        for (const auto& slot : game->GetFrimbleControl().FrimbleGroup())
            chained = chained || slot.part.Get() == part;
        if (!chained)
            off.push_back(StateOf(*part));
    }
    return off;
}

// Reads the sum kept by the game component, while Wallet() reads the coin component's total. Each
// gives 0 when its component is missing.
int RunHarness::CoinSum() const {
    GameComponent* game = GameEntry::Game.Get();
    return game ? game->GetCurrentCoinValue() : 0;
}

int RunHarness::Wallet() const {
    CoinComponent* coins = GameEntry::Coin.Get();
    return coins ? coins->GetAllCoin() : 0;
}

// An empty result can mean a missing hand, missing data, a missing text object or a tag whose text
// is empty.
std::string RunHarness::CoinTag() const {
    Hand* hand = GetHand();
    const HandData* d = hand ? hand->Data() : nullptr;
    const engine::WorldText* text = d ? d->coinTagText.Get() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace frimble::harness
