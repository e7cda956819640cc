// A row class of the combat template with no table.
#pragma once

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRThruster final : public DataRow<DRThruster> {
public:
    float Speed() const { return m_Speed; }

private:
    friend class DataRow<DRThruster>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_Speed = reader.ReadFloat();
    }

    float m_Speed = 0;
};

}  // namespace frimble
