#pragma once
// A document with files, settings and a recovery folder of its own, for the
// recovery tests.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "engine/cast/memberdata.h"
#include "engine/score/framedata.h"
#include "studio/recovery/recovery_folder.h"
#include "studio/recovery/recovery_keeper.h"
#include "studio/recovery/recovery_writer.h"
#include "studio/shell/document_files.h"
#include "studio/shell/memory_clipboard.h"
#include "studio/shell/project_io.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/direct_serializer.h"
#include "studio/studio_fixture.h"

namespace recovery_test {

// One running program's side: its document and its recovery folder.
struct Session {
  explicit Session(const std::string& folderPath) : folder(folderPath) {
    std::string error;
    opened = folder.open(&error);
    writer = std::make_unique<studio::RecoveryWriter>(folder.ownCopyPath());
    keeper = std::make_unique<studio::RecoveryKeeper>(doc, *writer);
    files.setChangesSettled([this] { keeper->settle(); });
  }
  // A picture, a cell and a wider stage.
  void edit(int x) {
    auto bmp = studio_test::solidBmp(9, 4, 0x123456);
    ASSERT_EQ(doc.engine()->cast->SetMember(2, bmp.data(), bmp.size(), 0), 1);
    itemdata cell;
    cell.member = 3;
    cell.frame = 5;
    cell.x = x;
    cell.width = 9;
    cell.height = 4;
    ASSERT_EQ(doc.engine()->score->Set(4, &cell), 1);
    doc.settings()->width = 800;
    doc.SetModifiedFlag();
  }

  studio::MemoryClipboard clipboard;
  studio_test::FakePrompts prompts;
  CTavrinexDoc doc{clipboard, prompts};
  studio_test::DirectSerializer serializer;
  studio::Profile profile;
  studio::RecentFileList recent;
  studio::DocumentFiles files{doc, serializer, prompts, profile, recent};
  studio::RecoveryFolder folder;
  bool opened = false;
  std::unique_ptr<studio::RecoveryWriter> writer;
  std::unique_ptr<studio::RecoveryKeeper> keeper;
};

}  // namespace recovery_test
