// The whole game as `frimble --headless` starts it (framework scene, splash, procedures), in this
// process: a headless window whose real time follows the fixed 1/60 s frame, a fresh data folder and
// the null haptics. Shared by the launch and form benchmarks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetPath.h"
#include "engine/loop/World.h"
#include "framework/procedure/ProcedureComponent.h"
#include "framework/scene/SceneComponent.h"
#include "framework/ui/UIComponent.h"
#include "game/root/FrameworkScene.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameRestart.h"
#include "game/shell/haptics/Haptics.h"
#include "game/ui/SplashComponent.h"
#include "platform/null/NullWindowBackend.h"
#include "sdk/haptics/NullHaptics.h"
#include "testing/engine/AssetOverlay.h"
#include "testing/engine/TempFolder.h"

namespace frimble::bench {

class HeadlessGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `overlay`, when given, is an asset folder searched before the others (replaced tables).
    explicit HeadlessGame(const std::filesystem::path& overlay = {}) {
        Haptics::SetService(haptics_);
        world_ = std::make_unique<engine::World>(&window_);
        if (!overlay.empty())
            engine::fixture::PrependAssetRoot(*world_, overlay);
        entry_ = StartGame(*world_, engine::AssetRoots::Default(), data_.path(), error_);
    }
    ~HeadlessGame() {
        world_.reset();
        GameRestart::Clear();
        Haptics::SetService(nullptr);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool Ok() const { return entry_ != nullptr; }
    const std::string& Error() const { return error_; }
    engine::World& world() { return *world_; }
    int frames() const { return frames_; }

    void Step() {
        window_.AdvanceRealTime(kFrame);
        world_->Step(kFrame);
        ++frames_;
    }
    // Steps until `done` holds; false after `limit` more frames.
    template <class Pred>
    bool StepUntil(Pred done, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
        return done();
    }

    static bool HasForm(const std::string& name) {
        if (auto* ui = GameEntry::UI.Get())
            for (framework::UIForm* form : ui->GetAllLoadedUIForms())
                if (framework::SceneComponent::GetSceneName(form->UIFormAssetName()) == name)
                    return true;
        return false;
    }
    static std::string Procedure() {
        auto* procedures = GameEntry::Procedure.Get();
        if (!procedures || !procedures->GetProcedureFsm())
            return {};
        std::string name = procedures->GetProcedureFsm()->CurrentStateName();
        size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
    // The main procedure shows the menu form: what the summary line reports as the menu being up.
    static bool MenuOpen() { return Procedure() == "ProcedureMain" && HasForm("MenuMainForm"); }
    // The menu takes taps: the splash and the scene-change cover have gone.
    static bool MenuInteractive() {
        return MenuOpen() && SplashComponent::Instance() == nullptr && !HasForm("SceneChangeForm");
    }

private:
    engine::fixture::TempFolder data_{"frimble-bench-"};
    platform::null::NullWindowBackend window_;
    std::shared_ptr<sdk::NullHaptics> haptics_ = std::make_shared<sdk::NullHaptics>();
    std::unique_ptr<engine::World> world_;
    engine::GameObject* entry_ = nullptr;
    std::string error_;
    int frames_ = 0;
};

}  // namespace frimble::bench
