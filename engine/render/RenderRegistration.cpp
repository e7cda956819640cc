/*
 * Teaches the component registry to read and write cameras, mesh filters, mesh renderers and
 * lights. A mesh is described by a shape name and its measurements: parsing looks the description
 * up in a process-wide library, builds the mesh only on a miss and stores it there, and writing
 * asks the same library for the description. Materials are spelled out in place, one per slot, and
 * each parse makes new ones. Both kinds of description refuse unknown keys, and an error gains the
 * key or slot it came from on its way up.
 */
#include "engine/render/RenderRegistration.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/mesh/Models.h"
#include "engine/render/mesh/Primitives.h"

namespace engine {

namespace {

// Reads the keys of one description object, remembering which were taken so that a misspelt key
// is refused rather than silently ignored.
class KeyReader {
public:
    // Keeps references only, so the description and the context must outlive the reader.
    KeyReader(const Json& j, FieldParseContext& ctx) : j_(j), ctx_(ctx) {}

    // An absent key is a success that leaves `out` alone, so callers put the default in `out`
    // beforehand.
    template <class V>
    bool Read(const char* key, V& out) {
        // Noted before the lookup, so that the list of known keys in an error also names the
        // optional keys the description left out.
        known_.push_back(key);
        auto it = j_.find(key);
        if (it == j_.end())
            return true;
        // Parsed into a local first, so a value that fails to parse does not disturb the default
        // in `out`.
        V value{};
        if (!FieldCodec<V>::Parse(*it, value, ctx_))
            return ctx_.Fail(std::string("'") + key + "': " + ctx_.error());
        out = value;
        return true;
    }
    // A count of steps that a generated mesh takes, refused above `max` (a mesh description from a
    // file must not ask for gigabytes).
    bool ReadCount(const char* key, int& out, int max) {
        if (!Read(key, out))
            return false;
        // By now `out` already holds the refused number, so the caller must give up on false and
        // not build with it.
        if (out > max)
            return ctx_.Fail(std::string("'") + key + "' is " + std::to_string(out) + ", more than the " +
                             std::to_string(max) + " a generated mesh may have; the mesh is not built");
        return true;
    }
    // A key read by other means.
    void Known(const char* key) { known_.push_back(key); }
    // Must come after the last Read or Known: a valid key not yet noted would be reported as
    // unknown. The callers chain it last with &&, so it does not run, or replace the message, once
    // a read has failed.
    bool Leftovers() {
        for (const auto& [key, value] : j_.items()) {
            if (std::find(known_.begin(), known_.end(), key) != known_.end())
                continue;
            std::string list;
            for (const auto& k : known_)
                list += (list.empty() ? "" : ", ") + k;
            return ctx_.Fail("unknown key '" + key + "' (known: " + list + ")");
        }
        return true;
    }

private:
    const Json& j_;
    FieldParseContext& ctx_;
    std::vector<std::string> known_;
};

// Each branch sets the defaults, reads its own keys, and builds only if all of them were accepted.
// On failure `out` keeps what the caller passed in.
bool Generate(const Json& j, MeshPtr& out, FieldParseContext& ctx) {
    auto shapeIt = j.find("shape");
    if (shapeIt == j.end() || !shapeIt->is_string())
        return ctx.Fail("a mesh needs a \"shape\" text");
    const std::string shape = shapeIt->get<std::string>();
    KeyReader r(j, ctx);
    std::string ignored;
    // The value is already in `shape`; this read only marks the key as known so that Leftovers
    // accepts it.
    if (!r.Read("shape", ignored))
        return false;
    Color color = Color::White();
    bool ok = true;
    if (shape == "box") {
        Vector3 size = Vector3::One();
        ok = r.Read("size", size) && r.Read("color", color) && r.Leftovers();
        if (ok)
            out = mesh::Box(size, color);
    } else if (shape == "sphere") {
        float radius = 0.5f;
        int segments = 32, rings = 16;
        ok = r.Read("radius", radius) && r.ReadCount("segments", segments, mesh::kMaxSegments) &&
             r.ReadCount("rings", rings, mesh::kMaxSegments) && r.Read("color", color) && r.Leftovers();
        if (ok)
            out = mesh::Sphere(radius, segments, rings, color);
    } else if (shape == "cylinder" || shape == "capsule") {
        // The two shapes take the same keys and differ in the default height, 2 for a capsule and
        // 1 for a cylinder.
        bool capsule = shape == "capsule";
        float radius = 0.5f, height = capsule ? 2.0f : 1.0f;
        int segments = 32;
        ok = r.Read("radius", radius) && r.Read("height", height) &&
             r.ReadCount("segments", segments, mesh::kMaxSegments) && r.Read("color", color) && r.Leftovers();
        if (ok)
            out = capsule ? mesh::Capsule(radius, height, segments, color)
                          : mesh::Cylinder(radius, height, segments, color);
    } else if (shape == "torus") {
        float major = 0.5f, minor = 0.2f;
        int segments = 48, sides = 20;
        ok = r.Read("majorRadius", major) && r.Read("minorRadius", minor) &&
             r.ReadCount("segments", segments, mesh::kMaxSegments) &&
             r.ReadCount("sides", sides, mesh::kMaxSegments) && r.Read("color", color) && r.Leftovers();
        if (ok)
            out = mesh::Torus(major, minor, segments, sides, color);
    } else if (shape == "roundedBox") {
        Vector3 size = Vector3::One();
        float radius = 0.1f;
        int corner = 4;
        ok = r.Read("size", size) && r.Read("radius", radius) &&
             r.ReadCount("cornerSegments", corner, mesh::kMaxCornerSegments) && r.Read("color", color) &&
             r.Leftovers();
        if (ok)
            out = mesh::RoundedBox(size, radius, corner, color);
    } else if (shape == "plane") {
        float width = 10, depth = 10;
        int xs = 1, zs = 1;
        Vector2 uvScale = Vector2::One();
        ok = r.Read("width", width) && r.Read("depth", depth) &&
             r.ReadCount("xSegments", xs, mesh::kMaxSegments) &&
             r.ReadCount("zSegments", zs, mesh::kMaxSegments) && r.Read("uvScale", uvScale) &&
             r.Read("color", color) && r.Leftovers();
        if (ok)
            out = mesh::Plane(width, depth, xs, zs, color, uvScale);
    } else if (shape == "cone") {
        mesh::ConeParams p;
        // "radius" is another name for "topRadius". Both write the same field and "topRadius" is
        // read later, so {"radius": 1, "topRadius": 2} gives 2.
        ok = r.Read("bottomRadius", p.bottomRadius) && r.Read("radius", p.topRadius) &&
             r.Read("topRadius", p.topRadius) && r.Read("height", p.height) &&
             r.ReadCount("segments", p.segments, mesh::kMaxSegments) && r.Read("waffle", p.waffle) &&
             r.Read("waffleCell", p.waffleCell) && r.Read("lipRadius", p.lipRadius) &&
             r.Read("color", p.color) && r.Leftovers();
        if (ok)
            out = mesh::Cone(p);
    } else if (shape == "swirl") {
        mesh::CreamSwirlParams p;
        ok = r.Read("radius", p.radius) && r.Read("tubeRadius", p.tubeRadius) && r.Read("height", p.height) &&
             r.Read("turns", p.turns) && r.Read("ridges", p.ridges) && r.Read("ridgeDepth", p.ridgeDepth) &&
             r.ReadCount("segmentsPerTurn", p.segmentsPerTurn, mesh::kMaxSegments) &&
             r.ReadCount("sides", p.sides, mesh::kMaxSegments) && r.Read("start", p.start) &&
             r.Read("end", p.end) && r.Read("angle", p.angle) && r.Read("color", p.color) && r.Leftovers();
        // Turns may be negative, so the limits look at the size alone. This one comes first, and
        // the row check is skipped once it has failed, which keeps its message.
        if (ok && std::fabs(p.turns) > mesh::kMaxSwirlTurns)
            ok = ctx.Fail("'turns' may be " + std::to_string(static_cast<int>(mesh::kMaxSwirlTurns)) +
                          " at most either way; the mesh is not built");
        // Two values within their own limits can still multiply into too many rows, so the product
        // has a limit too: 40 segments per turn over -3 turns count as 120 rows. It is worked out
        // in double to keep the rounding of float out of the comparison.
        if (ok && static_cast<double>(p.segmentsPerTurn) * std::fabs(p.turns) > mesh::kMaxSwirlRows)
            ok = ctx.Fail("'segmentsPerTurn' x 'turns' is more than the " +
                          std::to_string(mesh::kMaxSwirlRows) +
                          " rows a swirl may have; the mesh is not built");
        if (ok)
            out = mesh::CreamSwirl(p);
    } else if (shape == "hand") {
        mesh::HandParams p;
        // A hand has "skin" and "cuff" in place of "color", so "color" is refused here as an
        // unknown key.
        ok = r.Read("size", p.size) && r.Read("skin", p.skin) && r.Read("cuff", p.cuff) &&
             r.Read("fingerCurl", p.fingerCurl) && r.Leftovers();
        if (ok)
            out = mesh::CartoonHand(p);
    } else {
        return ctx.Fail(
            "unknown shape '" + shape +
            "' (known: box, sphere, cylinder, capsule, torus, roundedBox, plane, cone, swirl, hand)");
    }
    return ok;
}

// Meshes by description, and descriptions by mesh id, for as long as the meshes live: equal
// descriptions share one mesh, and a copy of a live object reads back the mesh it was written with.
class MeshLibrary {
public:
    // One library serves the whole process, whichever thread or world asks, which is why each
    // public call below takes the mutex.
    static MeshLibrary& Instance() {
        static MeshLibrary library;
        return library;
    }

