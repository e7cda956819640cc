// A row of the UISound table: an interface sound and how it plays.
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRUISound final : public DataRow<DRUISound> {
public:
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    float Volume() const { return m_Volume; }

private:
    friend class DataRow<DRUISound>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_AssetName = reader.ReadString();
        m_Priority = reader.ReadInt();
        m_Volume = reader.ReadFloat();
    }

    std::string m_AssetName;
    int m_Priority = 0;
    float m_Volume = 0;
};

}  // namespace frimble
