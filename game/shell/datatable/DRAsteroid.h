// A row class of the combat template with no table.
#pragma once

#include "game/shell/datatable/DataRow.h"

namespace frimble {

// Carries six numbers that the base class's parse fills through ReadColumns; it has no numbered
// group, so the base's empty GeneratePropertyArray runs afterwards.
class DRAsteroid final : public DataRow<DRAsteroid> {
public:
    int MaxHP() const { return m_MaxHP; }
    int Attack() const { return m_Attack; }
    float Speed() const { return m_Speed; }
    float AngularSpeed() const { return m_AngularSpeed; }
    int DeadEffectId() const { return m_DeadEffectId; }
    int DeadSoundId() const { return m_DeadSoundId; }

private:
    friend class DataRow<DRAsteroid>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        // Column order is the only link between a cell and its field: in the text form MaxHP is
        // the fourth cell, after marker, id and comment.
        m_MaxHP = reader.ReadInt();
        m_Attack = reader.ReadInt();
        m_Speed = reader.ReadFloat();
        m_AngularSpeed = reader.ReadFloat();
        m_DeadEffectId = reader.ReadInt();
        m_DeadSoundId = reader.ReadInt();
    }

    int m_MaxHP = 0;
    int m_Attack = 0;
    float m_Speed = 0;
    float m_AngularSpeed = 0;
    int m_DeadEffectId = 0;
    int m_DeadSoundId = 0;
};

}  // namespace frimble
