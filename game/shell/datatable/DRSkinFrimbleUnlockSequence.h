// A row of the SkinFrimbleUnlockSequence table: the next skin that progress unlocks (Type 1 a
// cone skin, 2 a top skin).
#pragma once

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRSkinFrimbleUnlockSequence final : public DataRow<DRSkinFrimbleUnlockSequence> {
public:
    int Type() const { return m_Type; }
    int SkinId() const { return m_SkinId; }

private:
    friend class DataRow<DRSkinFrimbleUnlockSequence>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_Type = reader.ReadInt();
        m_SkinId = reader.ReadInt();
    }

    int m_Type = 0;
    int m_SkinId = 0;
};

}  // namespace frimble
