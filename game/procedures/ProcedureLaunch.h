// The first procedure: reads every persisted setting into its component (with the launch defaults
// when the store lacks a key), chooses the language and the resource variant, starts the advert and
// analytics services, seeds the data nodes, and on its first update hands over to the splash.
#pragma once

#include "game/shell/procedure/ProcedureBase.h"

namespace frimble {

class ProcedureLaunch final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter(framework::ProcedureOwner& procedureOwner) override;
    void OnUpdate(framework::ProcedureOwner& procedureOwner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    void InitLanguageSettings();
    void InitCurrentVariant();
    void InitSoundSettings();
    void InitVibrationSettings();
    void InitLevelSettings();
    void InitCoinSettings();
    void InitScoreSettings();
    void InitStockSettings();
    void InitStarSettings();
    void InitSkinSettings();
    void InitFrimble();
    void InitSdk();
    void InitDataNode();
};

}  // namespace frimble
