// What a coin popup is shown with: the effect's data and the text it shows ("$12").
#pragma once

#include <string>

#include "game/run/entities/EffectData.h"

namespace frimble {

class RewardCoinEffectData : public EffectData {
public:
    RewardCoinEffectData(int entityId, int typeId, float keepTime = -1.0f, std::string text = {})
        : EffectData(entityId, typeId, keepTime), m_Text(std::move(text)) {}

    const std::string& Text() const { return m_Text; }
    void SetText(std::string value) { m_Text = std::move(value); }

private:
    std::string m_Text;
};

}  // namespace frimble
