// A window of the in-game debugger ("Other/Change Language"): three buttons switch the language to
// Simplified Chinese, Traditional Chinese or English, store it as "Setting.Language" and save the
// store at once; at the window's next update the framework shuts down in restart mode, and the
// game starts afresh in the stored language.
#pragma once

#include "engine/core/Math.h"
#include "framework/core/Language.h"
#include "framework/debugger/IDebuggerWindow.h"

namespace frimble {

class ChangeLanguageDebuggerWindow final : public framework::IDebuggerWindow {
public:
    static constexpr const char* kPath = "Other/Change Language";
    static constexpr float kButtonHeight = 30.0f;

    void Initialize(const std::vector<framework::ObjectRef>& args) override { (void)args; }
    void Shutdown() override {}
    void OnEnter() override {}
    void OnLeave() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDraw() override;

    bool NeedRestart() const { return m_NeedRestart; }
    engine::Vector2 ScrollPosition() const { return m_ScrollPosition; }

private:
    void DrawSectionChangeLanguage(framework::IDebuggerDrawHost& host);
    void SaveLanguage();

    engine::Vector2 m_ScrollPosition{0.0f, 0.0f};
    bool m_NeedRestart = false;
};

}  // namespace frimble
