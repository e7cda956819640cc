// What the build carries inside itself, ready before any resource is updated: the build record
// (JSON of a BuildInfo), a default dictionary, and the template of the resource update screen.
// The first two are text assets, asset paths set in the scene whose text the asset loader reads;
// InitBuildInfo and InitDefaultDictionary read them, and their results arrive in a later frame.
#pragma once

#include <string>

#include "framework/base/FrameworkComponent.h"
#include "game/procedures/update/BuildInfo.h"

namespace frimble {

class BuiltinDataComponent final : public framework::FrameworkComponent {
public:
    BuiltinDataComponent() { SetFrameMessages(0); }

    // Set in the scene; an empty path is no asset.
    std::string m_BuildInfoTextAsset;
    std::string m_DefaultDictionaryTextAsset;
    // The asset path of the UpdateResourceForm template.
    std::string m_UpdateResourceFormTemplate;

    // The record last read; its defaults until a build record has been read.
    const ::frimble::BuildInfo& BuildInfo() const { return m_BuildInfo; }
    const std::string& UpdateResourceFormTemplate() const { return m_UpdateResourceFormTemplate; }

    // A missing or empty text logs "Build info can not be found or empty."; text that is not a
    // build record logs the warning "Parse build info failure." and keeps the record as it was.
    void InitBuildInfo();
    // A missing or empty text logs "Default dictionary can not be found or empty."; text the
    // localization manager can not parse logs the warning "Parse default dictionary failure.".
    void InitDefaultDictionary();

private:
    void OnBuildInfoText(const std::string& text);
    void OnDefaultDictionaryText(const std::string& text);
    // Reads `asset` and hands its text, empty when there is none, to `done` while this lives.
    void ReadText(const std::string& asset, void (BuiltinDataComponent::*done)(const std::string&));

    ::frimble::BuildInfo m_BuildInfo;
};

}  // namespace frimble
