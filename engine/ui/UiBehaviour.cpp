/*
 * Binds the component to its object's RectTransform on attachment and unbinds it on destruction.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasLayoutVersion.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiBehaviour::OnAttachedToObject() {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect)
        rect = &gameObject().AddComponent<RectTransform>();
    rect_ = rect;
    rect->Bind(*this);
}

void UiBehaviour::RefreshState(bool destroying) {
    CanvasLayoutVersion::Bump();
    Behaviour::RefreshState(destroying);
}

UiBehaviour::~UiBehaviour() {
    // The RectTransform may be destroyed first; the weak reference is then null and nothing is
    // left to unbind.
    if (RectTransform* rect = rect_.Get())
        rect->Unbind(*this);
}

}  // namespace engine
