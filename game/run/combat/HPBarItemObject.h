// How the health bar pool holds one bar: the bar as the target; releasing it destroys the bar's
// object when it is still there.
#pragma once

#include "framework/objectpool/ObjectBase.h"

namespace frimble {

class HPBarItem;

class HPBarItemObject final : public framework::ObjectBase {
public:
    static HPBarItemObject* Create(HPBarItem& target);

    void Release(bool isShutdown) override;
};

}  // namespace frimble
