/*
 * Requests a pickup entity at the marker's position, handing it the marker's transform as well,
 * and then deactivates the marker.
 */
#include "game/run/road/PropFrimbleGenerator.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "framework/core/Log.h"
#include "framework/entity/EntityComponent.h"
#include "game/run/entities/PropFrimble.h"
#include "game/run/entities/PropFrimbleData.h"
#include "game/shell/GameEntry.h"
#include "game/shell/entity/EntityExtension.h"

namespace frimble {

void PropFrimbleGenerator::Generator() {
    framework::EntityComponent* entities = GameEntry::Entity.Get();
    if (!entities) {
        framework::Log::Warning("A road pickup can not be shown: there is no entity manager.");
        return;
    }
    auto data = std::make_shared<PropFrimbleData>(EntityExtension::GenerateSerialId(*entities),
                                                  PropFrimble::kEntityTypeId, &transform());
    // The position has to be set before the show request takes the data over.
    data->SetPosition(transform().position());
    EntityExtension::ShowPropFrimble(*entities, std::move(data));
    // Reached only after a request was made: without an entity manager the marker stays active.
    gameObject().SetActive(false);
}

}  // namespace frimble
