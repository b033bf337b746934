/*
 * Commits a map of new sounds to the document's slots inside one Edit, then refreshes every view.
 */
#include "studio/castedit/sound_edits.h"

#include "engine/cast/wave.h"
#include "studio/castedit/sound_step.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

namespace studio {

void registerSounds(CTavrinexDoc& doc, NewSounds& sounds) {
  {
    Edit edit(doc, "音声データの登録", UpdateAll);
    for (auto& [slot, sound] : sounds) {
      // A null entry leaves its slot untouched.
      if (sound) replaceSound(edit, slot, *sound);
    }
  }
  // Runs after the block has closed the Edit.
  doc.UpdateAllViews(UpdateAll);
}

}  // namespace studio
