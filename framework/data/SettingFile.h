// The settings file on disk (a JSON object of named values). Saving never leaves a half-written
// file: the new text goes to a temporary file in the same folder, is flushed to the disk, and is
// renamed over the old file; the previous good copy is kept as a backup. A file that can not be
// read back (truncated, not JSON, not an object) is moved aside and reported, and the backup is
// used instead; single values of a kind the store does not keep are dropped and taken from the
// backup when it has them. Loading never throws.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace framework {

class SettingFile {
public:
    explicit SettingFile(std::filesystem::path folder, std::string fileName = "settings.json");

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path MainPath() const { return folder_ / fileName_; }
    std::filesystem::path BackupPath() const { return folder_ / (fileName_ + ".bak"); }
    std::filesystem::path TempPath() const { return folder_ / (fileName_ + ".tmp"); }

    // The stored values, an empty object when there are none.
    nlohmann::json Load();
    bool Save(const nlohmann::json& settings);

    // Test hook: called at each step of a save, so a test can stop the process there.
    enum class SaveStage { TempWritten, BackupKept, Replaced };
    using StageHook = std::function<void(SaveStage)>;
    void SetStageHookForTests(StageHook hook) { stageHook_ = std::move(hook); }

    // The kinds of value the store keeps: booleans, numbers and texts.
    static bool IsStorable(const nlohmann::json& value);

private:
    enum class ReadResult { Missing, Damaged, Read };
    ReadResult Read(const std::filesystem::path& path, nlohmann::json& out, std::string& why) const;
    void MoveAside(const std::filesystem::path& path, bool keepOriginal) const;
    bool KeepBackup();
    void Stage(SaveStage stage) const {
        if (stageHook_)
            stageHook_(stage);
    }

    std::filesystem::path folder_;
    std::string fileName_;
    bool mainIsGood_ = false;  // the file on disk is one this store wrote or read back whole
    StageHook stageHook_;
};

}  // namespace framework
