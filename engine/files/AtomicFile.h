#pragma once
// Whole-file replacement that never leaves a half-written file behind: the bytes go
// to a temporary file in the same folder, are flushed to disk, and the temporary file
// is renamed over the target (then the folder itself is flushed, so the rename lasts).
#include <cstddef>
#include <string>

namespace engine {

// Returns false, with one log line, when any step fails; the old file then stays.
bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size);

}  // namespace engine
