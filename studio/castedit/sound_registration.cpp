/*
 * Keeps the sound registration dialog's state. Pending changes live in a map from slot to a new
 * CWave, and soundIn lets that map shadow the project's cast, so rows, the empty-slot search and
 * playback all see the dialog's view. addFile reads a file through readSoundForCast, stores it in
 * a fresh change for the first empty slot and inserts its row; remove either puts an empty change
 * over a project sound or drops a change made here. commit hands the map to registerSounds as one
 * undo step, revert discards it, and both stop playback and rebuild the rows.
 */
#include "studio/castedit/sound_registration.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/sound_file.h"
#include "platform/encoding.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/user_prompts.h"

namespace studio {

namespace {

// Little-endian readers for RIFF headers; isReadableWave checks the bounds before each read.
std::uint32_t readLe32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint32_t readLe16(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

}  // namespace

std::string soundInfoText(int channels, int samplesPerSecond, int bitsPerSample) {
  char text[64];
  std::snprintf(text, sizeof text, "%d Hz %d ビット", samplesPerSecond, bitsPerSample);
  std::string info = text;
  // Channel counts other than 1 and 2 add no word.
  if (channels == 2) info += " ステレオ";
  if (channels == 1) info += " モノラル";
  return info;
}

bool isReadableWave(const unsigned char* data, std::size_t size) {
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  // Set by the latest "fmt " chunk: true when its channel count, sample rate and bits per sample
  // are all nonzero.
  bool format = false;
  std::size_t position = 12;
  // Continues only while a whole 8-byte chunk header fits in the bytes left.
  while (size - position >= 8) {
    const unsigned char* chunk = data + position;
    const std::uint32_t length = readLe32(chunk + 4);
    // Compared by subtraction so a huge length cannot wrap the sum.
    if (length > size - position - 8) return false;  // cut off
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) return false;
      const unsigned char* body = chunk + 8;
      format = readLe16(body + 2) != 0 && readLe32(body + 4) != 0 && readLe16(body + 14) != 0;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The first "data" chunk decides, and it counts only after a valid "fmt " chunk.
      return format;
    }
    // Chunks are padded to an even length.
    position += 8 + std::size_t(length) + (length & 1);
    if (position > size) return false;
  }
  // Bytes that end before any "data" chunk fail.
  return false;
}

// Looks only at the project cast; changes pending in a dialog are not seen here.
int firstEmptySoundSlot(const memberdata& cast) {
  int slot = 0;
  while (slot < memberdata::kSounds && cast.wave[slot].Get()) ++slot;
  return slot < memberdata::kSounds ? slot : -1;
}

bool storeSound(CWave& sound, const std::vector<unsigned char>& wave, const std::string& fileName) {
  // The name is set only after Open has accepted the bytes.
  if (!sound.Open(reinterpret_cast<const char*>(wave.data()), long(wave.size()))) return false;
  sound.SetWavName(platform::utf8ToCp932(fileName).c_str());
  return true;
}

std::vector<unsigned char> readSoundForCast(const std::string& path, std::string& message) {
  const std::string fileName = std::filesystem::path(path).filename().string();
  sound_import::SoundFile sound = sound_import::readSoundFile(path);
  // A too-long sound gets its own message with the limit; any other failure, and decoded bytes
  // that are not a whole WAVE image, get the general message.
  if (sound.status == sound_import::SoundStatus::TooLong) {
    message = fileName + " は長すぎるため読み込めません。音声は WAVE にして " +
              sound_import::limitText(sound) + "まで登録できます。";
    return {};
  }
  if (sound.status != sound_import::SoundStatus::Ok ||
      !isReadableWave(sound.wave.data(), sound.wave.size())) {
    message = fileName + " は音声ファイル (WAVE, MP3, OGG, Opus, FLAC) として読み込めません。";
    return {};
  }
  // The bytes are moved out; an empty vector marks failure, so callers test empty().
  return std::move(sound.wave);
}

SoundRegistration::SoundRegistration(CTavrinexDoc& doc, UserPrompts& prompts)
    : m_doc(doc), m_prompts(prompts) {
  fillRows();
}

SoundRegistration::~SoundRegistration() { stop(); }

CWave& SoundRegistration::soundIn(int slot) const {
  const auto change = m_changes.find(slot);
  return change != m_changes.end() ? *change->second : m_doc.engine()->cast->wave[slot];
}

