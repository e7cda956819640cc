// The ten columns that the cone skin and top skin tables share: price, road and preview entities,
// shop and progress pictures, and the place in the shop.
#pragma once

#include <string>

#include "game/shell/datatable/DataRow.h"

namespace frimble {

template <class Self>
class SkinFrimbleRow : public DataRow<Self> {
public:
    int Value() const { return m_Value; }        // price in coins
    int EntityId() const { return m_EntityId; }  // entity type of the model on the road
    const std::string& SkinSpriteName1() const { return m_SkinSpriteName1; }
    const std::string& SkinSpriteName2() const { return m_SkinSpriteName2; }
    const std::string& SliderSpriteName1() const { return m_SliderSpriteName1; }
    const std::string& SliderSpriteName2() const { return m_SliderSpriteName2; }
    int ShowEntityId() const { return m_ShowEntityId; }  // entity type of the preview
    int StoreId() const { return m_StoreId; }            // place in the shop, from 1

    // The SkinSpriteName and SliderSpriteName groups, keyed 1 and 2.
    int SkinSpriteNameCount() const { return m_SkinSpriteName.Count(); }
    const std::string& GetSkinSpriteName(int id) const {
        return m_SkinSpriteName.Get(id, "GetSkinSpriteName");
    }
    const std::string& GetSkinSpriteNameAt(int index) const {
        return m_SkinSpriteName.GetAt(index, "GetSkinSpriteNameAt");
    }
    int SliderSpriteNameCount() const { return m_SliderSpriteName.Count(); }
    const std::string& GetSliderSpriteName(int id) const {
        return m_SliderSpriteName.Get(id, "GetSliderSpriteName");
    }
    const std::string& GetSliderSpriteNameAt(int index) const {
        return m_SliderSpriteName.GetAt(index, "GetSliderSpriteNameAt");
    }

private:
    friend class DataRow<Self>;
    template <class Reader>
    void ReadColumns(Reader& reader) {
        m_Value = reader.ReadInt();
        m_EntityId = reader.ReadInt();
        m_SkinSpriteName1 = reader.ReadString();
        m_SkinSpriteName2 = reader.ReadString();
        m_SliderSpriteName1 = reader.ReadString();
        m_SliderSpriteName2 = reader.ReadString();
        m_ShowEntityId = reader.ReadInt();
        m_StoreId = reader.ReadInt();
    }
    void GeneratePropertyArray() {
        m_SkinSpriteName.Assign({{{1, m_SkinSpriteName1}, {2, m_SkinSpriteName2}}});
        m_SliderSpriteName.Assign({{{1, m_SliderSpriteName1}, {2, m_SliderSpriteName2}}});
    }

    int m_Value = 0;
    int m_EntityId = 0;
    std::string m_SkinSpriteName1;
    std::string m_SkinSpriteName2;
    std::string m_SliderSpriteName1;
    std::string m_SliderSpriteName2;
    int m_ShowEntityId = 0;
    int m_StoreId = 0;
    NumberedGroup<std::string, 2> m_SkinSpriteName;
    NumberedGroup<std::string, 2> m_SliderSpriteName;
};

}  // namespace frimble
