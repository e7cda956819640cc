// The stock of hints, persisted: every change is saved at once.
#pragma once

#include "framework/base/FrameworkComponent.h"

namespace frimble {

class StockComponent : public framework::FrameworkComponent {
public:
    StockComponent() { SetFrameMessages(0); }

    int GetHintCount() const { return hintCount; }
    void InitHintCount(int tempHintCount);
    void AddHintCount(int count);
    void SubHintCount(int count);
    void SaveHintCount();

    int hintCount = 0;
};

}  // namespace frimble
