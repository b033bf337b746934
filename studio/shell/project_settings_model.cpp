/*
 * Converts between a ProjectSettings record and the dialog's texts and choices. The constructor
 * fills the model, refusal() decides whether OK is allowed, apply() writes only values that parse
 * and are in range, and applyProjectSettings wraps apply in an undoable edit.
 */
#include "studio/shell/project_settings_model.h"

#include <charconv>
#include <cstring>

#include "studio/shell/edit.h"
#include "studio/shell/settings_step.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

namespace studio {

namespace {

// When the text does not parse or is out of range, *field is left alone. For example, width "2000"
// against 320 to 1600 keeps the old width.
void storeIfIn(const std::string& text, IntRange range, std::int32_t* field) {
  int value = 0;
  if (parseEditNumber(text, &value) && range.holds(value)) *field = value;
}

bool sameSettings(const ProjectSettings& a, const ProjectSettings& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

bool parseEditNumber(const std::string& text, int* value) {
  // Spaces and tabs are trimmed from both ends, and empty or blank text fails. " +42 " gives 42.
  // "12a" fails because from_chars stops before the end. A value beyond int fails with an
  // out-of-range error.
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return false;
  std::size_t end = text.find_last_not_of(" \t") + 1;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  if (*first == '+') ++first;  // from_chars takes a minus sign only
  int parsed = 0;
  auto [stop, error] = std::from_chars(first, last, parsed);
  if (error != std::errc() || stop != last) return false;
  *value = parsed;
  return true;
}

ProjectSettingsModel::ProjectSettingsModel(const ProjectSettings& settings)
    : widthText(std::to_string(settings.width)),
      heightText(std::to_string(settings.height)),
      lengthText(std::to_string(settings.length)),
      backMode(settings.backMode),
      color(std::uint32_t(settings.backColor)),
      speed(settings.speed) {
  // A stage size that matches an entry selects it. Any other size stays free-size with index -1.
  for (std::size_t i = 0; i < kFixedStageSizes.size(); ++i) {
    if (kFixedStageSizes[i].width == settings.width &&
        kFixedStageSizes[i].height == settings.height) {
      fixedSize = true;
      fixedIndex = int(i);
    }
  }
}

std::string ProjectSettingsModel::refusal() const {
  int length = 0;
  // Only the length can block OK. "999" or "abc" gives the message, while a bad width or height is
  // just dropped by apply.
  if (parseEditNumber(lengthText, &length) && kLengthRange.holds(length)) return {};
  return "フレーム数には " + std::to_string(kLengthRange.low) + " から " +
         std::to_string(kLengthRange.high) + " までの値を入力してください。";
}

void ProjectSettingsModel::apply(ProjectSettings& settings) const {
  settings.backColor = std::int32_t(color);
  // No radio checked (a mode from a damaged file) keeps the old mode.
  if (kBackModeRange.holds(backMode)) settings.backMode = backMode;
  // In fixed mode the width and height texts are ignored, and an index outside the table keeps the
  // old size.
  if (fixedSize) {
    if (fixedIndex >= 0 && fixedIndex < int(kFixedStageSizes.size())) {
      settings.width = kFixedStageSizes[std::size_t(fixedIndex)].width;
      settings.height = kFixedStageSizes[std::size_t(fixedIndex)].height;
    }
  } else {
    storeIfIn(widthText, kFreeWidthRange, &settings.width);
    storeIfIn(heightText, kFreeHeightRange, &settings.height);
  }
  storeIfIn(lengthText, kLengthRange, &settings.length);
  settings.speed = speed;
}

bool applyProjectSettings(CTavrinexDoc& doc, const ProjectSettingsModel& model) {
  ProjectSettings& settings = *doc.settings();
  const ProjectSettings before = settings;
  {
    // keepSettings must run before apply so that its step holds the old values. The stage size is
    // refreshed inside the edit, and the Edit ends at the closing brace, before the comparison and
    // the redraw.
    Edit edit(doc, "プロジェクト設定", UpdateAll);
    keepSettings(edit);
    model.apply(settings);
    doc.refreshStageSize();
  }
  const bool changed = !sameSettings(before, settings);
  // Every view is redrawn, even when nothing changed.
  doc.UpdateAllViews(UpdateAll);
  return changed;
}

}  // namespace studio
