/*
 * Turns touch movement and the move parameter into a velocity for the character's body. Init must
 * come first, since Move returns without a character, data or body.
 */
#include "game/run/character/PlayerMove.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/run/InputComponent.h"
#include "game/run/JoystickComponent.h"
#include "game/run/character/Player.h"
#include "game/run/character/PlayerData.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void PlayerMove::Init(Player& owner, PlayerData& data) {
    player = &owner;
    playerData = &data;
}

void PlayerMove::Move() {
    Player* owner = player.Get();
    if (!owner || !playerData)
        return;
    engine::Rigidbody* body = playerData->ControlRigidbody();
    if (!body)
        return;
    const InputComponent* input = GameEntry::Input.Get();
    const float moveParam = playerData->MoveParam();
    // An offset of 10 with parameter 1 gives 10 * 1.2 = 12; parameter 0 stops sideways and forward
    // movement alike.
    float x = (input ? input->TouchOffset().x : 0.0f) * kTouchFactor * moveParam;
    engine::Transform& transform = owner->CachedTransform();
    engine::Vector3 position = transform.position();
    // At x = -3.7 the character is put back at -3.5; a speed of -2 becomes 0, while +2 is kept.
    if (position.x < -kLaneBorder) {
        transform.set_position({-kLaneBorder, position.y, position.z});
        if (x < 0)
            x = 0;
    } else if (position.x > kLaneBorder) {
        transform.set_position({kLaneBorder, position.y, position.z});
        if (x > 0)
            x = 0;
    }
    body->set_velocity({x, body->velocity().y, forwardSpeed * moveParam});
}

void PlayerMove::RefreshTargetQua() {
    const JoystickComponent* joystick = GameEntry::Joystick.Get();
    // In the dead zone the last heading stays.
    if (!joystick || joystick->IsInDeadZones())
        return;
    targetQua = joystick->GetPlayerLookOfWorld();
}

}  // namespace frimble
