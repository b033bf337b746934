#pragma once
// The frame function dialog's rules: a frame's label is a name, a random jump
// to up to five named labels, or a sound; OK replaces the frame's whole
// record with one of the current tab's kind.

#include <string>
#include <vector>

#include "engine/score/labeldata.h"

class CTavrinexDoc;

namespace studio {

enum class FrameFunctionTab { Label = 0, Jump = 1, Sound = 2 };

// The tab a label opens on: its name, else its jump, else its sound.
FrameFunctionTab openingTab(const labeldata& label);
// The prompt above the tab's input.
const char* framePromptText(FrameFunctionTab tab);

class FrameFunctionModel {
public:
  static constexpr int kMaxJumps = labeldata::kJumps;
  static constexpr int kMaxNameBytes = labeldata::kNameSize - 1;
  // Characters the name edit takes; the stored name is cut to kMaxNameBytes.
  static constexpr int kMaxTypedCharacters = labeldata::kNameSize;

  struct JumpChoice {
    int frame = 0;
    std::string name;  // UTF-8
    bool selected = false;
  };
  struct SoundChoice {
    int slot = -1;     // -1: "無音"
    std::string name;  // UTF-8
  };
  // What OK did: closed (the score may have changed), or refused with a message.
  struct Outcome {
    bool closes = true;
    std::string message;
  };

  FrameFunctionModel(CTavrinexDoc& doc, int frame);

  int frame() const { return m_frame; }
  FrameFunctionTab tab = FrameFunctionTab::Label;
  std::string name;  // UTF-8, as in the edit
  std::vector<JumpChoice> jumps;
  std::vector<SoundChoice> sounds;  // "無音" first
  int soundChoice = 0;              // index into sounds; -1 none

  int selectedJumpCount() const;
  Outcome ok();
  // "削除": the frame loses its record.
  void erase();

private:
  labeldata freshRecord() const;

  CTavrinexDoc& m_doc;
  int m_frame;
};

// The name's CP932 bytes, cut to what a label holds without splitting a character.
std::string labelNameBytes(const std::string& utf8);

}  // namespace studio
