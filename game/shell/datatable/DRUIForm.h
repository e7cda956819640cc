// A row of the UIForm table: a form asset, its form group and how it opens.
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRUIForm final : public DataRow<DRUIForm> {
public:
    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool AllowMultiInstance() const { return m_AllowMultiInstance; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    friend class DataRow<DRUIForm>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_AssetName = reader.ReadString();
        m_UIGroupName = reader.ReadString();
        m_AllowMultiInstance = reader.ReadBool();
        m_PauseCoveredUIForm = reader.ReadBool();
    }

    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_AllowMultiInstance = false;
    bool m_PauseCoveredUIForm = false;
};

}  // namespace frimble
