/*
 * Shows skin previews in an entity world that is given its own table rows, and checks what a
 * preview is built of and when the HideDisplay event removes it. Show only places a request and
 * Fire only queues an event, so a test calls Step before it looks at the result. The second test
 * depends on that delay to catch a preview that is still loading while the event is delivered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/progress/entities/SkinDisplay.h"
#include "game/shell/Constant.h"
#include "game/shell/events/CustomEventArgs.h"
#include "tests/game/run/EntityTestWorld.h"

namespace frimble {
namespace {

std::string PreviewRows() {
    std::string rows;
    // The digit is appended to both the id and the asset name: n = 3 gives row 21303 with
    // Display/Lower_03. This works for one-digit n only, as 10 would give 213010.
    for (int n = 1; n <= 9; ++n)
        rows += "\t2130" + std::to_string(n) + "\tcone preview\tDisplay/Lower_0" + std::to_string(n) + "\n";
    for (int n = 2; n <= 7; ++n)
        rows += "\t2140" + std::to_string(n) + "\ttop preview\tDisplay/Upper_0" + std::to_string(n) + "\n";
    return rows;
}

struct PreviewWorld : entitytest::EntityTestWorld {
    PreviewWorld() : EntityTestWorld(PreviewRows()) {}

    int Show(int type) {
        // A new serial id per request lets the same type be shown more than once, as 21302 is
        // below.
        int id = EntityExtension::GenerateSerialId(*entities);
        auto data = std::make_shared<SkinDisplayData>(id, type);
        data->SetPosition({0, 1, 2});
        EntityExtension::ShowSkinDisplay(*entities, data);
        return id;
    }
    void Fire(CustomEventId id) { events->Fire(nullptr, CustomEventArgs<>::Create(id)); }
};

void ExpectLayerEverywhere(const engine::GameObject& object, int layer) {
    EXPECT_EQ(object.layer(), layer) << object.name();
    for (const auto& child : object.children())
        ExpectLayerEverywhere(*child, layer);
}

}  // namespace

TEST(SkinDisplayTest, EveryPreviewShowsAConeAndATopOnTheUiLayer) {
    PreviewWorld w;
    engine::Log::Capture log;
    std::vector<int> ids;
    for (int n = 1; n <= 9; ++n)
        ids.push_back(w.Show(21300 + n));
    for (int n = 2; n <= 7; ++n)
        ids.push_back(w.Show(21400 + n));
    // One step completes all fifteen requests, nine cones and six tops.
    w.Step();
    const int ui = Constant::Layer::UILayerId();
    ASSERT_GE(ui, 0);
    for (int id : ids) {
        SkinDisplay* display = w.Logic<SkinDisplay>(id);
        ASSERT_NE(display, nullptr) << id;
        ASSERT_NE(display->Data(), nullptr);
        EXPECT_EQ(display->transform().localPosition(), (engine::Vector3{0, 1, 2}));
        ExpectLayerEverywhere(display->gameObject(), ui);
        ASSERT_EQ(display->gameObject().children().size(), 2u);
        for (const auto& part : display->gameObject().children()) {
            EXPECT_NE(part->GetComponent<engine::MeshFilter>()->mesh(), nullptr);
            EXPECT_NE(part->GetComponent<engine::MeshRenderer>()->sharedMaterial(), nullptr);
        }
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;
}

TEST(SkinDisplayTest, HideDisplayHidesEveryShownPreviewButNotOneStillLoading) {
    PreviewWorld w;
    const int shop = w.Show(21302);
    const int reward = w.Show(21405);
    w.Step();
    // Both must really be shown first, or the later checks that they are gone would pass without
    // any hiding.
    ASSERT_TRUE(w.entities->HasEntity(shop) && w.entities->HasEntity(reward));

    w.Fire(CustomEventId::Coin);  // another custom id changes nothing
    w.Step();
    EXPECT_TRUE(w.entities->HasEntity(shop));

    // A preview asked for while the event is being delivered is still loading then.
    int late = 0;
    w.events->Subscribe(CustomEventArgs<>::EventId(),
                        [&](const framework::ObjectRef&, const framework::EventArgs&) {
                            // Without this guard the second HideDisplay below would ask for yet
                            // another preview.
                            if (late == 0)
                                late = w.Show(21303);
                        });
    w.Fire(CustomEventId::HideDisplay);
    w.Step();
    EXPECT_FALSE(w.Exists(shop));
    EXPECT_FALSE(w.Exists(reward));
    ASSERT_TRUE(w.entities->IsLoadingEntity(late));
    w.Step();
    EXPECT_TRUE(w.entities->HasEntity(late)) << "it was loading when the event came";

    // Shown again from the pool, it listens again.
    const int again = w.Show(21302);
    w.Step();
    ASSERT_TRUE(w.entities->HasEntity(again));
    // By now the late preview has finished loading, so this event takes it away together with the
    // reshown one.
    w.Fire(CustomEventId::HideDisplay);
    w.Step();
    EXPECT_FALSE(w.Exists(again));
    EXPECT_FALSE(w.Exists(late));
}

}  // namespace frimble
