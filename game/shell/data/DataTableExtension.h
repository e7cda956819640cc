// Starting a data table load by table name, the cell separators of the text form, and parsers of
// values written as comma-separated numbers inside one cell.
//
// A table name is "<Row>" or "<Row>_<TableName>": the row class is the one registered as
// "Frimble.DR<Row>" (see RegisterDataRows), the optional second part names the table among several
// of one row class. Every row class reads its cells with the framework's text reader, which cuts at
// DataSplitSeparators and trims DataTrimSeparators from both ends of each cell.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "framework/core/ObjectRef.h"
#include "game/shell/data/Color32.h"

namespace framework {
class DataTableBase;
class DataTableComponent;
}  // namespace framework

namespace frimble::DataTableExtension {

inline constexpr std::string_view DataSplitSeparators = "\t";
inline constexpr std::string_view DataTrimSeparators = "\"";
// The registered name of a row class is this followed by the table's row name ("Frimble.DRSound").
inline constexpr std::string_view DataRowClassPrefix = "Frimble.DR";

// Creates the table and reads `dataTableAssetName` into it at the data table asset priority; the
// result arrives as the framework's load success or failure event carrying `userData`. A bad name or
// an unknown row class is logged as a warning and loads nothing (null); so does a table that exists.
framework::DataTableBase* LoadDataTable(framework::DataTableComponent& dataTableComponent,
                                        std::string_view dataTableName, const std::string& dataTableAssetName,
                                        framework::ObjectRef userData = {});

// Each splits its text at ',' and reads the leading parts (spaces around a number are allowed);
// text with too few parts, or a part that is not a number of the kind, raises
// framework::GameFrameworkException, which fails the row being read.
Color32 ParseColor32(std::string_view value);                // r, g, b, a as 0..255
engine::Color ParseColor(std::string_view value);            // r, g, b, a
engine::Quaternion ParseQuaternion(std::string_view value);  // x, y, z, w
engine::Rect ParseRect(std::string_view value);              // x, y, width, height
engine::Vector2 ParseVector2(std::string_view value);
engine::Vector3 ParseVector3(std::string_view value);
engine::Vector4 ParseVector4(std::string_view value);

}  // namespace frimble::DataTableExtension
