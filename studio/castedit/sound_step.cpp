#include "studio/castedit/sound_step.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/cast/memberdata.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {
namespace {

struct SoundCopy {
  bool filled = false;
  std::vector<char> bytes;
  bool named = false;
  std::string name;
  int loop = 0;

  explicit SoundCopy(const CWave& wave)
      : filled(wave.Get() != 0), named(wave.GetWavName() != nullptr), loop(wave.GetFlag()) {
    if (filled) {
      const auto* data = reinterpret_cast<const char*>(wave.Data());
      bytes.assign(data, data + wave.Size());
    }
    if (named) name = wave.GetWavName();
  }
  bool operator==(const SoundCopy& other) const {
    return filled == other.filled && bytes == other.bytes && named == other.named &&
           name == other.name && loop == other.loop;
  }
  void putInto(CWave& wave) const {
    wave.Close();
    if (filled) wave.Open(bytes.data(), long(bytes.size()));
    if (named) wave.SetWavName(name.c_str());
    wave.SetFlag(loop);
  }
};

class SoundStep : public EditStep {
public:
  explicit SoundStep(const memberdata& cast) {
    for (const CWave& wave : cast.wave) m_before.emplace_back(wave);
  }

  bool finish(CTavrinexDoc& doc) override {
    const memberdata& cast = *doc.engine()->cast;
    for (int slot = 0; slot < memberdata::kSounds; ++slot) {
      SoundCopy after(cast.wave[slot]);
      if (after == m_before[std::size_t(slot)]) continue;
      m_changes.push_back({slot, std::move(m_before[std::size_t(slot)]), std::move(after)});
    }
    m_before.clear();
    return !m_changes.empty();
  }
  void undo(CTavrinexDoc& doc) override {
    for (const Change& change : m_changes)
      change.before.putInto(doc.engine()->cast->wave[change.slot]);
  }
  void redo(CTavrinexDoc& doc) override {
    for (const Change& change : m_changes)
      change.after.putInto(doc.engine()->cast->wave[change.slot]);
  }
  std::size_t bytes() const override {
    std::size_t total = sizeof *this;
    for (const Change& change : m_changes) {
      total += sizeof change + change.before.bytes.size() + change.after.bytes.size();
    }
    return total;
  }
  bool absorb(EditStep& later) override {
    auto* other = dynamic_cast<SoundStep*>(&later);
    if (!other) return false;
    // Kept twice in one edit: the first holds the state before.
    if (!m_before.empty()) return true;
    for (Change& change : other->m_changes) {
      bool found = false;
      for (Change& mine : m_changes) {
        if (mine.slot != change.slot) continue;
        mine.after = std::move(change.after);
        found = true;
      }
      if (!found) m_changes.push_back(std::move(change));
    }
    return true;
  }

private:
  struct Change {
    int slot;
    SoundCopy before;
    SoundCopy after;
  };
  std::vector<SoundCopy> m_before;
  std::vector<Change> m_changes;
};

}  // namespace

void keepSounds(Edit& edit) {
  const CTavrinexDoc& doc = edit.doc();
  if (!doc.engine()) return;
  edit.keep(std::make_unique<SoundStep>(*doc.engine()->cast));
}

}  // namespace studio