    MeshPtr Find(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = byKey_.find(key);
        // lock() gives null once the last owner has let the mesh go, so a dead entry that is not
        // yet pruned reads as a miss and the caller builds the mesh again.
        return it == byKey_.end() ? nullptr : it->second.lock();
    }
    MeshPtr FindId(uint64_t id) {
        std::lock_guard lock(mutex_);
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second.mesh.lock();
    }
    // Finding and adding are separate locked steps, so two threads may both miss and build the
    // same description. The later one takes over the key, while the earlier mesh lives on with its
    // owners and can still be found by its id.
    void Add(const std::string& key, const Json& description, const MeshPtr& mesh) {
        std::lock_guard lock(mutex_);
        Prune();
        byKey_[key] = mesh;
        byId_[mesh->id] = {mesh, description};
    }
    Json Describe(const MeshPtr& mesh) {
        std::lock_guard lock(mutex_);
        auto it = byId_.find(mesh->id);
        if (it != byId_.end() && !it->second.mesh.expired())
            return it->second.description;
        // Only the path that adds an entry sweeps out the dead ones; a mesh already known returns
        // above without the walk.
        Prune();
        Json description = {{"id", mesh->id}};
        byId_[mesh->id] = {mesh, description};
        return description;
    }

private:
    // The weak pointer keeps the library from owning meshes: an entry alone does not hold a mesh
    // in memory.
    struct Entry {
        std::weak_ptr<const MeshData> mesh;
        Json description;
    };
    // Called with mutex_ already held. It must not lock it itself, since std::mutex is not
    // recursive.
    void Prune() {
        std::erase_if(byKey_, [](const auto& e) { return e.second.expired(); });
        std::erase_if(byId_, [](const auto& e) { return e.second.mesh.expired(); });
    }
    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<const MeshData>> byKey_;
    std::map<uint64_t, Entry> byId_;
};

// Hands every value to `set` as soon as it is parsed, so when a later entry fails the earlier ones
// have already been applied. The caller must be writing to something it can throw away. An error
// names the full place, such as 'colors._Tint'.
template <class V, class Set>
bool ParseMap(const Json& j, const char* key, FieldParseContext& ctx, Set set) {
    if (!j.is_object())
        return ctx.Fail(std::string("'") + key + "': expected an object of named values");
    for (const auto& [name, value] : j.items()) {
        V v{};
        if (!FieldCodec<V>::Parse(value, v, ctx))
            return ctx.Fail(std::string("'") + key + "." + name + "': " + ctx.error());
        set(name, v);
    }
    return true;
}

// Fills a material of its own and moves it to `out` only at the end, so a failed parse leaves
// `out` as it was. Null is a valid slot without a material.
bool ParseMaterial(const Json& j, MaterialPtr& out, FieldParseContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object())
        return ctx.Fail("expected a material object or null");
    auto material = Material::Create();
    KeyReader r(j, ctx);
    // The name goes through a local because the material offers it only by getter and setter;
    // starting from the current name keeps the default when the key is absent.
    std::string name = material->name();
    bool waffle = false;
    if (!(r.Read("name", name) && r.Read("color", material->color) &&
          r.Read("mainTextureOffset", material->mainTextureOffset) &&
          r.Read("emission", material->emission) && r.Read("transparent", material->transparent) &&
          r.Read("unlit", material->unlit) && r.Read("doubleSided", material->doubleSided) &&
          r.Read("waffle", waffle)))
        return false;
    // Stands in for a section that is absent, so ParseMap simply finds nothing to read. A section
    // written as null is not absent and is refused as not being an object.
    Json none = Json::object();
    auto section = [&](const char* key) -> const Json& {
        auto it = j.find(key);
        return it == j.end() ? none : *it;
    };
    // ParseMap reads these three itself, so they have to be declared before Leftovers looks for
    // strangers.
    r.Known("floats");
    r.Known("colors");
    r.Known("vectors");
    if (!r.Leftovers())
        return false;
    // The sections are applied after the plain keys, and their setters send the fixed names to the
    // fixed fields. A "_Color" under "colors" therefore wins over "color", and one under "vectors"
    // wins over both.
    if (!ParseMap<float>(section("floats"), "floats", ctx,
                         [&](const std::string& n, float v) { material->SetFloat(n, v); }) ||
        !ParseMap<Color>(section("colors"), "colors", ctx,
                         [&](const std::string& n, const Color& v) { material->SetColor(n, v); }) ||
        !ParseMap<Vector4>(section("vectors"), "vectors", ctx,
                           [&](const std::string& n, const Vector4& v) { material->SetVector(n, v); }))
        return false;
    material->set_name(std::move(name));
    // Has to follow the sections, because the two waffle colours are read from the named
    // properties. If only one of them is given, GetColor supplies white for the other.
    if (waffle) {
        // A coloured waffle keeps its colours among the material's colours, so that its written
        // form reads back the same.
        const bool tinted = material->HasProperty("_WaffleDough") || material->HasProperty("_WaffleGroove");
        material->mainTexture = tinted ? mesh::WaffleTexture(64, material->GetColor("_WaffleDough"),
                                                             material->GetColor("_WaffleGroove"))
                                       : mesh::WaffleTexture();
    }
    out = std::move(material);
    return true;
}

// Writes the keys that ParseMaterial accepts and no others, since one more would make the result
// unreadable. The plain fields are written even at their defaults, and a null material becomes
// JSON null, which reads back as an empty slot.
Json WriteMaterial(const MaterialPtr& material, FieldWriteContext& ctx) {
    if (!material)
        return Json();
    Json out = Json::object();
    out["name"] = material->name();
    out["color"] = FieldCodec<Color>::Write(material->color, ctx);
    out["mainTextureOffset"] = FieldCodec<Vector2>::Write(material->mainTextureOffset, ctx);
    out["emission"] = FieldCodec<Color>::Write(material->emission, ctx);
    out["transparent"] = material->transparent;
    out["unlit"] = material->unlit;
    out["doubleSided"] = material->doubleSided;
    if (material->mainTexture)
        out["waffle"] = true;  // the only texture a file can name
    // An empty map is left out altogether, which the reader takes as no properties. The decay
    // strips the const from the map's value type, so that the codec chosen is FieldCodec<float>
    // and not one for const float.
    auto writeMap = [&](const char* key, const auto& properties) {
        if (properties.empty())
            return;
        Json map = Json::object();
        for (const auto& [name, value] : properties)
            map[name] = FieldCodec<std::decay_t<decltype(value)>>::Write(value, ctx);
        out[key] = std::move(map);
    };
    writeMap("floats", material->floatProperties());
    writeMap("colors", material->colorProperties());
    writeMap("vectors", material->vectorProperties());
    return out;
}

}  // namespace

