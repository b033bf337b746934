#pragma once
// A document with a recording view attached, for tests of editing rules.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/studio_fixture.h"

namespace studio_test {

class ViewedDocument : public ::testing::Test {
protected:
  void SetUp() override { doc.addView(&view); }
  void TearDown() override { doc.removeView(&view); }

  framedata& score() { return *doc.engine()->score; }
  memberdata& cast() { return *doc.engine()->cast; }
  // A member of one colour in the slot.
  void addMember(int slot, int width, int height, std::uint32_t rgb = 0x336699) {
    auto bmp = solidBmp(width, height, rgb);
    ASSERT_EQ(cast().SetMember(slot, bmp.data(), bmp.size(), 0), 1);
  }

  studio::MemoryClipboard clipboard;
  FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  RecordingView view;
};

}  // namespace studio_test
