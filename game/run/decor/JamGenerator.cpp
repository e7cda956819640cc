/*
 * Generate checks its inputs, builds the coats when there are none, writes the materials' starting
 * values and then moves one input from 0 to 1 over the frames. oldColor picks the path: 0 means a
 * reveal through the mask, a colour in range means a blend from that colour's material to the new
 * one. InitJamGroup and Flow both decide by it, so it must keep the previous colour until Flow has
 * finished. The coats are held by weak references, so one that is gone is skipped and the others
 * carry on.
 */
#include "game/run/decor/JamGenerator.h"

#include "engine/assets/Instantiate.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace frimble {

namespace {

// Tied to kFlowFrames: 20 steps of 0.05 end at 1. If one changes, the other must follow, or the
// flow stops short or overshoots.
constexpr float kFlowStep = 0.05f;
// Slightly above 1, so that the coat lies outside its source and the two do not fight for the same
// depth while both are drawn.
constexpr float kCoatScale = 1.01f;

// Slot 0 of `from` into slot `to` ("0" or "1") of `material`.
void CopySlot(engine::Material& material, const char* to, const engine::Material& from) {
    // Property names are built by suffix: with `to` as "1", the other material's "_MainTex0" goes
    // to "_MainTex1".
    const std::string slot(to);
    material.SetTexture("_MainTex" + slot, from.GetTexture("_MainTex0"));
    material.SetColor("_MainColor" + slot, from.GetColor("_MainColor0"));
    material.SetTexture("_NormalTex" + slot, from.GetTexture("_NormalTex0"));
    material.SetFloat("_NormalFloat" + slot, from.GetFloat("_NormalFloat0"));
    material.SetTexture("_EmissionTex" + slot, from.GetTexture("_EmissionTex0"));
    material.SetColor("_EmissionColor" + slot, from.GetColor("_EmissionColor0"));
}

// These floats have no slot suffix, so a coat holds one value of each and Flow has to interpolate
// them itself.
constexpr const char* kSurface[] = {"_Metallic", "_Smoothness", "_FresnelValue"};

}  // namespace

void JamGenerator::Init() {
    oldColor = 0;
    for (const auto& coat : jamGroup)
        if (auto* go = coat.Get())
            go->SetActive(false);
}

void JamGenerator::Generate(int colorId) {
    GenerateJamAsync(colorId).Forget();
}

bool JamGenerator::CanCoat(int colorId) const {
    if (static_cast<int>(sourceGroup.size()) < kCoatCount) {
        engine::Log::Error("JamGenerator on '{0}' needs {1} sources to coat and has {2}.",
                           gameObject().name(), kCoatCount, sourceGroup.size());
        return false;
    }
    for (int i = 0; i < kCoatCount; ++i) {
        if (!sourceGroup[static_cast<size_t>(i)]) {
            engine::Log::Error("JamGenerator on '{0}': source {1} is missing.", gameObject().name(), i);
            return false;
        }
    }
    // Colour 3 reads index 2. The first material is checked as well, because CreateJamGroup copies
    // it for the coats whatever the colour is.
    if (colorId < 1 || colorId > static_cast<int>(jamMaterialGroup.size()) ||
        !jamMaterialGroup[static_cast<size_t>(colorId - 1)] || !jamMaterialGroup.front()) {
        engine::Log::Error("JamGenerator on '{0}' has no jam material for colour {1}.", gameObject().name(),
                           colorId);
        return false;
    }
    return true;
}

engine::Task<void> JamGenerator::GenerateJamAsync(int colorId) {
    if (colorId == oldColor || !CanCoat(colorId))
        co_return;
    engine::WeakRef<JamGenerator> self = this;
    CreateJamGroup();
    InitJamGroup(colorId);
    co_await Flow(colorId);
    if (!self)
        co_return;
    for (const auto& source : sourceGroup)
        if (auto* t = source.Get())
            if (auto* renderer = t->gameObject().GetComponent<engine::Renderer>())
                renderer->set_enabled(false);
    oldColor = colorId;
}