// Tries the cheapest source first: null, then a live mesh by id, then a live mesh with the same
// description, and only then generation.
bool MeshDescriptionCodec::Parse(const Json& j, MeshPtr& out, FieldParseContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object())
        return ctx.Fail("expected a mesh description object or null");
    MeshLibrary& library = MeshLibrary::Instance();
    // Only an object with "id" as its sole key is a reference. With a "shape" beside it the object
    // is treated as a description, and Generate then refuses "id" as an unknown key.
    if (auto id = j.find("id"); id != j.end() && j.size() == 1) {
        if (!id->is_number_unsigned())
            return ctx.Fail("'id': expected a mesh id");
        // The library does not keep meshes alive, so a reference works only while something else
        // still owns the mesh.
        out = library.FindId(id->get<uint64_t>());
        if (!out)
            return ctx.Fail("mesh " + std::to_string(id->get<uint64_t>()) + " no longer exists");
        return true;
    }
    // Sharing goes by the text of the description, not by the resulting shape: {"shape": "sphere"}
    // and {"shape": "sphere", "segments": 32} build equal meshes but count as two.
    const std::string key = j.dump();
    // The assignment inside the condition also clears `out` on a miss, so it is null if generation
    // then fails.
    if ((out = library.Find(key)))
        return true;
    if (!Generate(j, out, ctx))
        return false;
    // Only a mesh that was built gets here. Add reads its id, and a failed description is not
    // remembered.
    library.Add(key, j, out);
    return true;
}

