/*
 * Looks properties up by name: a few fixed names are aliases for the public fields, and any other
 * name goes to a map for its value type. Setters draw a new version before they write. Params
 * gathers the fields, and the two-slot look read from the material, into what a draw carries.
 */
#include "engine/render/Material.h"

#include <string>

namespace engine {

namespace {

// Four names share one field, so a colour set as "_Color" reads back as "_BaseColor".
bool IsMainColor(std::string_view n) {
    return n == "_Color" || n == "_MainColor" || n == "_MainColor0" || n == "_BaseColor";
}
bool IsMainTexture(std::string_view n) {
    return n == "_MainTex" || n == "_MainTex0" || n == "_BaseMap";
}
bool IsMainOffset(std::string_view n) {
    return n == "_MainTexOffset" || n == "_MainTex0Offset";
}
bool IsEmission(std::string_view n) {
    return n == "_EmissionColor" || n == "_EmissionColor0";
}

// The maps compare with std::less<>, so find takes the view as it is and a std::string is built
// only for a new name.
template <class Map, class T>
void Put(Map& map, std::string_view name, T value) {
    auto it = map.find(name);
    if (it != map.end())
        it->second = std::move(value);
    else
        map.emplace(std::string(name), std::move(value));
}

template <class Map, class T>
T Find(const Map& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it != map.end() ? it->second : fallback;
}

}  // namespace

MaterialPtr Material::Create(std::string name) {
    return std::make_shared<Material>(std::move(name));
}

MaterialPtr Material::Copy(const Material& source) {
    return std::make_shared<Material>(source);
}

// Fixed names count as present even when never set, because their fields hold a value from the
// start.
bool Material::HasProperty(std::string_view n) const {
    return IsMainColor(n) || IsMainTexture(n) || IsMainOffset(n) || IsEmission(n) || floats_.count(n) ||
           colors_.count(n) || vectors_.count(n) || textures_.count(n);
}

float Material::GetFloat(std::string_view n) const {
    return Find(floats_, n, 0.0f);
}

void Material::SetFloat(std::string_view n, float value) {
    version_.Bump();
    Put(floats_, n, value);
}

Color Material::GetColor(std::string_view n) const {
    if (IsMainColor(n))
        return color;
    if (IsEmission(n))
        return emission;
    return Find(colors_, n, Color::White());
}

// A fixed name never enters colors_, so colorProperties() does not list the main colour or
// emission a second time.
void Material::SetColor(std::string_view n, const Color& value) {
    version_.Bump();
    if (IsMainColor(n))
        color = value;
    else if (IsEmission(n))
        emission = value;
    else
        Put(colors_, n, value);
}

// Colours and vectors are kept in separate maps: only the fixed colours can be read through both
// GetColor and GetVector.
Vector4 Material::GetVector(std::string_view n) const {
    if (IsMainOffset(n))
        return {mainTextureOffset.x, mainTextureOffset.y, 0, 0};
    if (IsMainColor(n) || IsEmission(n)) {
        Color c = GetColor(n);
        return {c.r, c.g, c.b, c.a};
    }
    return Find(vectors_, n, Vector4{});
}

void Material::SetVector(std::string_view n, const Vector4& value) {
    version_.Bump();
    if (IsMainOffset(n))
        mainTextureOffset = {value.x, value.y};
    else if (IsMainColor(n) || IsEmission(n))
        SetColor(n, Color{value.x, value.y, value.z, value.w});
    else
        Put(vectors_, n, value);
}

TexturePtr Material::GetTexture(std::string_view n) const {
    if (IsMainTexture(n))
        return mainTexture;
    return Find(textures_, n, TexturePtr{});
}

void Material::SetTexture(std::string_view n, TexturePtr texture) {
    version_.Bump();
    if (IsMainTexture(n))
        mainTexture = std::move(texture);
    else
        Put(textures_, n, std::move(texture));
}

// "_MainTex" becomes "_MainTexOffset", which GetVector answers from mainTextureOffset.
Vector2 Material::GetTextureOffset(std::string_view textureName) const {
    Vector4 v = GetVector(std::string(textureName) + "Offset");
    return {v.x, v.y};
}

void Material::SetTextureOffset(std::string_view textureName, Vector2 offset) {
    SetVector(std::string(textureName) + "Offset", Vector4{offset.x, offset.y, 0, 0});
}

MaterialParams Material::Params() const {
    MaterialParams p;
    WriteParams(p);
    return p;
}

void Material::WriteParams(MaterialParams& p) const {
    WriteFixedParams(p);
    p.slotMask = ReadSlotMask(*this);
}

}  // namespace engine
