#pragma once
// The save and load workers: run on a worker thread behind the progress
// window, they write or read the project container and report each step.

#include <atomic>
#include <functional>
#include <string>

#include "engine/codec/container.h"
#include "platform/file.h"
#include "studio/shell/progress_texts.h"
#include "studio/shell/worker_fault.h"

class CTavrinexDoc;

namespace studio {

// Receives the worker's reports; called on the worker thread.
class ProgressReport {
public:
  virtual ~ProgressReport() = default;
  virtual void setCaption(const std::string& caption) = 0;
  // Replaces the shown text by status text n.
  virtual void selectStatus(int status) = 0;
  // Appends "メンバー(n)" to the text shown.
  virtual void appendMember(int member) = 0;
  // On while compressed bitmaps are written: the worker then stores the member
  // number written last in the progress value, which the window shows every 100 ms.
  virtual void watchMemberProgress(bool on) = 0;
};

// Writes a container with the hooks that report each step: sets the caption
// of the mode, selects the status before each chunk and watches the member
// progress while compressed bitmaps are written. Returns what write returns;
// false when it threw, which fault (when given) then says.
using ContainerWrite = std::function<bool(const codec::ContainerHooks& hooks)>;
bool runWriteWorker(ProgressMode mode, ProgressReport& report, std::atomic<int>& progress,
                    const ContainerWrite& write, WorkerFault* fault = nullptr);

// Writes the whole project; false when a write failed. progress belongs to
// the caller, so the window may read it after the worker has finished.
bool runSaveWorker(CTavrinexDoc& doc, CFile& file, ProgressReport& report,
                   std::atomic<int>& progress, WorkerFault* fault = nullptr);
// Reads a project into the document, which must have been emptied before.
// When the reading threw, fault (when given) says why and the document holds
// what was read before.
codec::ReadOutcome runLoadWorker(CTavrinexDoc& doc, CFile& file, ProgressReport& report,
                                 WorkerFault* fault = nullptr);

}  // namespace studio
