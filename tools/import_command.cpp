// tavrin-tool import PROJECT.nap FILE... [--slot N] [--keep-size]
// Files are sorted by their content: pictures go into the empty cast slots
// from N on, reduced to fit the stage unless --keep-size (an animation takes
// consecutive empty slots and a group); sounds go into the empty sound
// slots. The project is saved in place; a file that cannot be read is named
// and skipped.

#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/picture_members.h"
#include "engine/codec/import/sound_file.h"
#include "engine/codec/size_limits.h"
#include "studio/castedit/sound_registration.h"
#include "tools/arguments.h"
#include "tools/command_registry.h"
#include "tools/picture_failure_words.h"
#include "tools/tool_document.h"

namespace tool {

namespace {

// Returns kSlots when no slot from 'from' on is empty, and callers compare the result against
// kSlots.
int firstEmptySlot(const memberdata& cast, int from) {
  for (int slot = from; slot < memberdata::kSlots; ++slot) {
    if (picture_import::isEmptySlot(cast, slot)) return slot;
  }
  return memberdata::kSlots;
}

enum class FileKind { Picture, Sound, Other };

// The kind is judged from the first 16 bytes only, not from the file name; a missing or short file
// gives fewer bytes, possibly none.
FileKind kindOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  BYTE head[16] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // max() keeps a negative gcount from turning into a huge size_t.
  const auto size = std::size_t(std::max<std::streamsize>(in.gcount(), 0));
  if (picture_import::looksLikePicture(head, size)) return FileKind::Picture;
  if (sound_import::looksLikeSound(head, size)) return FileKind::Sound;
  return FileKind::Other;
}

// Every sound into the first empty sound slot; the number stored, and
// *all false when one was refused.
int importSounds(memberdata& cast, const std::vector<std::string>& sounds, std::ostream& out,
                 std::ostream& err, bool* all) {
  int stored = 0;
  for (const std::string& path : sounds) {
    // The search starts again for each sound, so each stored sound fills the next empty slot; a
    // negative result means none is left.
    const int slot = studio::firstEmptySoundSlot(cast);
    // When no slot is free, the file is not read at all.
    const sound_import::SoundFile sound =
        slot < 0 ? sound_import::SoundFile{} : sound_import::readSoundFile(path);
    const std::string name = std::filesystem::path(path).filename().string();
    if (slot < 0) {
      err << "tavrin-tool import: " << path << ": all 50 sound slots are filled\n";
    } else if (sound.status == sound_import::SoundStatus::TooLong) {
      err << "tavrin-tool import: " << path << ": too long; a sound may take up to "
          << (size_limits::kMaxWaveBytes >> 20) << " MB as WAVE"
          << (sound.rate > 0
                  ? " (about " +
                        std::to_string(size_limits::kMaxWaveBytes /
                                       (std::size_t(sound.rate) * sound.channels * 2) / 60) +
                        " minutes at this rate)"
                  : std::string())
          << "\n";
    } else if (sound.status != sound_import::SoundStatus::Ok ||
               !studio::isReadableWave(sound.wave.data(), sound.wave.size()) ||
               !studio::storeSound(cast.wave[slot], sound.wave, name)) {
      err << "tavrin-tool import: " << path
          << ": cannot be read as a sound (WAVE, MP3, OGG Vorbis, Opus, FLAC)\n";
    } else {
      // Printed member numbers count from 1, so slot 0 shows as "sound 1".
      out << path << ": sound " << slot + 1 << " (sound slot " << slot << ")\n";
      ++stored;
      continue;
    }
    *all = false;
  }
  return stored;
}

int runImport(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto args = Arguments::parse(words, {"slot"}, {"keep-size"}, error);
  auto fail = [&](const std::string& message, int code) {
    err << "tavrin-tool import: " << message << "\n";
    return code;
  };
  if (!args) return fail(error, kExitBadArguments);
  // The first positional word is the project, so at least one file must follow it.
  if (args->positional().size() < 2) {
    return fail("expected PROJECT.nap and at least one FILE", kExitBadArguments);
  }
  int slot = 0;
  if (args->has("slot")) {
    const auto given = args->integer("slot", 0, memberdata::kSlots - 1, error);
    if (!given) return fail(error, kExitBadArguments);
    slot = int(*given);
  }
  const std::string& project = args->positional()[0];
  ToolDocument document(err);
  if (!document.load(project, error)) return fail(project + ": " + error, kExitBadFile);
  CTavrinexDoc& doc = document.doc;
  memberdata& cast = *doc.engine()->cast;

  std::vector<std::string> pictures;
  std::vector<std::string> sounds;
  bool allImported = true;
  // Files are sorted into two lists first, so all pictures are imported before any sound, whatever
  // their order on the command line.
  for (std::size_t i = 1; i < args->positional().size(); ++i) {
    const std::string& path = args->positional()[i];
    switch (kindOf(path)) {
      case FileKind::Picture:
        pictures.push_back(path);
        break;
      case FileKind::Sound:
        sounds.push_back(path);
        break;
      case FileKind::Other:
        err << "tavrin-tool import: " << path
            << ": neither a picture (BMP, PNG, JPEG, GIF, WebP, HEIC, AVIF, TIFF) nor a sound "
               "(WAVE, MP3, OGG Vorbis, Opus, FLAC) that can be read\n";
        allImported = false;
    }
  }
  int imported = 0;
  // The callback is called with each file's index in pictures and its result, in the order of that
  // list.
  picture_import::importPictureFilesInOrder(
      pictures, doc.pictureImportOptions(args->has("keep-size")),
      [&](std::size_t i, picture_import::ImportResult picture) {
        const std::string& name = pictures[i];
        // slot carries over between calls, so each search starts at the previous picture's first
        // slot, and pictures never land before --slot or the slots already taken.
        slot = firstEmptySlot(cast, slot);
        picture_import::StoredPicture stored;
        if (picture && slot < memberdata::kSlots) {
          // StoreImportedPicture places the picture at the selected member, so the slot just found
          // is selected first.
          doc.SelectedMember = slot;
          stored = doc.StoreImportedPicture(*picture);
        }
        if (!picture) {
          err << "tavrin-tool import: " << name << ": " << pictureFailureWords(picture.failure())
              << "\n";
        } else if (stored.members.empty()) {
          err << "tavrin-tool import: " << name << ": too few empty cast slots are left\n";
        } else {
          out << name << ": member " << stored.members.front() + 1 << " (slot "
              << stored.members.front() << ")";
          if (stored.members.size() > 1) {
            out << " to member " << stored.members.back() + 1 << ", " << stored.members.size()
                << " frames";
            if (stored.group) out << " in group " << stored.group;
          }
          out << "\n";
          ++imported;
          return;
        }
        allImported = false;
      });
  imported += importSounds(cast, sounds, out, err, &allImported);
  // The project is saved only when something was stored; if every file failed, the project file is
  // left untouched.
  if (imported > 0) {
    doc.SetModifiedFlag();
    if (!document.save(project, error)) return fail(project + ": " + error, kExitBadFile);
  }
  // Exit 1 when any file failed, even though the others were saved.
  return allImported ? kExitOk : kExitBadFile;
}

const CommandRegistration kImport{
    {"import", "import PROJECT.nap FILE... [--slot N] [--keep-size]   (N: first cast slot, 0-99)",
     runImport}};

}  // namespace

}  // namespace tool
