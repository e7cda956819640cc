// A row class of the combat template with no table: a craft's thruster, weapons, armours and death.
// Its numbered groups are keyed from 0.
#pragma once

#include "game/shell/datatable/DataRow.h"

namespace frimble {

// Holds one craft row, filled by the base class: ParseDataRow reads the id, then calls ReadColumns
// and last GeneratePropertyArray on this class. Weapon and armour ids are kept twice, as plain
// fields and inside numbered groups built from those fields. The groups are copies, so they match
// the fields only after that last step.
class DRAircraft final : public DataRow<DRAircraft> {
public:
    int ThrusterId() const { return m_ThrusterId; }
    int WeaponId0() const { return m_WeaponId0; }
    int WeaponId1() const { return m_WeaponId1; }
    int WeaponId2() const { return m_WeaponId2; }
    int ArmorId0() const { return m_ArmorId0; }
    int ArmorId1() const { return m_ArmorId1; }
    int ArmorId2() const { return m_ArmorId2; }
    int DeadEffectId() const { return m_DeadEffectId; }
    int DeadSoundId() const { return m_DeadSoundId; }

    int WeaponIdCount() const { return m_WeaponId.Count(); }
    // Searches by key, not position, and throws for a key outside 0 to 2. As keys start at 0 here,
    // GetWeaponId(2) and GetWeaponIdAt(2) both give m_WeaponId2.
    int GetWeaponId(int id) const { return m_WeaponId.Get(id, "GetWeaponId"); }
    int GetWeaponIdAt(int index) const { return m_WeaponId.GetAt(index, "GetWeaponIdAt"); }
    int ArmorIdCount() const { return m_ArmorId.Count(); }
    int GetArmorId(int id) const { return m_ArmorId.Get(id, "GetArmorId"); }
    int GetArmorIdAt(int index) const { return m_ArmorId.GetAt(index, "GetArmorIdAt"); }

private:
    friend class DataRow<DRAircraft>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_ThrusterId = reader.ReadInt();
        m_WeaponId0 = reader.ReadInt();
        m_WeaponId1 = reader.ReadInt();
        m_WeaponId2 = reader.ReadInt();
        m_ArmorId0 = reader.ReadInt();
        m_ArmorId1 = reader.ReadInt();
        m_ArmorId2 = reader.ReadInt();
        m_DeadEffectId = reader.ReadInt();
        m_DeadSoundId = reader.ReadInt();
    }
    void GeneratePropertyArray() {
        m_WeaponId.Assign({{{0, m_WeaponId0}, {1, m_WeaponId1}, {2, m_WeaponId2}}});
        m_ArmorId.Assign({{{0, m_ArmorId0}, {1, m_ArmorId1}, {2, m_ArmorId2}}});
    }

    int m_ThrusterId = 0;
    int m_WeaponId0 = 0;
    int m_WeaponId1 = 0;
    int m_WeaponId2 = 0;
    int m_ArmorId0 = 0;
    int m_ArmorId1 = 0;
    int m_ArmorId2 = 0;
    int m_DeadEffectId = 0;
    int m_DeadSoundId = 0;
    // Until Assign runs, all three pairs are (0, 0), so key 0 finds 0 and key 1 throws.
    NumberedGroup<int, 3> m_WeaponId;
    NumberedGroup<int, 3> m_ArmorId;
};

}  // namespace frimble
