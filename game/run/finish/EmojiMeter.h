// How the finish eater reaches its meter form (form 62, the emoji slider), which comes with the
// game's forms. The forms install the form opener here with SetOpener; until they do, a request is
// only kept, and every request (opened or not) can be read back. The opened form's logic is handed
// back through the form manager's open-success event with the eater as user data; the eater talks
// to it as an IEmojiSlider.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/ObjectRef.h"

namespace frimble {

// What the meter form does for the eater: shows `value` (the score over 100; above 1 is a full meter).
class IEmojiSlider {
public:
    virtual ~IEmojiSlider() = default;
    virtual void SetValue(float value) = 0;
};

namespace EmojiMeter {

inline constexpr int kEmojiSliderFormId = 62;

using Opener = std::function<void(int uiFormId, const framework::ObjectRef& userData)>;

// The forms' opener; an empty one leaves requests kept only.
void SetOpener(Opener opener);
// Asks for form 62 with `userData`.
void Open(const framework::ObjectRef& userData);
// Every request since the last ClearRequests, in order.
const std::vector<framework::ObjectRef>& Requests();
void ClearRequests();

}  // namespace EmojiMeter
}  // namespace frimble
