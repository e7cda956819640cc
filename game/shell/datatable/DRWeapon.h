// A row of the Weapon table of the combat template (nothing reads it).
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

// Stores eight weapon columns of mixed types, filled in one pass by the base class's parse and
// read back through plain getters. With no numbered group, nothing is derived after the read.
class DRWeapon final : public DataRow<DRWeapon> {
public:
    float RepelStrength() const { return m_RepelStrength; }
    float AttackInterval() const { return m_AttackInterval; }
    int DamageRangeIndex() const { return m_DamageRangeIndex; }
    bool IsMultiple() const { return m_IsMultiple; }
    const std::string& AccessoryPointName() const { return m_AccessoryPointName; }
    int TrickCount() const { return m_TrickCount; }
    int AttackSoundIndex() const { return m_AttackSoundIndex; }
    int AttackEffectIndex() const { return m_AttackEffectIndex; }

private:
    friend class DataRow<DRWeapon>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        // Each call takes the next cell, so a column added or moved in the table needs the same
        // change at the same place here.
        m_RepelStrength = reader.ReadFloat();
        m_AttackInterval = reader.ReadFloat();
        m_DamageRangeIndex = reader.ReadInt();
        m_IsMultiple = reader.ReadBool();
        // Fifth column, so the eighth cell of a text row once marker, id and comment are counted.
        m_AccessoryPointName = reader.ReadString();
        m_TrickCount = reader.ReadInt();
        m_AttackSoundIndex = reader.ReadInt();
        m_AttackEffectIndex = reader.ReadInt();
    }

    float m_RepelStrength = 0;
    float m_AttackInterval = 0;
    int m_DamageRangeIndex = 0;
    bool m_IsMultiple = false;
    std::string m_AccessoryPointName;
    int m_TrickCount = 0;
    int m_AttackSoundIndex = 0;
    int m_AttackEffectIndex = 0;
};

}  // namespace frimble
