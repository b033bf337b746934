/*
 * Registers a recording view with the document for each test's lifetime, so tests can read the
 * update hints commands send, and gives direct access to the document's score for storing cells,
 * background cells and labels. FakeHost stands in for the timeline window: it returns preset
 * answers and keeps what the commands ask of it. Tests set the selection through select and then
 * call the code under test on doc.
 */
#pragma once
// A document with an in-memory clipboard for the timeline tests, with helpers
// that store cells and labels and read back what a track holds.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/score/framedata.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"
#include "studio/timeline/timeline_commands.h"

namespace timeline_test {

class TimelineTest : public ::testing::Test {
protected:
  TimelineTest() { doc.addView(&view); }
  ~TimelineTest() override { doc.removeView(&view); }

  framedata& score() { return *doc.engine()->score; }

  // Each cell gets x from its frame, frame 10 giving x 110, and a 40 by 30 size; a failed Set ends
  // only this helper, since ASSERT in a void function returns from it, not from the test.
  void storeCell(int track, int frame, int member, int flags = 0, int group = 0) {
    itemdata cell;
    cell.member = member;
    cell.group = group;
    cell.frame = frame;
    cell.x = 100 + frame;
    cell.width = 40;
    cell.height = 30;
    cell.flags = flags;
    ASSERT_EQ(score().Set(track, &cell), 1);
  }
  // Background cells always carry flags 1, and BGSet's result is not checked.
  void storeBackground(int frame, int member) {
    itemdata cell;
    cell.member = member;
    cell.frame = frame;
    cell.flags = 1;
    score().BGSet(&cell);
  }
  // Copies at most kNameSize - 1 bytes of the name and fills only the first jump slot.
  void storeLabel(int frame, const char* name, int jump = -1, int sound = -1) {
    labeldata record;
    std::strncpy(record.name, name, labeldata::kNameSize - 1);
    record.jump[0] = jump;
    record.sound = sound;
    record.frame = frame;
    score().LabelSet(&record);
  }
  // Frames of the stored cells of a track, in order.
  std::vector<int> storedFrames(int track) {
    std::vector<int> frames;
    // Walks the track's cells from firstCell through each cell's next link until null.
    for (const itemdata* c = score().track(track).firstCell(); c; c = c->next) {
      frames.push_back(c->frame);
    }
    return frames;
  }
  // Row is zero-based with -1 for the background row; start and end both count as inside the
  // selection.
  void select(int row, int start, int end) {
    doc.SelectedTrack = row;
    doc.SelectionStart = start;
    doc.SelectionEnd = end;
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  // Built after the clipboard and prompts it takes; the view follows and is added in the
  // constructor body.
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::RecordingView view;
};

// Records what the commands ask of the window.
class FakeHost : public studio::TimelineHost {
public:
  // Records the offered entry and returns answer; -1 plays a cancelled choice, and -2 left in
  // offered means the host was never asked.
  int chooseEffect(int preselected) override {
    offered = preselected;
    return answer;
  }
  void editFrameFunction(int frame) override { editedFrame = frame; }
  // Counts each run and reports wizardChanges, false unless a test sets it, as whether anything
  // changed.
  bool runWizard() override {
    ++wizardRuns;
    return wizardChanges;
  }
  void forwardToMainWindow(int id) override { forwarded.push_back(id); }

  int answer = -1;
  int offered = -2;
  int editedFrame = -1;
  int wizardRuns = 0;
  bool wizardChanges = false;
  std::vector<int> forwarded;
};

}  // namespace timeline_test
