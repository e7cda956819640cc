// Durable, all-or-nothing file writes: a reader (or the next start after a crash or a power cut)
// sees either the old file or the new one, never half of either. Used by everything that writes a
// file the game or its tools read back: settings, downloads, resource updates, the file system
// component, pictures, the asset tools.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct AtomicWriteOptions {
    // The temporary file is `target` with this suffix, in the target's own folder (a rename only
    // replaces atomically within one file system).
    std::string temporarySuffix = ".tmp";
    // Runs once the temporary file is whole on the disk and before it replaces the target; returning
    // false abandons the write (the temporary file is removed, the target left as it was).
    std::function<bool(std::string& error)> beforeReplace;
};

// Writes `bytes` to the temporary file, flushes it to the disk, renames it over `target` and flushes
// the folder. On failure `error` says what failed, the temporary file is gone and `target` is whole.
// Does not create missing folders.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                         const AtomicWriteOptions& options = {});

// The second half of the above for a file already written by other means (a streamed download, a
// hard link): flushes `written` to the disk, renames it over `target`, flushes the folder. `written`
// is left in place on failure; the caller decides whether to keep it.
bool ReplaceFileDurably(const std::filesystem::path& written, const std::filesystem::path& target,
                        std::string& error);

}  // namespace engine
