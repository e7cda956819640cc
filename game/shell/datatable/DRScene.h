// A row of the Scene table: a scene asset and its background music id (kept, never read).
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRScene final : public DataRow<DRScene> {
public:
    const std::string& AssetName() const { return m_AssetName; }
    int BackgroundMusicId() const { return m_BackgroundMusicId; }

private:
    friend class DataRow<DRScene>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_AssetName = reader.ReadString();
        m_BackgroundMusicId = reader.ReadInt();
    }

    std::string m_AssetName;
    int m_BackgroundMusicId = 0;
};

}  // namespace frimble
