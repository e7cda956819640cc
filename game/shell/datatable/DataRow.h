// The common shape of the game's row classes. A row reads its id and then its columns in order,
// with the same code for both forms: `ReadColumns(reader)` takes a DataRowTextReader (after the
// marker, id and comment cells) or a DataRowBinaryReader (after the id). The numbered column groups
// are rebuilt by `GeneratePropertyArray()` at the end of both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/GameFrameworkException.h"
#include "framework/core/Log.h"
#include "framework/data/DataRowBase.h"
#include "framework/data/DataRowReaders.h"

namespace frimble {

template <class Self>
class DataRow : public framework::DataRowBase {
public:
    int Id() const override { return m_Id; }

    bool ParseDataRow(const std::string& dataRowString) override {
        framework::DataRowTextReader reader(dataRowString);
        reader.Skip();  // the marker column
        m_Id = reader.ReadInt();
        reader.Skip();  // the comment column
        Read(reader);
        return true;
    }

    bool ParseDataRow(const uint8_t* dataRowBytes, size_t length) override {
        framework::DataRowBinaryReader reader(dataRowBytes, length);
        m_Id = reader.ReadInt();
        Read(reader);
        return true;
    }

protected:
    // Rows without a numbered group have nothing to build.
    void GeneratePropertyArray() {}

private:
    template <class Reader>
    void Read(Reader& reader) {
        Self& self = static_cast<Self&>(*this);
        self.ReadColumns(reader);
        self.GeneratePropertyArray();
    }

    int m_Id = 0;
};

// Consecutive columns that share a stem and differ by a trailing number ("Color1".."Color3"), as
// (number, value) pairs in column order. Lookups that miss raise framework::GameFrameworkException
// naming the accessor and the argument.
template <class V, size_t N>
class NumberedGroup {
public:
    void Assign(std::array<std::pair<int, V>, N> pairs) { pairs_ = std::move(pairs); }

    int Count() const { return static_cast<int>(N); }
    const V& Get(int id, const char* accessor) const {
        for (const auto& [key, value] : pairs_)
            if (key == id)
                return value;
        throw framework::GameFrameworkException(
            framework::Log::Format("{0} with invalid id '{1}'.", accessor, id));
    }
    const V& GetAt(int index, const char* accessor) const {
        if (index < 0 || index >= Count())
            throw framework::GameFrameworkException(
                framework::Log::Format("{0} with invalid index '{1}'.", accessor, index));
        return pairs_[static_cast<size_t>(index)].second;
    }

private:
    std::array<std::pair<int, V>, N> pairs_{};
};

}  // namespace frimble
