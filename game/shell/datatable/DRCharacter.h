// A row of the Character table (nothing reads it).
#pragma once

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRCharacter final : public DataRow<DRCharacter> {
public:
    int Value() const { return m_Value; }

private:
    friend class DataRow<DRCharacter>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_Value = reader.ReadInt();
    }

    int m_Value = 0;
};

}  // namespace frimble
