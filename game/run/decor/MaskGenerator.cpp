/*
 * Init sets the mask to its starting values and GenerateAsync raises "_MaskInput" in equal steps,
 * one a frame. Both get the material through OwnMaterial and give up when it is null.
 */
#include "game/run/decor/MaskGenerator.h"

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace frimble {

namespace {
// Times kRevealFrames this must come to 1: 20 steps of 0.05.
constexpr float kRevealStep = 0.05f;
}

engine::MaterialPtr MaskGenerator::OwnMaterial() {
    auto* renderer = gameObject().GetComponent<engine::Renderer>();
    engine::MaterialPtr material = renderer ? renderer->material() : nullptr;
    if (!material)
        engine::Log::Error("MaskGenerator on '{0}' has no material to reveal.", gameObject().name());
    return material;
}

void MaskGenerator::Init() {
    engine::MaterialPtr material = OwnMaterial();
    if (!material)
        return;
    material->SetFloat("_MaskInput", 0);
    material->SetFloat("_MaskMin", min);
    material->SetFloat("_MaskMax", max);
    material->SetFloat("_MaskDirection", direction);
}

void MaskGenerator::Generate() {
    GenerateAsync().Forget();
}

engine::Task<void> MaskGenerator::GenerateAsync() {
    // The material is held by the task, so a renderer that goes away mid-reveal leaves nothing
    // dangling.
    const engine::MaterialPtr material = OwnMaterial();
    if (!material)
        co_return;
    float input = 0;
    // The first step waits a frame, so the input is 0.05 one frame after the call, 0.1 after two
    // and about 1 after twenty.
    co_await engine::NextFrame();
    for (int i = 0; i < kRevealFrames; ++i) {
        input += kRevealStep;
        material->SetFloat("_MaskInput", input);
        co_await engine::NextFrame();
    }
}

}  // namespace frimble
