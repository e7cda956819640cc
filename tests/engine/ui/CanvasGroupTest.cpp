/*
 * Checks how nested canvas groups pass alpha, interactability and raycast blocking down to the
 * elements below them. The fixture builds three nested images, with a group on each of the outer
 * two, and the tests change the groups and then look at the drawn quads, a button's state or the
 * raycast hits. Effects combine from the leaf upwards until a group ignores its parents, and
 * disabled groups are skipped.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class CanvasGroups : public uitest::UiFixture {
protected:
    // canvas / form (group) / panel (group) / leaf image, each with an image.
    void SetUp() override {
        canvas = &MakeCanvas("canvas");
        form = &MakeImage(canvas->gameObject(), "form", {0, 0}, {700, 1200});
        panel = &MakeImage(form->gameObject(), "panel", {0, 0}, {600, 600});
        leaf = &MakeImage(panel->gameObject(), "leaf", {0, 0}, {100, 100});
        formGroup = &form->gameObject().AddComponent<CanvasGroup>();
        panelGroup = &panel->gameObject().AddComponent<CanvasGroup>();
    }
    // Alpha of each drawn quad, in drawing order.
    std::vector<float> DrawnAlphas() {
        // The draw list is made by a frame, so group changes show in it only after this call.
        Frame();
        std::vector<float> out;
        for (const UiDrawItem& item : frame().ui)
            out.push_back(item.quad.color.a);
        return out;
    }
    Canvas* canvas = nullptr;
    Image *form = nullptr, *panel = nullptr, *leaf = nullptr;
    CanvasGroup *formGroup = nullptr, *panelGroup = nullptr;
};

TEST_F(CanvasGroups, AlphaMultipliesDownTheTree) {
    leaf->color.a = 0.5f;
    formGroup->set_alpha(0.5f);
    panelGroup->set_alpha(0.4f);
    // The form gives 0.5, the panel 0.5 × 0.4 = 0.2, and the leaf's own colour halves that to 0.1.
    auto alphas = DrawnAlphas();
    ASSERT_EQ(alphas.size(), 3u);
    EXPECT_FLOAT_EQ(alphas[0], 0.5f);
    EXPECT_FLOAT_EQ(alphas[1], 0.2f);
    EXPECT_FLOAT_EQ(alphas[2], 0.1f);
    // Counts the groups only: the leaf's colour alpha of 0.5 is not part of it.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf->gameObject()), 0.2f);

    // The chain now stops at the panel, so the form's 0.5 drops out: 0.4 for the panel, 0.2 for
    // the leaf.
    panelGroup->ignoreParentGroups = true;
    alphas = DrawnAlphas();
    EXPECT_FLOAT_EQ(alphas[1], 0.4f);
    EXPECT_FLOAT_EQ(alphas[2], 0.2f);

    // A disabled group counts for nothing; a group at 0 hides its branch from the frame.
    panelGroup->ignoreParentGroups = false;
    panelGroup->set_enabled(false);
    formGroup->set_alpha(0);
    EXPECT_TRUE(DrawnAlphas().empty());
    formGroup->set_alpha(1);
    alphas = DrawnAlphas();
    EXPECT_EQ(alphas, (std::vector<float>{1.0f, 1.0f, 0.5f}));
}

TEST_F(CanvasGroups, ANonInteractableGroupAnywhereAboveDisablesTheControls) {
    Button& button = leaf->gameObject().AddComponent<Button>();
    EXPECT_TRUE(button.IsInteractable());
    // IsInteractable reflects this at once, without a frame; only the tint has to wait for one.
    formGroup->interactable = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(leaf->gameObject()));
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Disabled);
    // The drawn tint follows at the next canvas update.
    Frame();
    EXPECT_EQ(leaf->tint(), button.colors.disabledColor);

    panelGroup->ignoreParentGroups = true;  // a fresh chain below the panel
    EXPECT_TRUE(button.IsInteractable());
    panelGroup->interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    // A disabled group loses its ignoreParentGroups too, so the search goes on up to the form.
    panelGroup->set_enabled(false);
    EXPECT_FALSE(button.IsInteractable());  // the form's group counts again
    formGroup->interactable = true;
    EXPECT_TRUE(button.IsInteractable());
    Frame();
    EXPECT_EQ(leaf->tint(), button.colors.normalColor);
}

TEST_F(CanvasGroups, BlocksRaycastsFalseLetsHitsPassThroughItsBranch) {
    auto hitNames = [&] {
        std::vector<std::string> names;
        // The point lies over all three images, and the hits come front to back, with the leaf
        // first.
        for (const RaycastResult& r : world.Service<EventSystem>().RaycastAll({360, 640}))
            names.push_back(r.gameObject->name());
        return names;
    };
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"leaf", "panel", "form"}));
    panelGroup->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(leaf->gameObject()));
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"form"}));
    // The panel starts a fresh chain, so hits pass through the form but the panel and the leaf
    // still take them.
    panelGroup->ignoreParentGroups = true;
    formGroup->blocksRaycasts = false;
    panelGroup->blocksRaycasts = true;
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"leaf", "panel"}));
}

}  // namespace
