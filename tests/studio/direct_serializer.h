#pragma once
// Runs the load and save workers directly on the calling thread, reporting
// nowhere: for tests of the document's files without a progress window.

#include <atomic>

#include "studio/shell/project_io.h"

namespace studio_test {

class DirectSerializer : public studio::ProjectSerializer, public studio::ProgressReport {
public:
  codec::ReadOutcome load(CTavrinexDoc& doc, CFile& file) override {
    return studio::runLoadWorker(doc, file, *this);
  }
  bool save(CTavrinexDoc& doc, CFile& file) override {
    return studio::runSaveWorker(doc, file, *this, progress);
  }
  void setCaption(const std::string&) override {}
  void selectStatus(int) override {}
  void appendMember(int) override {}
  void watchMemberProgress(bool) override {}

  std::atomic<int> progress{0};
};

}  // namespace studio_test
