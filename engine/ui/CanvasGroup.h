// A canvas group: fades, disables and hides from raycasts a whole branch of canvas elements.
// Alpha multiplies down the tree; a non-interactable group stops the controls below it; a group
// that does not block raycasts lets hits pass through its branch. ignoreParentGroups starts a
// fresh chain at this group.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class GameObject;

class CanvasGroup final : public UiBehaviour {
public:
    float alpha() const { return alpha_; }
    void set_alpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups at and above `object` add up to.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
