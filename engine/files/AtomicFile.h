#pragma once
// Whole-file replacement that never leaves a half-written file behind: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the temporary file
// is renamed over the target (then the folder itself is flushed, so the rename lasts).
// The temporary file is ".NAME.tmp-XXXXXX"; a process killed mid-write leaves it behind.
// The new file gets 0666 less the umask, as any new file would. Only a regular file (or
// a link, which is replaced) is ever replaced: a device, a pipe or a folder at the name
// is refused with one log line.
#include <cstddef>
#include <string>

namespace engine {

// Returns false, with one log line, when any step fails; the old file then stays.
bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size);

// Removes the temporary files of atomic writes in `folder` that are older than this
// process: no write of ours can still be using them. Returns how many went.
int removeStaleTemporaryFiles(const std::string& folder);

}  // namespace engine
