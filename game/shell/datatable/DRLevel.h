// A row of the Level table: the level scene and the level's road ids joined by "_" (kept as
// text; splitting it is the reader's job).
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRLevel final : public DataRow<DRLevel> {
public:
    const std::string& LevelSceneName() const { return m_LevelSceneName; }
    const std::string& LevelEntityId() const { return m_LevelEntityId; }

private:
    friend class DataRow<DRLevel>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_LevelSceneName = reader.ReadString();
        m_LevelEntityId = reader.ReadString();
    }

    std::string m_LevelSceneName;
    std::string m_LevelEntityId;
};

}  // namespace frimble