void JamGenerator::CreateJamGroup() {
    // Coats are built once and reused by later colours, also after Init, which hides them without
    // dropping them.
    if (!jamGroup.empty() && jamGroup.front())
        return;
    jamGroup.assign(kCoatCount, {});
    for (int i = 0; i < kCoatCount; ++i) {
        engine::Transform& source = *sourceGroup[static_cast<size_t>(i)].Get();
        engine::GameObject* coat = engine::Clone(source.gameObject(), &source);
        if (!coat)
            continue;
        engine::Transform& t = coat->transform();
        // The clone is a child of its source, so these three values are relative to it and the
        // coat follows when the source moves.
        t.set_localPosition(engine::Vector3::Zero());
        t.set_localRotation(engine::Quaternion::Identity());
        t.set_localScale({kCoatScale, kCoatScale, kCoatScale});
        if (auto* renderer = coat->GetComponent<engine::Renderer>()) {
            renderer->set_sharedMaterial(engine::Material::Copy(*jamMaterialGroup.front()));
            renderer->receiveShadows = false;
        }
        jamGroup[static_cast<size_t>(i)] = coat;
    }
}

std::vector<engine::MaterialPtr> JamGenerator::CoatMaterials() const {
    std::vector<engine::MaterialPtr> materials;
    for (const auto& coat : jamGroup)
        if (auto* go = coat.Get())
            if (auto* renderer = go->GetComponent<engine::Renderer>())
                if (engine::MaterialPtr m = renderer->sharedMaterial())
                    materials.push_back(std::move(m));
    return materials;
}

void JamGenerator::InitJamGroup(int colorId) {
    const engine::Material& next = *jamMaterialGroup[static_cast<size_t>(colorId - 1)];
    const engine::Material* old = oldColor >= 1 && oldColor <= static_cast<int>(jamMaterialGroup.size())
                                      ? jamMaterialGroup[static_cast<size_t>(oldColor - 1)].get()
                                      : nullptr;
    for (const auto& coat : jamGroup) {
        auto* go = coat.Get();
        auto* renderer = go ? go->GetComponent<engine::Renderer>() : nullptr;
        engine::MaterialPtr m = renderer ? renderer->sharedMaterial() : nullptr;
        if (!m)
            continue;
        m->SetFloat("_MaskMin", maskMin);
        m->SetFloat("_MaskMax", maskMax);
        m->SetFloat("_MaskDirection", direction);
        // For a reveal the new colour sits in slot 1 with the offset already at 1, and the mask
        // input starts at 0 for Flow to raise.
        if (!old) {
            m->SetFloat("_MainTexOffset", 1);
            m->SetFloat("_MaskInput", 0);
            CopySlot(*m, "1", next);
            for (const char* name : kSurface)
                m->SetFloat(name, next.GetFloat(name));
        } else {
            // A blend starts with the mask input at its end value and the offset at 0. The surface
            // values are left alone here: Flow takes them from the old material's to the new
            // one's.
            m->SetFloat("_MainTexOffset", 0);
            m->SetFloat("_MaskInput", 1);
            CopySlot(*m, "0", *old);
            CopySlot(*m, "1", next);
        }
        // Last, so that a hidden coat appears with its starting values already set.
        go->SetActive(true);
    }
}

engine::Task<void> JamGenerator::Flow(int colorId) {
    engine::WeakRef<JamGenerator> self = this;
    // The colours' materials are held for the whole flow, whatever the scene does with its list.
    const engine::MaterialPtr next = jamMaterialGroup[static_cast<size_t>(colorId - 1)];
    const engine::MaterialPtr old = oldColor >= 1 && oldColor <= static_cast<int>(jamMaterialGroup.size())
                                        ? jamMaterialGroup[static_cast<size_t>(oldColor - 1)]
                                        : nullptr;
    for (int step = 1; step <= kFlowFrames; ++step) {
        // Computed from the step and not summed, so rounding does not build up: step 5 gives 0.25,
        // step 20 gives 1.
        const float input = kFlowStep * static_cast<float>(step);
        for (const engine::MaterialPtr& m : self->CoatMaterials()) {
            if (!old) {
                m->SetFloat("_MaskInput", input);
                continue;
            }
            m->SetFloat("_MainTexOffset", input);
            for (const char* name : kSurface) {
                // With 0.2 on the old material and 0.6 on the new, an input of 0.25 gives 0.2 +
                // 0.4 * 0.25 = 0.3.
                const float from = old->GetFloat(name);
                m->SetFloat(name, from + (next->GetFloat(name) - from) * input);
            }
        }
        co_await engine::NextFrame();
        if (!self)
            co_return;
    }
}

}  // namespace frimble
