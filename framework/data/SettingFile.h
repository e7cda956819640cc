// The settings file on disk (a JSON object of named values). Saving never leaves a half-written
// file: the new text goes to a temporary file in the same folder, is flushed to the disk, and is
// renamed over the old file; the previous good copy is kept as a backup. A file that can not be
// read back (truncated, not JSON, not an object, too large) is moved aside and reported, and the
// backup is used instead; single values of a kind the store does not keep, or numbers no double
// holds, are dropped and taken from the backup when it has them. A file that is there but can not
// be opened (no permission, not a regular file) is reported and left where it is, and this store
// then saves nothing: it never replaces a file it could not read. Loading never throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace framework {

class SettingFile {
public:
    // The game's own settings are a few kilobytes. A file a thousand times larger was not written
    // by this store, and reading it would cost seconds and hundreds of megabytes at every start.
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    explicit SettingFile(std::filesystem::path folder, std::string fileName = "settings.json");

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path MainPath() const { return folder_ / fileName_; }
    std::filesystem::path BackupPath() const { return folder_ / (fileName_ + ".bak"); }
    std::filesystem::path TempPath() const { return folder_ / (fileName_ + ".tmp"); }

    // The stored values, an empty object when there are none.
    nlohmann::json Load();
    // True once the values are on the disk, and also when this store does not save (see Saves()),
    // which was reported once when it stopped: callers need not report each save again.
    bool Save(const nlohmann::json& settings);

    // From now on Load() and Save() change nothing in the folder (no save, no clearing of a dead
    // save's temporary file, no moving aside of a damaged file); logs `reason` once.
    void StopSaving(const std::string& reason);
    bool Saves() const { return notSavingBecause_.empty(); }

    // Test hook: called at each step of a save, so a test can stop the process there.
    enum class SaveStage { TempWritten, BackupKept, Replaced };
    using StageHook = std::function<void(SaveStage)>;
    void SetStageHookForTests(StageHook hook) { stageHook_ = std::move(hook); }

    // The kinds of value the store keeps: booleans, numbers and texts.
    static bool IsStorable(const nlohmann::json& value);

private:
    enum class ReadResult { Missing, Unopenable, Damaged, Read };
    struct ReadFile {
        nlohmann::json values;
        std::set<std::string> outOfRange;  // top-level keys whose number no double holds
        std::string why;                   // what is wrong, when not Read
    };
    ReadResult Read(const std::filesystem::path& path, ReadFile& out) const;
    nlohmann::json ReadBackup() const;
    void MoveAside(const std::filesystem::path& path, bool keepOriginal) const;
    bool KeepBackup();
    void Stage(SaveStage stage) const {
        if (stageHook_)
            stageHook_(stage);
    }

    std::filesystem::path folder_;
    std::string fileName_;
    bool mainIsGood_ = false;  // the file on disk is one this store wrote or read back whole
    std::string notSavingBecause_;
    StageHook stageHook_;
};

}  // namespace framework
