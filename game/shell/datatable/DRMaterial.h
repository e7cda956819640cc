// A row of the Material table: a material asset (nothing reads it).
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRMaterial final : public DataRow<DRMaterial> {
public:
    const std::string& AssetName() const { return m_AssetName; }

private:
    friend class DataRow<DRMaterial>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_AssetName = reader.ReadString();
    }

    std::string m_AssetName;
};

}  // namespace frimble
