// A row of the CreamColor table: the three material numbers (1-based) of a cream flavour; a cream
// layer takes Color1, a cream dispenser shows all three.
#pragma once

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRCreamColor final : public DataRow<DRCreamColor> {
public:
    int Color1() const { return m_Color1; }
    int Color2() const { return m_Color2; }
    int Color3() const { return m_Color3; }

    // The Color group, keyed 1 to 3.
    int ColorCount() const { return m_Color.Count(); }
    int GetColor(int id) const { return m_Color.Get(id, "GetColor"); }
    int GetColorAt(int index) const { return m_Color.GetAt(index, "GetColorAt"); }

private:
    friend class DataRow<DRCreamColor>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_Color1 = reader.ReadInt();
        m_Color2 = reader.ReadInt();
        m_Color3 = reader.ReadInt();
    }
    void GeneratePropertyArray() { m_Color.Assign({{{1, m_Color1}, {2, m_Color2}, {3, m_Color3}}}); }

    int m_Color1 = 0;
    int m_Color2 = 0;
    int m_Color3 = 0;
    NumberedGroup<int, 3> m_Color;
};

}  // namespace frimble
