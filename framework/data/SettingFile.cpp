/*
 * Loads and saves the settings file so that a damaged file or an interrupted save costs as little
 * as possible. Load() reads the main file and falls back to the backup, for the whole store or for
 * single values. Save() writes a temporary file, keeps the current main file as the backup, and
 * then replaces the main file. The flag mainIsGood_ links the two: only a main file that loaded
 * without a dropped value, or that this object wrote, may become the backup.
 */
#include "framework/data/SettingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/io/AtomicFile.h"
#include "framework/core/Log.h"
#include "framework/data/SettingNumbers.h"

namespace fs = std::filesystem;

namespace framework {

namespace {
// Local time to the second, so two files set aside within one second get the same stamp;
// MoveAside() numbers them apart.
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Closes the descriptor on each of the many returns in Read(). Create it only after open() has
// succeeded.
struct CloseOnExit {
    int fd;
    ~CloseOnExit() { ::close(fd); }
};
}  // namespace

SettingFile::SettingFile(fs::path folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

// Null, arrays and nested objects are refused. Object settings are stored as JSON text and so
// count as strings.
bool SettingFile::IsStorable(const nlohmann::json& value) {
    return value.is_boolean() || value.is_number() || value.is_string();
}

// The result decides what Load() may do with the file. Unopenable means the contents were never
// seen, so the file must be left alone; Damaged means it was opened but its contents can not be
// used, so it may be moved aside. `why` is filled for both, but not for Missing.
SettingFile::ReadResult SettingFile::Read(const fs::path& path, ReadFile& out) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return ReadResult::Missing;
        out.why = std::strerror(errno);
        return ReadResult::Unopenable;
    }
    if (!S_ISREG(info.st_mode)) {  // a FIFO would hold the start until someone writes to it
        out.why = "it is not a regular file";
        return ReadResult::Unopenable;
    }
    // Not blocking, for a FIFO put in its place since the check.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.why = std::strerror(errno);
        return ReadResult::Unopenable;
    }
    CloseOnExit closer{fd};
    // Checks the opened file itself, since the path may have come to name something else after
    // stat(). It also refreshes the size tested below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        out.why = "it is not a regular file";
        return ReadResult::Unopenable;
    }
    const std::string tooLarge = "it is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                                 " MiB, too large to be this game's settings";
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
        out.why = tooLarge;
        return ReadResult::Damaged;
    }
    std::string bytes;
    char buffer[64 * 1024];
    // With `<=`, a file of exactly kMaxFileBytes gets one more read, which finds its end, and is
    // accepted. A larger one leaves the loop at most one buffer past the limit and is refused
    // below.
    while (bytes.size() <= kMaxFileBytes) {  // the file may grow while it is read
        ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            out.why = std::string("it can not be read: ") + std::strerror(errno);
            return ReadResult::Damaged;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    if (bytes.size() > kMaxFileBytes) {
        out.why = tooLarge;
        return ReadResult::Damaged;
    }
    // Must come before the parse: the JSON library rejects a whole document for one number too
    // large for a double, such as 1e999, and every other setting would be lost with it.
    out.outOfRange = ReplaceOutOfRangeNumbers(bytes);
    out.values = nlohmann::json::parse(bytes, nullptr, false);
    if (out.values.is_discarded()) {
        out.why = "it is not JSON (truncated or overwritten?)";
        return ReadResult::Damaged;
    }
    if (!out.values.is_object()) {
        out.why = "it is not a JSON object";
        return ReadResult::Damaged;
    }
    return ReadResult::Read;
}

// Answers an object in every case, empty when the backup is missing or unusable. A missing backup
// is not reported, as that is normal on a first launch.
nlohmann::json SettingFile::ReadBackup() const {
    ReadFile backup;
    ReadResult result = Read(BackupPath(), backup);
    if (result == ReadResult::Damaged)
        Log::Error("The settings backup '{0}' is damaged too ({1}).", BackupPath().string(), backup.why);
    if (result == ReadResult::Unopenable)
        Log::Error("The settings backup '{0}' can not be opened: {1}.", BackupPath().string(), backup.why);
    nlohmann::json values = nlohmann::json::object();
    if (result == ReadResult::Read)
        for (auto& [key, value] : backup.values.items())
            if (IsStorable(value))
                values[key] = value;
    return values;
}

// Renames the file, or copies it when keepOriginal is set because the main file is still partly
// usable. Names already taken get "-1", "-2" and so on. A failure is only logged, so loading goes
// on.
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

