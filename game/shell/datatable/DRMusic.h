// A row of the Music table: a music asset.
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRMusic final : public DataRow<DRMusic> {
public:
    const std::string& AssetName() const { return m_AssetName; }

private:
    friend class DataRow<DRMusic>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_AssetName = reader.ReadString();
    }

    std::string m_AssetName;
};

}  // namespace frimble
