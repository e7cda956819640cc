// The resource update screen, drawn off screen by the whole game in the updatable mode against an
// update server on 127.0.0.1 and compared with tests/golden/update_en.png. The picture is taken
// on the way: the larger of two resources is in, the other has just failed a try after a long
// silence, so the bar stands most of the way along and the speed has fallen to nothing.
#include <gtest/gtest.h>

#include <string>

#include "ScreenLaunch.h"
#include "engine/ui/Text.h"
#include "framework/base/BaseComponent.h"
#include "framework/base/FrameworkRegistry.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/procedures/ProcedureSplash.h"
#include "game/procedures/update/ProcedureUpdateResources.h"
#include "game/services/AdsComponent.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UpdateResourceForm.h"
#include "testing/engine/GlRequirement.h"
#include "testing/game/UpdateServer.h"

using namespace frimble;
using namespace frimble::screens;

namespace {

TEST(UpdateScreenGolden, OnTheWayThroughTheUpdateInEnglish) {
    SCREEN_WINDOW(window);

    harness::UpdateServer server;
    const char* config = "Assets/GameMain/Configs/DefaultConfig.txt";
    const char* level = "Assets/GameMain/DataTables/Level.txt";
    const std::string configBytes = harness::UpdateServer::SourceFile(config) + "#\tUpdated\n";
    const std::string levelBytes = harness::UpdateServer::SourceFile(level) + "\n";
    server.List(level, levelBytes);
    server.List(config, configBytes, {.body = configBytes, .cutTimes = 1, .cutAfter = 0, .holdMs = 8000});
    server.Publish();

    Launch game(*window, "English");
    ASSERT_TRUE(game.Ok()) << game.Error();
    framework::FrameworkRegistry::GetComponent<framework::BaseComponent>()->SetResourceMode(
        framework::ResourceMode::Updatable);
    game.Step();
    auto* procedures = framework::FrameworkRegistry::GetComponent<framework::ProcedureComponent>();
    procedures->GetProcedure<ProcedureSplash>()->SetBuildInfo(
        {.CheckVersionUrl = server.http.Url("/version.json")});

    const std::string half =
        "Updating 1/2 (" + ProcedureUpdateResources::GetByteLengthString(levelBytes.size()) + "/" +
        ProcedureUpdateResources::GetByteLengthString(configBytes.size() + levelBytes.size());
    auto* update = procedures->GetProcedure<ProcedureUpdateResources>();
    auto halfWayAndStalled = [&] {
        UpdateResourceForm* screen = update->Screen();
        return screen && screen->m_DescriptionText && screen->m_DescriptionText->text.rfind(half, 0) == 0 &&
               screen->m_DescriptionText->text.find(", 0 Bytes/s") != std::string::npos;
    };
    // The stall lasts 8 s of real time, so that a loaded machine still draws frames in the seconds
    // between the first file's end and the second's cut, when the speed reads 0.
    ASSERT_TRUE(game.StepUntil(halfWayAndStalled, 5000));
    // The banner comes 2 s of game time after the launch, and how many frames the stalled download
    // takes depends on the machine's speed: the picture is taken without it.
    if (AdsComponent* ads = GameEntry::Ads.Get())
        if (IAdsBanner* banner = ads->adsBanner())
            banner->DestroyBanner();
    game.Step();
    ASSERT_TRUE(halfWayAndStalled());
    game.Check("update_en");
}

}  // namespace
