// A framework with a form manager over a 720 x 1280 headless window, the engine's components
// registered, the form fixtures as the asset root; and a form logic that writes every call it gets
// to a journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/loop/World.h"
#include "framework/base/BaseComponent.h"
#include "framework/event/EventComponent.h"
#include "framework/ui/UIComponent.h"
#include "framework/ui/UIFormEvents.h"
#include "platform/null/NullWindowBackend.h"
#include "testing/framework/FrameworkWorld.h"

namespace framework::formtest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Lines "A.OnOpen", "B.OnDepthChanged(0,2)", ... named after the form's object.
class JournalForm : public UIFormLogic {
public:
    int updates = 0;
    int inits = 0;
    int recycles = 0;
    int64_t openedInFrame = -1;
    ObjectRef lastUserData;
    std::function<void()> onCover;  // runs inside OnCover, after it is journalled

protected:
    void OnInit(const ObjectRef& userData) override {
        UIFormLogic::OnInit(userData);
        ++inits;
        Say("OnInit");
    }
    void OnRecycle() override {
        ++recycles;
        Say("OnRecycle");
    }
    void OnOpen(const ObjectRef& userData) override {
        UIFormLogic::OnOpen(userData);
        openedInFrame = world().time().frameCount;
        lastUserData = userData;
        Say("OnOpen");
    }
    void OnClose(bool isShutdown, const ObjectRef& userData) override {
        Say(isShutdown ? "OnClose(shutdown)" : "OnClose");
        UIFormLogic::OnClose(isShutdown, userData);
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Say("OnPause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Say("OnResume");
    }
    void OnCover() override {
        Say("OnCover");
        if (onCover)
            onCover();
    }
    void OnReveal() override { Say("OnReveal"); }
    void OnRefocus(const ObjectRef&) override { Say("OnRefocus"); }
    void OnUpdate(float, float) override { ++updates; }
    void OnDepthChanged(int groupDepth, int depthInGroup) override {
        Say("OnDepthChanged(" + std::to_string(groupDepth) + "," + std::to_string(depthInGroup) + ")");
    }

private:
    void Say(const std::string& what) { Journal().push_back(Name() + "." + what); }
};

inline std::string FormAsset(const std::string& name) {
    return "Assets/GameMain/UI/UIForms/" + name + ".template";
}

struct FormWorld {
    platform::null::NullWindowBackend window{720, 1280};
    testing::FrameworkWorld scene;
    engine::World& world = scene.world;
    engine::GameObject* root = &scene.root;
    BaseComponent* base = &scene.base;
    EventComponent* events = &scene.events;
    UIComponent* ui = &scene.Add<UIComponent>();

    // `awake` false: the framework object is built inactive, as the application builds it.
    explicit FormWorld(bool awake = true)
        : scene({
              .window = &window,
              .awake = awake,
              .assetRoots =
                  engine::AssetRoots({std::string(FRIMBLE_SOURCE_DIR) + "/tests/framework/ui/fixtures"}),
              .engineComponents = true,
              .prepare =
                  [](engine::World& w) {
                      w.Service<engine::ComponentRegistry>().Register<JournalForm>("JournalForm");
                  },
          }) {
        Journal().clear();
    }

    void Step(int frames = 1) { scene.Step(frames); }

    // Opens with a JournalForm logic and waits for the asset; the form it opened.
    JournalForm* Open(const std::string& name, const std::string& group = "Default", bool pause = false) {
        int serialId = ui->OpenUIForm<JournalForm>(FormAsset(name), group, 0, pause);
        if (!ui->HasUIForm(serialId))
            Step();
        UIForm* form = ui->GetUIForm(serialId);
        return form ? static_cast<JournalForm*>(form->Logic()) : nullptr;
    }

    // The journal since the last call.
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> lines;
        lines.swap(Journal());
        return lines;
    }
};

}  // namespace framework::formtest
