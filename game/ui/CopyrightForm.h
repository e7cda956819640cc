// The rights notice: a title line, the game's name and version as the application reports them,
// the rights holder (a value of the form's asset) and the clause, one a line.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ui/BaseForm.h"

namespace engine {
class Text;
}

namespace frimble {

class CopyrightForm final : public BaseForm {
public:
    engine::WeakRef<engine::Text> context;
    // Set in the asset: this build's rights holder.
    std::string rightsHolder;

    // The notice, line by line.
    static std::string NoticeText(const std::string& rightsHolder);

    void OnCloseButtonClick() { Close(); }
    bool OnButtonClick(std::string_view handler) override;

protected:
    void OnOpen(const framework::ObjectRef& userData) override;
};

}  // namespace frimble
