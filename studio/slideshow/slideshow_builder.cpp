/*
 * Builds a slideshow into an open document as one Edit, which buildSlideshow cancels whenever
 * buildInto reports that nothing was built. buildInto first checks the request. It then picks the
 * fastest speed at which the show fits the project length, plans the cells and sets the stage.
 * Next it imports every picture into empty cast slots, places the planned cells and then sizes and
 * flags them, and it registers the music last. A step that fails returns at once with its error
 * and leaves it to the cancel to take back what earlier steps changed.
 */
#include "studio/slideshow/slideshow_builder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/cast/memberdata.h"
#include "engine/codec/import/picture_members.h"
#include "engine/render/aspect_fit.h"
#include "engine/score/framedata.h"
#include "engine/score/labeldata.h"
#include "platform/encoding.h"
#include "studio/castedit/sound_edits.h"
#include "studio/castedit/sound_registration.h"
#include "studio/shell/edit.h"
#include "studio/shell/project_settings_model.h"
#include "studio/shell/settings_step.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"
#include "studio/slideshow/slideshow_plan.h"
#include "studio/wizard/script_statement.h"

namespace slideshow {

namespace {

SlideshowOutcome failed(std::string error) {
  SlideshowOutcome outcome;
  outcome.error = std::move(error);
  return outcome;
}

// The caller gets the picture's path and the codec's failure kind so that it can word its own
// message; error still carries a generic one.
SlideshowOutcome unreadable(const std::string& picture, codec::PictureFailure failure) {
  SlideshowOutcome outcome = failed(picture + ": cannot be read as a picture");
  outcome.failedPicture = picture;
  outcome.pictureFailure = failure;
  return outcome;
}

void setStage(studio::Edit& edit, const SlideshowRequest& request, int speed, int frames) {
  CTavrinexDoc& doc = edit.doc();
  // Called before any setting changes, so the settings as they were belong to this edit.
  studio::keepSettings(edit);
  ProjectSettings& settings = *doc.settings();
  settings.width = request.width;
  settings.height = request.height;
  settings.speed = speed;
  settings.backColor = request.backColor;
  // A show shorter than the project's minimum length still gets a valid length.
  settings.length = std::max(studio::kLengthRange.low, frames);
  doc.refreshStageSize();
}

// The cell the program placed at the frame, fitted to the stage and given
// the plan's flags.
void finishCell(CTavrinexDoc& doc, const SlideCell& planned, int slot) {
  framedata& score = *doc.engine()->score;
  const ProjectSettings& settings = *doc.settings();
  // The cell is read back after PlaceMember stored it, so only its size and flags change here.
  itemdata cell = score.Get(1, planned.frame);
  const CSize size = doc.engine()->cast->GetMemberSize(slot);
  // The member's own size is scaled to the largest size that fits the stage while keeping its
  // aspect.
  const CSize fitted = fitAspect(size, CSize(settings.width, settings.height));
  cell.width = fitted.cx;
  cell.height = fitted.cy;
  cell.flags = planned.flags;
  score.Set(1, &cell);
}

bool registerMusic(CTavrinexDoc& doc, const std::string& path, std::string& error) {
  // A negative slot means the cast has no free sound slot, and the error names the file that could
  // not go in.
  const int slot = studio::firstEmptySoundSlot(*doc.engine()->cast);
  if (slot < 0) {
    error = path + ": no empty sound slot is left for it";
    return false;
  }
  std::string message;
  const std::vector<unsigned char> wave = studio::readSoundForCast(path, message);
  auto sound = std::make_unique<CWave>();
  const std::string fileName = std::filesystem::path(path).filename().string();
  // An empty read and a failed store give the same error; the reader's message is not passed on.
  if (wave.empty() || !studio::storeSound(*sound, wave, fileName)) {
    error = path + ": cannot be read as music";
    return false;
  }
  // A song shorter than the show starts again until the show does.
  sound->SetFlag(1);
  studio::NewSounds music;
  music[slot] = std::move(sound);
  studio::registerSounds(doc, music);
  labeldata label;
  // The label name is converted to CP932 and copied with at most kNameSize - 1 bytes.
  const std::string name = platform::utf8ToCp932("スライドショー");
  std::strncpy(label.name, name.c_str(), labeldata::kNameSize - 1);
  // The label refers to the sound slot counted from one (slot 0 is stored as 1), and frame 0 makes
  // the music start with the show.
  label.sound = slot + 1;
  label.frame = 0;
  doc.engine()->score->LabelSet(&label);
  return true;
}

SlideshowOutcome buildInto(studio::Edit& edit, const SlideshowRequest& request) {
  CTavrinexDoc& doc = edit.doc();
  const int count = int(request.pictures.size());
  if (count == 0) return failed("no pictures were given");
  if (count > kMaxPictures) {
    return failed(std::to_string(count) + " pictures were given, but the cast holds " +
                  std::to_string(kMaxPictures) + ": " + std::to_string(kMaxPictures) +
                  " pictures fit");
  }
  // nullopt when the pictures do not fit even at the slowest of the speed settings that were
  // tried.
  const auto speed = speedThatFits(count, request.seconds, studio::kLengthRange.high);
  if (!speed) {
    return failed("a show of " + std::to_string(count) + " pictures of " +
                  std::to_string(request.seconds) + " seconds is longer than a project can be");
  }
  SlideTiming timing;
  timing.pictureFrames = secondsToFrames(request.seconds, *speed);
  // A non-zero change that rounds to 0 or 1 frames is raised to 2, the least that checkTiming
  // accepts; only 0 seconds means no change at all.
  timing.changeFrames =
      request.changeSeconds > 0 ? std::max(2, secondsToFrames(request.changeSeconds, *speed)) : 0;
  if (auto problem = checkTiming(timing)) return failed(*problem);

  const SlidePlan plan = planSlideshow(count, timing, wizard::effectBits(request.effect));
  // plan.frames becomes the project length, raised to the minimum when it is shorter.
  setStage(edit, request, *speed, plan.frames);
  // Each picture into the next empty slot; an animation takes several.
  std::vector<int> slots;
  memberdata& cast = *doc.engine()->cast;
  // next carries over from picture to picture, so each search starts where the previous picture
  // went, and slots[i] is the first slot that picture i took.
  int next = 0;
  for (const std::string& picture : request.pictures) {
    while (next < memberdata::kSlots && !picture_import::isEmptySlot(cast, next)) ++next;
    if (next == memberdata::kSlots) return failed(picture + ": no empty cast slot is left for it");
    // The import goes to the slot set in SelectedMember, so that slot is chosen before each
    // import.
    doc.SelectedMember = next;
    codec::PictureFailure failure = codec::PictureFailure::None;
    if (!doc.ImportImageFile(picture, false, &failure)) return unreadable(picture, failure);
    slots.push_back(next);
  }
  // Placed first and linked afterwards: a linked run would push later cells
  // onto the next track.
  const int centreX = request.width / 2;
  const int centreY = request.height / 2;
  // Every cell is first placed at the stage's centre; finishCell then sets its size and flags.
  for (const SlideCell& cell : plan.cells) {
    if (!doc.PlaceMember(0, cell.frame, slots[std::size_t(cell.picture)], centreX, centreY))
      return failed("the cell at frame " + std::to_string(cell.frame) + " could not be placed");
  }
  for (const SlideCell& cell : plan.cells) finishCell(doc, cell, slots[std::size_t(cell.picture)]);

  SlideshowOutcome outcome;
  // A music failure leaves built false with the error filled in, so buildSlideshow cancels the
  // pictures and cells as well.
  if (request.music && !registerMusic(doc, *request.music, outcome.error)) return outcome;
  outcome.built = true;
  outcome.speed = *speed;
  outcome.frames = plan.frames;
  return outcome;
}

}  // namespace

SlideshowOutcome buildSlideshow(CTavrinexDoc& doc, const SlideshowRequest& request) {
  studio::Edit edit(doc, "スライドショーの作成", studio::UpdateAll);
  SlideshowOutcome outcome = buildInto(edit, request);
  if (!outcome.built) edit.cancel();
  return outcome;
}

}  // namespace slideshow
