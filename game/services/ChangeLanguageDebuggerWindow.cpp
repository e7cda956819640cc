/*
 * Turns a button press into a language change and a restart in two stages. OnDraw draws the
 * buttons, and a press sets the language, saves it and raises m_NeedRestart. The next OnUpdate
 * consumes that flag and shuts the framework down, so the shutdown does not run between the host's
 * begin and end calls.
 */
#include "game/services/ChangeLanguageDebuggerWindow.h"

#include <string>

#include "framework/base/BaseComponent.h"
#include "framework/data/SettingComponent.h"
#include "framework/debugger/DebuggerComponent.h"
#include "framework/localization/LocalizationComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace frimble {

void ChangeLanguageDebuggerWindow::OnUpdate(float, float) {
    if (!m_NeedRestart)
        return;
    // Cleared first, so one press asks for one restart.
    m_NeedRestart = false;
    if (framework::BaseComponent* base = GameEntry::Base.Get())
        base->Shutdown(framework::ShutdownType::Restart);
}

void ChangeLanguageDebuggerWindow::OnDraw() {
    framework::DebuggerComponent* debugger = GameEntry::Debugger.Get();
    framework::IDebuggerDrawHost* host = debugger ? debugger->DrawHost() : nullptr;
    if (!host)
        return;
    // The host returns the new position, which is handed back at the next draw to keep the scroll.
    m_ScrollPosition = host->BeginScrollView(m_ScrollPosition);
    DrawSectionChangeLanguage(*host);
    host->EndScrollView();
}

void ChangeLanguageDebuggerWindow::DrawSectionChangeLanguage(framework::IDebuggerDrawHost& host) {
    static constexpr std::pair<const char*, framework::Language> kButtons[] = {
        {"Chinese Simplified", framework::Language::ChineseSimplified},
        {"Chinese Traditional", framework::Language::ChineseTraditional},
        {"English", framework::Language::English},
    };
    host.Label("<b>Change Language</b>", true);
    host.BeginHorizontal("box");
    for (const auto& [text, language] : kButtons) {
        if (!host.Button(text, kButtonHeight))
            continue;
        // Without the localization component a press changes and stores nothing.
        if (framework::LocalizationComponent* localization = GameEntry::Localization.Get()) {
            localization->SetLanguage(language);
            SaveLanguage();
        }
    }
    host.EndHorizontal();
}

// Stores the language read back from the component, not the one on the button. If either component
// is missing, nothing is saved and no restart follows.
void ChangeLanguageDebuggerWindow::SaveLanguage() {
    const framework::LocalizationComponent* localization = GameEntry::Localization.Get();
    framework::SettingComponent* setting = GameEntry::Setting.Get();
    if (!localization || !setting)
        return;
    setting->SetString(Constant::Setting::Language,
                       std::string(framework::LanguageName(localization->GetLanguage())));
    setting->Save();
    m_NeedRestart = true;
}

}  // namespace frimble
