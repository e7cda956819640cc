// The character's movement: forward at a fixed speed, sideways by this frame's touch movement,
// held inside a lane of ±3.5 units; both scaled by the character's move parameter. It also keeps
// the heading the joystick asks for.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace frimble {

class Player;
class PlayerData;

class PlayerMove {
public:
    static constexpr float kLaneBorder = 3.5f;
    static constexpr float kTouchFactor = 1.2f;

    void Init(Player& player, PlayerData& data);
    void OnUpdate() { Move(); }
    // Writes the body's velocity: x from the touch, y kept, z forward; at a lane border the
    // character is put back on the border and may only move back inwards.
    void Move();
    const engine::Quaternion& GetTargetQua() const { return targetQua; }
    // The joystick's heading in world space, unless the joystick is in its dead zone.
    void RefreshTargetQua();
    // Does nothing by design: the character keeps its heading; nothing in the game calls it.
    void Rotate() {}

    float forwardSpeed = 18.0f;

private:
    engine::WeakRef<Player> player;
    PlayerData* playerData = nullptr;
    engine::Quaternion targetQua = engine::Quaternion::Identity();
};

}  // namespace frimble
