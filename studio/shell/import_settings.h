#pragma once
// The import dialog's "元のサイズで読み込む" choice, remembered in the settings.

namespace studio {

class Profile;

bool loadKeepPictureSize(const Profile& profile);
void saveKeepPictureSize(Profile& profile, bool keepSize);

}  // namespace studio
