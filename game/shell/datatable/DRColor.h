// A row of the Color table: a colour as HTML text (nothing reads it).
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

class DRColor final : public DataRow<DRColor> {
public:
    const std::string& Color() const { return m_Color; }

private:
    friend class DataRow<DRColor>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_Color = reader.ReadString();
    }

    std::string m_Color;
};

}  // namespace frimble