void SettingFile::StopSaving(const std::string& reason) {
    if (!Saves())
        return;
    notSavingBecause_ = reason;
    Log::Warning("The settings in '{0}' are not saved in this run: {1}.", folder_.string(), reason);
}

nlohmann::json SettingFile::Load() {
    // Stays false on each path that falls back or drops a value, so the next save does not replace
    // the good backup with a bad file.
    mainIsGood_ = false;
    ReadFile main;
    ReadResult mainResult = Read(MainPath(), main);
    if (mainResult == ReadResult::Unopenable) {
        Log::Error("The settings file '{0}' can not be opened: {1}; it is left as it is.",
                   MainPath().string(), main.why);
        StopSaving("the settings file can not be opened, and a save would replace it");
    }
    // A temporary file is a save that never reached its rename; the main file is still whole.
    std::error_code error;
    if (Saves())
        fs::remove(TempPath(), error);
    if (mainResult == ReadResult::Damaged) {
        Log::Error("The settings file '{0}' is damaged ({1}); starting from the last good copy.",
                   MainPath().string(), main.why);
        if (Saves())
            MoveAside(MainPath(), false);
    }

    nlohmann::json backup;
    bool backupRead = false;
    // Reads the backup at most once and only when it is needed, so a healthy main file causes
    // neither the extra read nor messages about a bad backup.
    auto backupValues = [&]() -> const nlohmann::json& {
        if (!backupRead)
            backup = ReadBackup();
        backupRead = true;
        return backup;
    };

    if (mainResult != ReadResult::Read) {
        if (mainResult == ReadResult::Missing && !backupValues().empty())
            Log::Warning("The settings file '{0}' is missing; using its backup.", MainPath().string());
        return backupValues();
    }

    nlohmann::json settings = nlohmann::json::object();
    bool dropped = false;
    // Repairs value by value. With {"level": 3, "speed": null} and a backup where speed is 1.5,
    // the result has level 3 and speed 1.5; if the backup has no speed, that key is left out.
    for (auto& [key, value] : main.values.items()) {
        if (IsStorable(value)) {
            settings[key] = value;
            continue;
        }
        dropped = true;
        const char* what = main.outOfRange.count(key) ? "a number out of range" : "a value of a wrong kind";
        auto saved = backupValues().find(key);
        if (saved != backupValues().end()) {
            Log::Error("Setting '{0}' holds {1}; its last good value is used.", key, what);
            settings[key] = *saved;
        } else {
            Log::Error("Setting '{0}' holds {1} and is dropped.", key, what);
        }
    }
    // A partly bad file is copied aside, not moved, so the main file stays in place until the next
    // save replaces it.
    if (!dropped)
        mainIsGood_ = true;
    else if (Saves())
        MoveAside(MainPath(), true);
    return settings;
}

// Must run before the main file is replaced. After a clean load of A, saving B leaves A as the
// backup, and saving C then leaves B. After a damaged load, the first save keeps the old backup
// and the second backs up what the first one wrote.
bool SettingFile::KeepBackup() {
    std::error_code error;
    if (!mainIsGood_ || !fs::exists(MainPath(), error))
        return true;
    // A hard link keeps the old file as the backup without copying; a copy where links do not work.
    fs::path pending = BackupPath();
    pending += ".tmp";
    // Creating a hard link fails if the name exists, so a leftover from an earlier attempt is
    // removed first.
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
    // The link gets a temporary name first so that the old backup stays until the new one takes
    // its place. The later replacement of the main file gives that name to a new file, while the
    // backup name still leads to the old contents.
    if (!engine::ReplaceFileDurably(pending, BackupPath(), why)) {
        Log::Warning("Can not keep a backup of the settings file: {0}.", why);
        fs::remove(pending, error);
        return false;
    }
    return true;
}

// Answers true without writing when saving is stopped; StopSaving() has already logged the reason.
bool SettingFile::Save(const nlohmann::json& settings) {
    if (!Saves())
        return true;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        Log::Error("Can not make the settings folder '{0}': {1}.", folder_.string(), error.message());
        return false;
    }
    // The replace handler turns invalid UTF-8 into replacement characters, where the default would
    // throw and abort the save.
    std::string text = settings.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The temporary file is the main file's name plus ".tmp" (TempPath()), which Load() clears.
    engine::AtomicWriteOptions write;
    // Runs between writing the temporary file and replacing the main one. The result of
    // KeepBackup() is ignored on purpose of returning true: a save goes ahead even when no backup
    // could be kept.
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
    // Set only after the replacement succeeded, so the next save may turn this file into the
    // backup.
    mainIsGood_ = true;
    return true;
}

}  // namespace framework