CWave& SoundRegistration::changeSlot(int slot) {
  // A slot keeps its loop flag through a new sound, as when it is stored in place.
  auto sound = std::make_unique<CWave>();
  // The flag is read before the assignment below, because for a slot already changed soundIn reads
  // that change, which the assignment destroys.
  sound->SetFlag(soundIn(slot).GetFlag());
  std::unique_ptr<CWave>& change = m_changes[slot];
  change = std::move(sound);
  return *change;
}

int SoundRegistration::firstEmptySlot() const {
  int slot = 0;
  while (slot < memberdata::kSounds && soundIn(slot).Get()) ++slot;
  return slot < memberdata::kSounds ? slot : -1;
}

void SoundRegistration::fillRows() {
  // Row 0 is always "無音"; slot rows follow in slot order because slots are scanned upward.
  m_rows.assign(1, SoundRow{-1, "無音", ""});
  for (int slot = 0; slot < memberdata::kSounds; ++slot) {
    if (soundIn(slot).Get()) m_rows.push_back(rowFor(slot));
  }
}

SoundRow SoundRegistration::rowFor(int slot) const {
  const CWave& wave = soundIn(slot);
  SoundRow row;
  row.slot = slot;
  const char* name = wave.GetWavName();
  row.name = name ? platform::cp932ToUtf8(name) : std::string();
  int channels = 0, rate = 0, bits = 0, milliseconds = 0;
  // When Info fails the info text stays empty.
  if (wave.Info(&channels, &rate, &bits, &milliseconds))
    row.info = soundInfoText(channels, rate, bits);
  return row;
}

SoundAdd SoundRegistration::add() {
  // Checked before the file dialog, so a full cast never asks for a file.
  if (firstEmptySlot() < 0) {
    m_prompts.message("音声データは50個まで登録できます。", MessageIcon::Warning);
    return SoundAdd::Full;
  }
  const std::string path = m_prompts.chooseFileToOpen(kFileFilter);
  if (path.empty()) return SoundAdd::Cancelled;
  return addFile(path);
}

SoundAdd SoundRegistration::addFile(const std::string& path) {
  const int slot = firstEmptySlot();
  // Checked again for callers that pass a path directly.
  if (slot < 0) return SoundAdd::Full;
  std::string message;
  const std::vector<unsigned char> wave = readSoundForCast(path, message);
  if (wave.empty()) {
    m_prompts.message(message, MessageIcon::Warning);
    return SoundAdd::Unreadable;
  }
  const std::string fileName = std::filesystem::path(path).filename().string();
  // When Open fails, no row is added and the slot's entry is erased from the map.
  if (!storeSound(changeSlot(slot), wave, fileName)) {
    m_changes.erase(slot);
    return SoundAdd::Unreadable;
  }
  // Rows stay in slot order.
  std::size_t at = 1;
  while (at < m_rows.size() && m_rows[at].slot < slot) ++at;
  m_rows.insert(m_rows.begin() + std::ptrdiff_t(at), rowFor(slot));
  return SoundAdd::Added;
}

bool SoundRegistration::remove(int row) {
  // Row 0 is the "無音" row and cannot be removed.
  if (row <= 0 || row >= int(m_rows.size())) return false;
  const int slot = m_rows[std::size_t(row)].slot;
  // Tests the project's own sound, not soundIn: a project sound gets an empty change so OK empties
  // its slot.
  if (m_doc.engine()->cast->wave[slot].Get()) {
    changeSlot(slot);
  } else {
    m_changes.erase(slot);  // added in this dialog: nothing is left to change
  }
  m_rows.erase(m_rows.begin() + row);
  return true;
}

void SoundRegistration::play(int row) {
  if (row > 0 && row < int(m_rows.size())) {
    // Plays the dialog's view of the slot, so a sound added but not yet committed can be heard.
    soundIn(m_rows[std::size_t(row)].slot).Play();
  } else {
    stop();
  }
}

// Stopping always goes through slot 0's CWave, whatever row is playing.
void SoundRegistration::stop() { m_doc.engine()->cast->wave[0].Stop(); }

void SoundRegistration::commit() {
  stop();
  // registerSounds leaves the map's sounds empty; clearing then drops the entries and fillRows
  // rereads the project.
  registerSounds(m_doc, m_changes);
  m_changes.clear();
  fillRows();
}

void SoundRegistration::revert() {
  // Nothing reached the project, so clearing the map is enough before the rows are rebuilt from
  // the cast.
  stop();
  m_changes.clear();
  fillRows();
}

}  // namespace studio