Json MeshDescriptionCodec::Write(const MeshPtr& mesh, FieldWriteContext&) {
    return mesh ? MeshLibrary::Instance().Describe(mesh) : Json();
}

// All or nothing: `out` changes only once every entry has parsed. Slots count from 0 in errors, so
// a bad third entry is reported as "material 2".
bool InlineMaterialsCodec::Parse(const Json& j, std::vector<MaterialPtr>& out, FieldParseContext& ctx) {
    if (!j.is_array())
        return ctx.Fail("expected a list of materials");
    std::vector<MaterialPtr> materials;
    for (size_t i = 0; i < j.size(); ++i) {
        MaterialPtr material;
        if (!ParseMaterial(j[i], material, ctx))
            return ctx.Fail("material " + std::to_string(i) + ": " + ctx.error());
        // Null entries are pushed as well; dropping one would shift the later materials onto the
        // wrong sub-meshes.
        materials.push_back(std::move(material));
    }
    out = std::move(materials);
    return true;
}

Json InlineMaterialsCodec::Write(const std::vector<MaterialPtr>& materials, FieldWriteContext& ctx) {
    Json out = Json::array();
    for (const auto& material : materials)
        out.push_back(WriteMaterial(material, ctx));
    return out;
}

// The quoted names are the ones by which the registry knows the components and their fields, so
// they are separate from the C++ names and do not follow when a member is renamed.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Enum("clearFlags", &Camera::clearFlags,
              {{"SolidColor", CameraClear::SolidColor},
               {"Sky", CameraClear::Sky},
               {"DepthOnly", CameraClear::DepthOnly},
               {"Nothing", CameraClear::Nothing}})
        .Field("backgroundColor", &Camera::backgroundColor)
        .FieldWith("cullingMask", &Camera::cullingMask, LayerMaskCodec{})
        .Field("depth", &Camera::depth)
        .Field("drawOverCanvases", &Camera::drawOverCanvases)
        .Field("rect", &Camera::rect);
    // The mesh is registered as a getter and setter pair because set_mesh also works out the
    // bounding sphere; storing the pointer alone would leave culling with the sphere of the
    // previous mesh.
    registry.Register<MeshFilter>("MeshFilter")
        .Property<MeshPtr, MeshDescriptionCodec>(
            "mesh", [](const MeshFilter& f) { return f.mesh(); },
            [](MeshFilter& f, const MeshPtr& m) { f.set_mesh(m); });
    // Goes through the shared materials, so that the list is read and replaced without asking the
    // renderer for a material copy of its own.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Property<std::vector<MaterialPtr>, InlineMaterialsCodec>(
            "materials", [](const MeshRenderer& r) { return r.sharedMaterials(); },
            [](MeshRenderer& r, const std::vector<MaterialPtr>& m) { r.set_sharedMaterials(m); })
        .Field("receiveShadows", &MeshRenderer::receiveShadows)
        .Field("sortingOrder", &MeshRenderer::sortingOrder);
    registry.Register<Light>("Light")
        .Enum("type", &Light::type, {{"Directional", LightType::Directional}})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity);
}

}  // namespace engine
