// A row of the Sound table: an effect sound and how it plays (MaxDistance is not used).
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

// Holds a sound's asset name and playback settings; either ParseDataRow of the base fills them
// through ReadColumns, and the getters return them unchanged.
class DRSound final : public DataRow<DRSound> {
public:
    const std::string& AssetName() const { return m_AssetName; }
    int Priority() const { return m_Priority; }
    bool Loop() const { return m_Loop; }
    float Volume() const { return m_Volume; }
    float SpatialBlend() const { return m_SpatialBlend; }
    float MaxDistance() const { return m_MaxDistance; }

private:
    friend class DataRow<DRSound>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_AssetName = reader.ReadString();
        m_Priority = reader.ReadInt();
        // Loop stands between Priority and Volume here, whereas DRUISound reads Volume straight
        // after Priority, so the two column layouts are not interchangeable.
        m_Loop = reader.ReadBool();
        m_Volume = reader.ReadFloat();
        m_SpatialBlend = reader.ReadFloat();
        m_MaxDistance = reader.ReadFloat();
    }

    std::string m_AssetName;
    int m_Priority = 0;
    bool m_Loop = false;
    float m_Volume = 0;
    float m_SpatialBlend = 0;
    float m_MaxDistance = 0;
};

}  // namespace frimble
