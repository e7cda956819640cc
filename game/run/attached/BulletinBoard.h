// A board that follows an object at an offset and hides itself for good as soon as that object
// is switched off; the name board also writes a name, in black, into its world text.
#pragma once

#include "engine/core/Object.h"
#include "game/run/attached/BoardData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class BulletinBoard : public Entity {
protected:
    void OnShow(const framework::ObjectRef& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    engine::WeakRef<BulletinBoardData> m_BulletinBoardData;
};

class NameBulletinBoard final : public BulletinBoard {
protected:
    // Other data: "错误".
    void OnShow(const framework::ObjectRef& userData) override;

private:
    engine::WeakRef<NameBulletinBoardData> m_NameBulletinBoardData;
};

}  // namespace frimble
