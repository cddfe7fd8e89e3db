#pragma once
// Reads skeleton JSON files (the 3.x export format, including the 3.8 skin list and
// curve forms) into shared skeleton data. A file that names another format version
// (4.x and later lay out curves differently) is refused with one line naming it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonJson {
public:
    // Reads skeleton JSON text; `source` names the file in log lines. Region attachments
    // take their pictures from `atlas` (may be null: every attachment is then left empty).
    // A file that cannot be used as a whole (not JSON, a missing bone, a slot on an
    // unknown bone, numbers out of range...) gives null after one log line naming the
    // source and the fault. An attachment whose picture the atlas lacks is left empty
    // with one log line, and the rest loads.
    static std::shared_ptr<const SkeletonData> read(std::string_view json, std::shared_ptr<const Atlas> atlas,
                                                    const std::string& source);

    static std::shared_ptr<const SkeletonData> load(const std::string& jsonPath, std::shared_ptr<const Atlas> atlas);

    // Loads the atlas at `atlasPath` (pages through `loader`), then the skeleton. Null
    // when the atlas cannot be used.
    static std::shared_ptr<const SkeletonData> load(const std::string& jsonPath, const std::string& atlasPath,
                                                    const Atlas::TextureLoader& loader);
};

}  // namespace engine
