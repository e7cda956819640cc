#include "framework/data/SettingFile.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/io/AtomicFile.h"
#include "framework/core/Log.h"

namespace fs = std::filesystem;

namespace framework {

namespace {
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
    return text;
}
}  // namespace

SettingFile::SettingFile(fs::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

bool SettingFile::IsStorable(const nlohmann::json& value) {
    return value.is_boolean() || value.is_number() || value.is_string();
}

SettingFile::ReadResult SettingFile::Read(const fs::path& path, nlohmann::json& out, std::string& why) const {
    std::error_code error;
    if (!fs::exists(path, error))
        return ReadResult::Missing;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = "it can not be opened";
        return ReadResult::Damaged;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) {
        why = "it can not be read";
        return ReadResult::Damaged;
    }
    out = nlohmann::json::parse(bytes.str(), nullptr, false);
    if (out.is_discarded()) {
        why = "it is not JSON (truncated or overwritten?)";
        return ReadResult::Damaged;
    }
    if (!out.is_object()) {
        why = "it is not a JSON object";
        return ReadResult::Damaged;
    }
    return ReadResult::Read;
}

void SettingFile::MoveAside(const fs::path& path, bool keepOriginal) const {
    std::string base = path.filename().string() + ".corrupt-" + TimeStamp();
    fs::path target = folder_ / base;
    std::error_code error;
    for (int n = 1; fs::exists(target, error); ++n)
        target = folder_ / (base + "-" + std::to_string(n));
    if (keepOriginal)
        fs::copy_file(path, target, error);
    else
        fs::rename(path, target, error);
    if (error)
        Log::Error("Can not keep the damaged settings file '{0}' aside: {1}.", path.string(),
                   error.message());
    else
        Log::Error("The damaged settings file was kept as '{0}'.", target.string());
}

nlohmann::json SettingFile::Load() {
    std::error_code error;
    // A temporary file is a save that never reached its rename; the main file is still whole.
    fs::remove(TempPath(), error);
    mainIsGood_ = false;

    nlohmann::json main;
    std::string why;
    ReadResult mainResult = Read(MainPath(), main, why);
    if (mainResult == ReadResult::Damaged) {
        Log::Error("The settings file '{0}' is damaged ({1}); starting from the last good copy.",
                   MainPath().string(), why);
        MoveAside(MainPath(), false);
    }

    nlohmann::json backup;
    bool backupRead = false;
    auto readBackup = [&]() {
        if (backupRead)
            return;
        backupRead = true;
        std::string backupWhy;
        ReadResult result = Read(BackupPath(), backup, backupWhy);
        if (result == ReadResult::Damaged)
            Log::Error("The settings backup '{0}' is damaged too ({1}).", BackupPath().string(), backupWhy);
        if (result != ReadResult::Read)
            backup = nlohmann::json::object();
    };

    if (mainResult != ReadResult::Read) {
        readBackup();
        if (mainResult == ReadResult::Missing && !backup.empty())
            Log::Warning("The settings file '{0}' is missing; using its backup.", MainPath().string());
        nlohmann::json settings = nlohmann::json::object();
        for (auto& [key, value] : backup.items())
            if (IsStorable(value))
                settings[key] = value;
        return settings;
    }

    nlohmann::json settings = nlohmann::json::object();
    bool dropped = false;
    for (auto& [key, value] : main.items()) {
        if (IsStorable(value)) {
            settings[key] = value;
            continue;
        }
        dropped = true;
        readBackup();
        auto saved = backup.find(key);
        if (saved != backup.end() && IsStorable(*saved)) {
            Log::Error("Setting '{0}' holds a value of a wrong kind; its last good value is used.", key);
            settings[key] = *saved;
        } else {
            Log::Error("Setting '{0}' holds a value of a wrong kind and is dropped.", key);
        }
    }
    if (dropped)
        MoveAside(MainPath(), true);
    else
        mainIsGood_ = true;
    return settings;
}

bool SettingFile::KeepBackup() {
    std::error_code error;
    if (!mainIsGood_ || !fs::exists(MainPath(), error))
        return true;
    // A hard link keeps the old file as the backup without copying; a copy where links do not work.
    fs::path pending = BackupPath();
    pending += ".tmp";
    fs::remove(pending, error);
    fs::create_hard_link(MainPath(), pending, error);
    std::string why;
    if (error) {
        std::ifstream file(MainPath(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        if (!file || !engine::WriteFileAtomically(BackupPath(), bytes.str(), why)) {
            Log::Warning("Can not keep a backup of the settings file: {0}.",
                         why.empty() ? "read failed" : why);
            return false;
        }
        return true;
    }
    if (!engine::ReplaceFileDurably(pending, BackupPath(), why)) {
        Log::Warning("Can not keep a backup of the settings file: {0}.", why);
        fs::remove(pending, error);
        return false;
    }
    return true;
}

bool SettingFile::Save(const nlohmann::json& settings) {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        Log::Error("Can not make the settings folder '{0}': {1}.", folder_.string(), error.message());
        return false;
    }
    std::string text = settings.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The temporary file is the main file's name plus ".tmp" (TempPath()), which Load() clears.
    engine::AtomicWriteOptions write;
    write.beforeReplace = [this](std::string&) {
        Stage(SaveStage::TempWritten);
        KeepBackup();
        Stage(SaveStage::BackupKept);
        return true;
    };
    std::string why;
    if (!engine::WriteFileAtomically(MainPath(), text, why, write)) {
        Log::Error("Can not write the settings file '{0}': {1}.", MainPath().string(), why);
        return false;
    }
    Stage(SaveStage::Replaced);
    mainIsGood_ = true;
    return true;
}

}  // namespace framework
