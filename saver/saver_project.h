#pragma once
// The project an exported screen saver carries: the data block behind the
// runtime image in its own program file, read into the runtime's engine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/tavengine.h"
#include "saver/lazy_cast.h"

class memberdata;

namespace saver {

struct SaverProject {
  CTavEngine engine;  // its settings are the project's ("P_DT")
  // "LURL": entry i belongs to label i of the label list (CP932).
  std::vector<std::string> links;
  // Set when the bitmap members stay in the file until frames need them.
  std::unique_ptr<LazyCast> lazyCast;
};

enum class MemberLoading { Whole, Lazy };

// Reads the block at `offset` of the file at `path`. False when there is no
// valid block there (wrong magic, missing file, a stage no picture can
// hold); the project is then empty at the default stage size. Lazy loading
// leaves the bitmap members in the file for the project's lazyCast.
bool loadSaverBlock(SaverProject& project, const std::string& path, std::uint32_t offset,
                    MemberLoading loading = MemberLoading::Whole);

// Reads only the config picture of the block into slot 0 of cast. False when
// there is no valid block; true with an empty slot when it has no picture.
bool loadConfigPicture(memberdata& cast, const std::string& path, std::uint32_t offset);

}  // namespace saver
