/*
 * Records one sound slot inside an undo Edit. replaceSound swaps the new sound into the cast and
 * hands the old one to a SoundStep, which swaps it back on undo and forward again on redo. finish
 * reports whether the slot really changed, and absorb merges a later step on the same slot into
 * the earlier one.
 */
#include "studio/castedit/sound_step.h"

#include <cstring>
#include <memory>

#include "engine/cast/memberdata.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {
namespace {

bool sameName(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

// Compares presence, size, loop flag, name and bytes, so finish returns false when a sound is
// replaced by an identical one.
bool sameSound(const CWave& a, const CWave& b) {
  return a.Get() == b.Get() && a.Size() == b.Size() && a.GetFlag() == b.GetFlag() &&
         sameName(a.GetWavName(), b.GetWavName()) &&
         (a.Size() == 0 || std::memcmp(a.Data(), b.Data(), std::size_t(a.Size())) == 0);
}

class SoundStep : public EditStep {
public:
  // Takes over the slot's sound from before.
  SoundStep(int slot, CWave& before) : m_slot(slot) { m_kept.Exchange(before); }

  bool finish(CTavrinexDoc& doc) override {
    return !sameSound(m_kept, doc.engine()->cast->wave[m_slot]);
  }
  void undo(CTavrinexDoc& doc) override { doc.engine()->cast->wave[m_slot].Exchange(m_kept); }
  // Undo and redo are the same exchange, so each call toggles the slot between the two sounds.
  void redo(CTavrinexDoc& doc) override { doc.engine()->cast->wave[m_slot].Exchange(m_kept); }
  // Counts the kept sound's bytes and its name with the terminator.
  std::size_t bytes() const override {
    const char* name = m_kept.GetWavName();
    return sizeof *this + std::size_t(m_kept.Size()) + (name ? std::strlen(name) + 1 : 0);
  }
  bool absorb(EditStep& later) override {
    auto* other = dynamic_cast<SoundStep*>(&later);
    // The earlier keeps the older sound; the later's is the one in between.
    return other && other->m_slot == m_slot;
  }

private:
  int m_slot;
  CWave m_kept;
};

}  // namespace

void replaceSound(Edit& edit, int slot, CWave& sound) {
  CTavrinexDoc& doc = edit.doc();
  // A missing engine or an out-of-range slot does nothing: the sound is left as given and no step
  // is kept.
  if (!doc.engine() || slot < 0 || slot >= memberdata::kSounds) return;
  doc.engine()->cast->wave[slot].Exchange(sound);
  edit.keep(std::make_unique<SoundStep>(slot, sound));
}

}  // namespace studio
