// A row class of the combat template with no table.
#pragma once

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRArmor final : public DataRow<DRArmor> {
public:
    int MaxHP() const { return m_MaxHP; }
    int Defense() const { return m_Defense; }

private:
    friend class DataRow<DRArmor>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_MaxHP = reader.ReadInt();
        m_Defense = reader.ReadInt();
    }

    int m_MaxHP = 0;
    int m_Defense = 0;
};

}  // namespace frimble
