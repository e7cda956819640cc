#include "engine/render/mesh/Models.h"

#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Primitives.h"

namespace engine::mesh {

MeshPtr CartoonHand(const HandParams& p) {
    const float s = p.size;
    MeshBuilder b;
    auto add = [&](const MeshPtr& part, Vector3 at, Vector3 euler, const Color& color) {
        b.Append(*part, Matrix4x4::TRS(at * s, Quaternion::Euler(euler), Vector3::One()), color);
    };
    // Palm and wrist.
    add(RoundedBox(Vector3{0.9f, 0.3f, 0.86f} * s, 0.14f * s, 4), {0, -0.15f, 0}, {}, p.skin);
    add(Capsule(0.26f * s, 1.1f * s, 24), {0, -0.17f, -0.78f}, {90, 0, 0}, p.skin);
    // Fingers from the little one (left, -x) to the index, fanning out a little; each capsule is
    // turned from y onto +z and tipped up by the curl.
    const float lengths[4] = {0.46f, 0.58f, 0.64f, 0.58f};
    const float xs[4] = {-0.33f, -0.11f, 0.11f, 0.33f};
    const float spread[4] = {-9, -3, 3, 8};
    for (int i = 0; i < 4; ++i) {
        float len = lengths[i];
        Vector3 at{xs[i], -0.1f, 0.38f + len * 0.5f - 0.1f};
        add(Capsule(0.1f * s, len * s, 16), at, {90 - p.fingerCurl, spread[i], 0}, p.skin);
    }
    // The thumb, on the right of a right hand held palm up, pointing forward and out.
    add(Capsule(0.11f * s, 0.5f * s, 16), {0.52f, -0.08f, 0.02f}, {80, 42, 0}, p.skin);
    b.NextSubMesh();
    add(Torus(0.27f * s, 0.09f * s, 32, 14), {0, -0.17f, -0.62f}, {90, 0, 0}, p.cuff);
    add(Cylinder(0.3f * s, 0.5f * s, 32), {0, -0.17f, -1.0f}, {90, 0, 0}, p.cuff);
    return b.Build();
}

}  // namespace engine::mesh
