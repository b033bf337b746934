#pragma once
// The sound registration dialog without its widgets: one row per filled
// sound slot after the "無音" row, adding a sound file (WAVE as it is; MP3,
// OGG, Opus and FLAC decoded to WAVE) into the first empty slot, removing,
// playing and stopping. The project sees the changes only on OK, as one
// undo step.

#include <memory>
#include <string>
#include <vector>

#include "studio/castedit/sound_edits.h"

class CTavrinexDoc;
class CWave;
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

  SoundRegistration(CTavrinexDoc& doc, UserPrompts& prompts);
  ~SoundRegistration();  // closing the dialog stops any sound
  SoundRegistration(const SoundRegistration&) = delete;
  SoundRegistration& operator=(const SoundRegistration&) = delete;

  const std::vector<SoundRow>& rows() const { return m_rows; }
  // A sound was added or removed since the dialog opened.
  bool changed() const { return !m_changes.empty(); }

  // Asks for a file and adds it; messages tell why nothing was added.
  SoundAdd add();
  SoundAdd addFile(const std::string& path);
  // Empties the slot of a sound row; false for row 0 or no row.
  bool remove(int row);
  // Plays the sound of a sound row; any other row stops the sound.
  void play(int row);
  void stop();
  // "OK": the changes into the project (registerSounds).
  void commit();
  // "ｷｬﾝｾﾙ": the changes are forgotten; the project never held them.
  void revert();

private:
  // A slot as the dialog shows it: its change, else the project's sound.
  CWave& soundIn(int slot) const;
  // A change for the slot, started empty with the slot's loop flag.
  CWave& changeSlot(int slot);
  int firstEmptySlot() const;
  SoundRow rowFor(int slot) const;
  void fillRows();

  CTavrinexDoc& m_doc;
  UserPrompts& m_prompts;
  std::vector<SoundRow> m_rows;
  NewSounds m_changes;
};

// "%dhz %dbit" with " ステレオ" or " モノラル"; empty when the block is not WAVE.
std::string soundInfoText(int channels, int samplesPerSecond, int bitsPerSample);
// The first empty sound slot, -1 when all 50 are filled.
int firstEmptySoundSlot(const memberdata& cast);
// A WAVE image into a sound slot under the file's name (UTF-8, stored CP932).
bool storeSound(CWave& sound, const std::vector<unsigned char>& wave, const std::string& fileName);
// True when the bytes are a whole RIFF WAVE image: a "fmt " chunk with a
// sample format and a "data" chunk, both inside the bytes.
bool isReadableWave(const unsigned char* data, std::size_t size);
// A sound file read as a slot stores it (a whole WAVE image); empty, with the
// message that says why, when it cannot be.
std::vector<unsigned char> readSoundForCast(const std::string& path, std::string& message);

}  // namespace studio
