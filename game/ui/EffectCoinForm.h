// Flies a group of coin or hint icons from one point to another (a counter): each icon jumps a
// little, waits and flies in its own time; the form releases its data and fades out 2 s after
// opening. It takes only an EffectCoinFormData as its open argument.
#pragma once

#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Transform;
}

namespace frimble {

class EffectCoinFormData;

class EffectCoinForm final : public BaseForm {
public:
    // One parent per icon kind (index type - 1); its children are the icons.
    std::vector<engine::WeakRef<engine::Transform>> coinParentGroup;

    EffectCoinFormData* Data() const { return data; }

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
    void OnClose(bool isShutdown, const framework::ObjectRef& userData) override;

private:
    static engine::Task<void> ReleaseLater(engine::WeakRef<EffectCoinForm> self, EffectCoinFormData* data,
                                           engine::CancellationToken token);
    static engine::Task<void> Fly(engine::WeakRef<engine::Transform> icon, engine::Vector3 start,
                                  engine::Vector3 end, engine::CancellationToken token);

    EffectCoinFormData* data = nullptr;
    engine::CancellationTokenSource cts;
};

}  // namespace frimble
