/*
 * Keeps the choice as 1 or 0 under key KeepSize in section Import; a missing key reads as false
 * and any nonzero value as true.
 */
#include "studio/shell/import_settings.h"

#include "studio/shell/profile.h"

namespace studio {

namespace {
constexpr const char* kSection = "Import";
constexpr const char* kKeepSize = "KeepSize";
}  // namespace

bool loadKeepPictureSize(const Profile& profile) {
  return profile.getInt(kSection, kKeepSize, 0) != 0;
}

void saveKeepPictureSize(Profile& profile, bool keepSize) {
  profile.writeInt(kSection, kKeepSize, keepSize ? 1 : 0);
}

}  // namespace studio
