// Owns the cream colour table reader and answers how many parts a chain starts with.
#pragma once

#include <vector>

#include "framework/base/FrameworkComponent.h"
#include "game/run/chain/CreamColor.h"

namespace frimble {

class FrimbleComponent : public framework::FrameworkComponent {
public:
    FrimbleComponent() { SetFrameMessages(0); }

    void Init() { creamColor.Init(); }
    int GetAllCreamCount() const { return creamColor.GetAllCount(); }
    const std::vector<int>& GetCreamColor(int id) { return creamColor.GetColor(id); }
    int GetAllPartCount() const { return 1; }

private:
    CreamColor creamColor;
};

}  // namespace frimble
