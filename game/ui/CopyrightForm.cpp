/*
 * Composes the rights notice as one string when the form opens and puts it into a single text
 * element; the form's one handler closes it.
 */
#include "game/ui/CopyrightForm.h"

#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/GameEntry.h"

namespace frimble {

// Five parts joined by line breaks. Without the localization component the title and the clause
// are empty, but their breaks remain, so the other lines keep their places.
std::string CopyrightForm::NoticeText(const std::string& holder) {
    const framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    auto localized = [&](const char* key) {
        return localization ? localization->GetString(key) : std::string();
    };
    return localized("Copyright.Title") + "\n" + "游戏名称 : " + engine::Application::productName() + "\n" +
           "版本 : " + engine::Application::version() + "\n" + holder + "\n" + localized("Copyright.Clause");
}

void CopyrightForm::OnOpen(const framework::ObjectRef& userData) {
    BaseForm::OnOpen(userData);
    if (engine::Text* text = context.Get())
        text->text = NoticeText(rightsHolder);
}

bool CopyrightForm::OnButtonClick(std::string_view handler) {
    if (handler != "OnCloseButtonClick")
        return false;
    OnCloseButtonClick();
    return true;
}

}  // namespace frimble
