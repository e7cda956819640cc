// The theme's scenery (entity 60001), shown once at the origin by the camera theme. It keeps the
// data of its last valid show; a show with data of another kind is logged and keeps the earlier.
#pragma once

#include <memory>

#include "game/run/entities/DecorationsData.h"
#include "game/shell/entity/Entity.h"

namespace frimble {

class Decorations : public Entity {
public:
    // Null before the first valid show.
    const DecorationsData* Data() const { return m_DecorationsData.get(); }

protected:
    void OnShow(const framework::ObjectRef& userData) override;

private:
    std::unique_ptr<DecorationsData> m_DecorationsData;
};

}  // namespace frimble
