/*
 * Moves a board to its followed transform on each update, or hides it when there is nothing active
 * to follow. The name board takes over that behaviour through BulletinBoard::OnShow, then casts
 * the same user data again to fill in its text.
 */
#include "game/run/attached/BulletinBoard.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/WorldText.h"
#include "framework/core/Log.h"

namespace frimble {

void BulletinBoard::OnShow(const framework::ObjectRef& userData) {
    Entity::OnShow(userData);
    m_BulletinBoardData = userData.As<BulletinBoardData>();
}

void BulletinBoard::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    const BulletinBoardData* data = m_BulletinBoardData.Get();
    // Data of another type left the reference null in OnShow; the board then stays where it is.
    if (!data)
        return;
    // A followed object that is gone counts as switched off.
    const engine::Transform* follow = data->FollowObject();
    if (!follow || !follow->gameObject().activeSelf()) {
        HideSelf();
        return;
    }
    // The offset is added as it is, so it does not turn with the followed object.
    CachedTransform().set_position(follow->position() + data->FollowOffset());
}

void NameBulletinBoard::OnShow(const framework::ObjectRef& userData) {
    BulletinBoard::OnShow(userData);
    m_NameBulletinBoardData = userData.As<NameBulletinBoardData>();
    NameBulletinBoardData* data = m_NameBulletinBoardData.Get();
    if (!data) {
        framework::Log::Error("错误");
        return;
    }
    auto* text = gameObject().GetComponentInChildren<engine::WorldText>(true);
    // Stored even when null, so Text() cannot return a text from an earlier show.
    data->SetText(text);
    if (!text)
        return;
    text->color = engine::Color::Black();
    text->text = data->NameStr();
}

}  // namespace frimble
