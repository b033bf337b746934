/*
 * Keeps undo steps for the project settings. keepSettings copies the record when an edit starts,
 * finish() takes the record as it then stands, and undo or redo copy a whole record back and
 * refresh the stage size.
 */
#include "studio/shell/settings_step.h"

#include <cstring>
#include <memory>

#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {
namespace {

class SettingsStep : public EditStep {
public:
  explicit SettingsStep(const ProjectSettings& before) : m_before(before) {}

  bool finish(CTavrinexDoc& doc) override {
    m_after = *doc.settings();
    // A byte comparison of the two records; an edit that left the settings unchanged returns
    // false.
    return std::memcmp(&m_before, &m_after, sizeof m_after) != 0;
  }
  void undo(CTavrinexDoc& doc) override { put(doc, m_before); }
  void redo(CTavrinexDoc& doc) override { put(doc, m_after); }
  std::size_t bytes() const override { return sizeof *this; }
  bool absorb(EditStep& later) override {
    auto* other = dynamic_cast<SettingsStep*>(&later);
    if (!other) return false;
    // The earlier before is kept, so a merged run undoes to the settings before its first edit.
    m_after = other->m_after;
    return true;
  }

private:
  static void put(CTavrinexDoc& doc, const ProjectSettings& settings) {
    *doc.settings() = settings;
    doc.refreshStageSize();
  }

  ProjectSettings m_before;
  ProjectSettings m_after;
};

}  // namespace

void keepSettings(Edit& edit) {
  // A document without a settings record gets no step.
  if (!edit.doc().settings()) return;
  edit.keep(std::make_unique<SettingsStep>(*edit.doc().settings()));
}

}  // namespace studio
