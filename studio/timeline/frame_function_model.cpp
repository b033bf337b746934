/*
 * Builds the frame function dialog's state from the label record at one frame. It converts the
 * CP932 names of the label, the named frames and the sounds to UTF-8, and records which of them
 * the label already uses. ok() turns the current tab back into one fresh record stored inside an
 * undoable Edit. A blank name erases the record instead, and too many jumps are refused with a
 * message. erase() removes the record in its own Edit.
 */
#include "studio/timeline/frame_function_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "studio/shell/edit.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/timeline/timeline_hints.h"

namespace studio {

namespace {

constexpr const char* kNoSound = "無音";
constexpr const char* kJumpLimitFormat =
    "ジャンプ分岐は%d個までしかできません。\n%d個までにしてください。";

// Both format arguments are the limit, because the message names it twice.
std::string jumpLimitMessage() {
  char text[160];
  std::snprintf(text, sizeof text, kJumpLimitFormat, FrameFunctionModel::kMaxJumps,
                FrameFunctionModel::kMaxJumps);
  return text;
}

// strnlen stops at the field's size, so a name filling the whole field with no terminator is still
// read safely.
std::string fieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

}  // namespace

// A name takes precedence, then a first jump, then a sound. A record with none of them opens on
// the Label tab.
FrameFunctionTab openingTab(const labeldata& label) {
  if (label.hasName()) return FrameFunctionTab::Label;
  if (label.jump[0] != -1) return FrameFunctionTab::Jump;
  if (label.sound != -1) return FrameFunctionTab::Sound;
  return FrameFunctionTab::Label;
}

const char* framePromptText(FrameFunctionTab tab) {
  switch (tab) {
    case FrameFunctionTab::Label:
      return "ラベルの入力";
    case FrameFunctionTab::Jump:
      return "ジャンプ先の選択";
    case FrameFunctionTab::Sound:
      return "音声の選択";
  }
  // Reached only for a value outside the enum, which gets an empty prompt.
  return "";
}

std::string labelNameBytes(const std::string& utf8) {
  std::string bytes = platform::utf8ToCp932(utf8);
  // The cut backs off to a character boundary, so a double-byte character straddling the limit is
  // dropped whole.
  bytes.resize(platform::cp932PrefixLength(bytes, FrameFunctionModel::kMaxNameBytes));
  return bytes;
}

FrameFunctionModel::FrameFunctionModel(CTavrinexDoc& doc, int frame) : m_doc(doc), m_frame(frame) {
  const framedata& score = *doc.engine()->score;
  const labeldata label = score.LabelGet(frame);
  tab = openingTab(label);
  name = platform::cp932ToUtf8(fieldText(label.name, sizeof label.name));

  // A negative count is clamped to zero. LabelGetFrame then fills one frame number per named label
  // into the buffer sized by that count.
  std::vector<std::int32_t> named(std::size_t(std::max(0, score.LabelGetNum())));
  score.LabelGetFrame(named.data());
  for (std::int32_t target : named) {
    const labeldata record = score.LabelGet(target);
    // A named frame starts ticked when it is among this label's current jump targets.
    const bool chosen =
        std::find(std::begin(label.jump), std::end(label.jump), target) != std::end(label.jump);
    jumps.push_back(
        {target, platform::cp932ToUtf8(fieldText(record.name, sizeof record.name)), chosen});
  }

  // "無音" is always index 0 with slot -1, and it stays chosen unless a sound below matches.
  sounds.push_back({-1, kNoSound});
  soundChoice = 0;
  const memberdata& cast = *doc.engine()->cast;
  for (int slot = 0; slot < memberdata::kSounds; ++slot) {
    const CWave& wave = cast.wave[slot];
    // Empty slots are skipped, so an index into sounds need not equal the slot. label.sound is the
    // slot plus one, so a stored 3 selects slot 2's entry.
    if (!wave.Get()) continue;
    const char* wavName = wave.GetWavName();
    if (label.sound == slot + 1) soundChoice = int(sounds.size());
    sounds.push_back({slot, platform::cp932ToUtf8(wavName ? wavName : "")});
  }
}

int FrameFunctionModel::selectedJumpCount() const {
  return int(std::count_if(jumps.begin(), jumps.end(),
                           [](const JumpChoice& choice) { return choice.selected; }));
}

labeldata FrameFunctionModel::freshRecord() const {
  // Only the frame is set. Every other field keeps its default, so the stored record carries only
  // the current tab's kind.
  labeldata record;
  record.frame = m_frame;
  return record;
}

FrameFunctionModel::Outcome FrameFunctionModel::ok() {
  // The check runs before the Edit opens, so a refusal records no undo step and leaves the score
  // untouched.
  if (tab == FrameFunctionTab::Jump && selectedJumpCount() > kMaxJumps) {
    return {false, jumpLimitMessage()};
  }
  framedata& score = *m_doc.engine()->score;
  Edit edit(m_doc, "フレームファンクション", kHintScoreChanged);
  labeldata record = freshRecord();
  switch (tab) {
    case FrameFunctionTab::Label: {
      const std::string bytes = labelNameBytes(name);
      // A name that is empty after conversion erases the frame's record instead of storing a
      // nameless one.
      if (bytes.empty()) {
        score.LabelErase(m_frame);
        return {};
      }
      // bytes holds at most kNameSize - 1 bytes, so the copy always fits the name field.
      std::memcpy(record.name, bytes.data(), bytes.size());
      break;
    }
    case FrameFunctionTab::Jump: {
      int next = 0;
      for (const JumpChoice& choice : jumps) {
        // The earlier limit check guarantees at most kMaxJumps ticked entries, so next stays
        // inside record.jump.
        if (choice.selected) record.jump[next++] = choice.frame;
      }
      break;
    }
    case FrameFunctionTab::Sound:
      // An out-of-range choice or "無音" leaves the sound at its default, so the record stores no
      // sound.
      if (soundChoice >= 0 && soundChoice < int(sounds.size()) && sounds[soundChoice].slot >= 0) {
        record.sound = sounds[std::size_t(soundChoice)].slot + 1;
      }
      break;
  }
  score.LabelSet(&record);
  return {};
}

void FrameFunctionModel::erase() {
  Edit edit(m_doc, "フレームファンクションの削除", kHintScoreChanged);
  // The Edit is opened first, so the erase becomes one undo step.
  m_doc.engine()->score->LabelErase(m_frame);
}

}  // namespace studio
