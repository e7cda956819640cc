// A row of the Entity table: the asset of an entity type.
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DREntity final : public DataRow<DREntity> {
public:
    const std::string& AssetName() const { return m_AssetName; }

private:
    friend class DataRow<DREntity>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_AssetName = reader.ReadString();
    }

    std::string m_AssetName;
};

}  // namespace frimble
