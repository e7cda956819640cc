// A row of the Road table: a road segment's length along z; its id is also its entity type id.
#pragma once

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRRoad final : public DataRow<DRRoad> {
public:
    float Length() const { return m_Length; }

private:
    friend class DataRow<DRRoad>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_Length = reader.ReadFloat();
    }

    float m_Length = 0;
};

}  // namespace frimble
