// Scene behaviours on models. `RendererVisibleCheck` passes its renderer's becoming visible or
// invisible to any camera on to the first `IVisible` found on its own object or, failing that, on
// the nearest ancestor that has one; nothing is called when no object up to the root has one.
// `AutoOpenReflectionProbe` sets every mesh renderer on its object and its active children to blend
// reflection probes when the object is created.
#pragma once

#include "engine/scene/Behaviour.h"

namespace frimble {

class IVisible {
public:
    virtual ~IVisible() = default;
    virtual void RendererVisible() = 0;
    virtual void RendererInvisible() = 0;
};

class RendererVisibleCheck final : public engine::Behaviour {
public:
    RendererVisibleCheck() { SetFrameMessages(0); }

    // The receiver the messages go to now: own object first, then each ancestor; null for none.
    IVisible* FindReceiver() const;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

class AutoOpenReflectionProbe final : public engine::Behaviour {
public:
    AutoOpenReflectionProbe() { SetFrameMessages(0); }

protected:
    void Awake() override;
};

}  // namespace frimble
