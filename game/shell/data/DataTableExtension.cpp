/*
 * Starts table loads by name and turns comma-separated cell text into engine values. A load checks
 * the name and the row class first, then creates the table and asks the component to fill it,
 * giving null if a step before the read fails. The parsers share one path: the text is split, its
 * parts are converted, and the value is built from them in order, with an exception on bad input.
 */
#include "game/shell/data/DataTableExtension.h"

#include <array>
#include <tuple>
#include <vector>

#include "framework/core/GameFrameworkException.h"
#include "framework/core/Log.h"
#include "framework/core/Text.h"
#include "framework/data/DataRowRegistry.h"
#include "framework/data/DataTableComponent.h"
#include "game/shell/Constant.h"

namespace frimble::DataTableExtension {

namespace Text = framework::Utility::Text;
using framework::Log::Warning;

framework::DataTableBase* LoadDataTable(framework::DataTableComponent& dataTableComponent,
                                        std::string_view dataTableName, const std::string& dataTableAssetName,
                                        framework::ObjectRef userData) {
    if (dataTableName.empty()) {
        Warning("Data table name is invalid.");
        return nullptr;
    }
    std::vector<std::string_view> parts;
    Text::Split(dataTableName, '_', parts);
    // "Sound" gives one part and "Sound_Main" two; "Sound_Main_2" gives three and is refused, so
    // neither the row name nor the table name can contain an underscore.
    if (parts.size() > 2) {
        Warning("Data table name is invalid.");
        return nullptr;
    }
    std::string rowClassName = std::string(DataRowClassPrefix) + std::string(parts[0]);
    // Looked up before creation, so a misspelt row name is reported here and leaves no table
    // behind.
    if (!framework::DataRowRegistry::Find(rowClassName)) {
        Warning("Can not get data row type with class name '{0}'.", rowClassName);
        return nullptr;
    }
    std::string tableName = parts.size() > 1 ? std::string(parts[1]) : std::string();
    framework::DataTableBase* table = dataTableComponent.CreateDataTable(rowClassName, std::move(tableName));
    if (!table)
        return nullptr;  // the store has said why
    // The table is returned whatever becomes of this read, so a non-null result does not mean its
    // rows are there; wait for the load event.
    dataTableComponent.ReadData(table, dataTableAssetName, Constant::AssetPriority::DataTableAsset,
                                std::move(userData));
    return table;
}

namespace {

template <size_t N>
std::array<std::string_view, N> SplitParts(std::string_view value, const char* kind) {
    std::vector<std::string_view> parts;
    Text::Split(value, ',', parts);
    // Only a shortage is an error. Surplus parts are dropped, so "1,2,3,4" read as a Vector3 gives
    // 1, 2, 3.
    if (parts.size() < N)
        throw framework::GameFrameworkException(framework::Log::Format(
            "'{0}' is not {1}: it needs {2} comma-separated numbers.", value, kind, N));
    // These are views into the caller's text, not copies, so they must not outlive it.
    std::array<std::string_view, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = parts[i];
    return out;
}

template <size_t N>
std::array<float, N> Floats(std::string_view value, const char* kind) {
    std::array<std::string_view, N> parts = SplitParts<N>(value, kind);
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i)
        if (!Text::TryParseFloat(parts[i], out[i]))
            throw framework::GameFrameworkException(
                framework::Log::Format("'{0}' is not {1}: '{2}' is not a number.", value, kind, parts[i]));
    return out;
}

// The value made of the text's first N numbers, in order.
template <class T, size_t N>
T FromFloats(std::string_view value, const char* kind) {
    // Spreads the array into T's braces, so T must accept N floats in the same order as the text
    // lists them.
    return std::apply([](auto... v) { return T{v...}; }, Floats<N>(value, kind));
}

}  // namespace

Color32 ParseColor32(std::string_view value) {
    std::array<std::string_view, 4> parts = SplitParts<4>(value, "a Color32");
    std::array<uint8_t, 4> bytes{};
    for (size_t i = 0; i < 4; ++i) {
        int32_t number = 0;
        // The range is checked on the wide integer because the cast below would wrap: 256 would
        // become 0 and -1 would become 255.
        if (!Text::TryParseInt(parts[i], number) || number < 0 || number > 255)
            throw framework::GameFrameworkException(framework::Log::Format(
                "'{0}' is not a Color32: '{1}' is not a byte (0 to 255).", value, parts[i]));
        bytes[i] = static_cast<uint8_t>(number);
    }
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

engine::Color ParseColor(std::string_view value) {
    return FromFloats<engine::Color, 4>(value, "a Color");
}

engine::Quaternion ParseQuaternion(std::string_view value) {
    return FromFloats<engine::Quaternion, 4>(value, "a Quaternion");
}

engine::Rect ParseRect(std::string_view value) {
    return FromFloats<engine::Rect, 4>(value, "a Rect");
}

engine::Vector2 ParseVector2(std::string_view value) {
    return FromFloats<engine::Vector2, 2>(value, "a Vector2");
}

engine::Vector3 ParseVector3(std::string_view value) {
    return FromFloats<engine::Vector3, 3>(value, "a Vector3");
}

engine::Vector4 ParseVector4(std::string_view value) {
    return FromFloats<engine::Vector4, 4>(value, "a Vector4");
}

}  // namespace frimble::DataTableExtension
