#pragma once
// The sound registration dialog without its widgets: one row per filled
// sound slot after the "無音" row, adding a sound file (WAVE as it is; MP3,
// OGG, Opus and FLAC decoded to WAVE) into the first empty slot, removing,
// playing and stopping.

#include <string>
#include <vector>

class memberdata;

namespace studio {

class UserPrompts;

struct SoundRow {
  int slot = -1;  // -1 for the "無音" row
  std::string name;
  std::string info;
};

enum class SoundAdd { Added, Cancelled, Full, Unreadable };

class SoundRegistration {
public:
  static constexpr const char* kFileFilter =
      "音声ファイル (*.wav;*.mp3;*.ogg;*.opus;*.flac)|*.wav; *.mp3; *.ogg; *.oga; *.opus; "
      "*.flac|WAVE File (*.wav)|*.wav|All Files (*.*)|*.*||";

  SoundRegistration(memberdata& cast, UserPrompts& prompts);
  ~SoundRegistration();  // closing the dialog stops any sound
  SoundRegistration(const SoundRegistration&) = delete;
  SoundRegistration& operator=(const SoundRegistration&) = delete;

  const std::vector<SoundRow>& rows() const { return m_rows; }
  // A sound was added or removed.
  bool changed() const { return m_changed; }

  // Asks for a file and adds it; messages tell why nothing was added.
  SoundAdd add();
  SoundAdd addFile(const std::string& path);
  // Empties the slot of a sound row; false for row 0 or no row.
  bool remove(int row);
  // Plays the sound of a sound row; any other row stops the sound.
  void play(int row);
  void stop();

private:
  SoundRow rowFor(int slot) const;

  memberdata& m_cast;
  UserPrompts& m_prompts;
  std::vector<SoundRow> m_rows;
  bool m_changed = false;
};

// "%dhz %dbit" with " ステレオ" or " モノラル"; empty when the block is not WAVE.
std::string soundInfoText(int channels, int samplesPerSecond, int bitsPerSample);
// The first empty sound slot, -1 when all 50 are filled.
int firstEmptySoundSlot(const memberdata& cast);
// A WAVE image into a sound slot under the file's name (UTF-8, stored CP932).
bool storeSound(memberdata& cast, int slot, const std::vector<unsigned char>& wave,
                const std::string& fileName);
// True when the bytes are a whole RIFF WAVE image: a "fmt " chunk with a
// sample format and a "data" chunk, both inside the bytes.
bool isReadableWave(const unsigned char* data, std::size_t size);

}  // namespace studio
