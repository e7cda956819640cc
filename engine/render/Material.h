// A material: how a surface is drawn (colour, main texture and its offset, emission, blending) plus
// shader properties by name. Materials are shared through MaterialPtr; a renderer hands out its own
// copy ("instance") when asked for `material()`, so that editing it leaves the shared one alone.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}
    // A copy, and a material assigned another's values, get a version of their own.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static MaterialPtr Create(std::string name = "Material");
    // A new material with every value of `source` (the source is left untouched).
    static MaterialPtr Copy(const Material& source);

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // The fixed part the renderer understands.
    Color color = Color::White();
    TexturePtr mainTexture;
    Vector2 mainTextureOffset;
    Color emission = Color::Clear();
    bool transparent = false;
    bool unlit = false;
    bool doubleSided = false;

    // Properties by shader name. The main colour, texture, texture offset and emission names
    // ("_Color", "_MainColor", "_MainColor0", "_MainTex", "_MainTex0", "_MainTexOffset",
    // "_EmissionColor", "_EmissionColor0") read and write the fixed fields above; any other name is
    // kept as it is given so that scenes can store and read back what their shaders would use.
    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;  // 0 when absent
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    Color GetColor(std::string_view name) const;  // white when absent
    void SetColor(std::string_view name, const Color& value);
    Vector4 GetVector(std::string_view name) const;  // zero when absent
    void SetVector(std::string_view name, const Vector4& value);
    TexturePtr GetTexture(std::string_view name) const;  // null when absent
    void SetTexture(std::string_view name, TexturePtr texture);
    // The offset of a texture property is the vector property "<name>Offset" ("_MainTexOffset").
    Vector2 GetTextureOffset(std::string_view textureName) const;
    void SetTextureOffset(std::string_view textureName, Vector2 offset);

    // What the frame carries for a draw with this material. A material with the float "_MaskInput"
    // is drawn with the two-slot masked look (engine/render/SlotMask.h).
    MaterialParams Params() const;
    // The same written over `params`; a texture handle already there is not copied again.
    void WriteParams(MaterialParams& params) const;
    // Only what comes from the fixed fields, leaving `params.slotMask` as it is.
    void WriteFixedParams(MaterialParams& params) const {
        params.color = color;
        params.texture = mainTexture;
        params.textureOffset = mainTextureOffset;
        params.emission = emission;
        params.transparent = transparent;
        params.unlit = unlit;
        params.doubleSided = doubleSided;
    }

    // Changes with every write of a property by name (every Set... call) and every assignment of a
    // whole material. No two materials, and no two states of one, share a version, so that whoever
    // keeps what it read from the named properties (a draw's two-slot look) can tell it is still
    // true. The fixed fields above are plain values and leave the version alone.
    uint64_t version() const { return version_.value; }

    // The properties kept by name (every name but those of the fixed fields), for code that writes
    // a material back to a file.
    const std::map<std::string, float, std::less<>>& floatProperties() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colorProperties() const { return colors_; }
    const std::map<std::string, Vector4, std::less<>>& vectorProperties() const { return vectors_; }

private:
    using Less = std::less<>;
    // A number drawn afresh whenever the material is made, copied, assigned or written by name.
    struct Version {
        Version() = default;
        Version(const Version&) {}
        Version& operator=(const Version&) {
            Bump();
            return *this;
        }
        void Bump() { value = next.fetch_add(1, std::memory_order_relaxed); }
        // Materials may be made on a loading thread.
        static inline std::atomic<uint64_t> next{1};
        uint64_t value = next.fetch_add(1, std::memory_order_relaxed);
    };

    Version version_;
    std::string name_ = "Material";
    std::map<std::string, float, Less> floats_;
    std::map<std::string, Color, Less> colors_;
    std::map<std::string, Vector4, Less> vectors_;
    std::map<std::string, TexturePtr, Less> textures_;
};

}  // namespace engine
