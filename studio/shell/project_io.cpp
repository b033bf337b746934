/*
 * Runs project saving and loading against a ProgressReport. The write path wraps a container write
 * in hooks that switch the status text and watch member progress only during the compressed-bitmap
 * chunk; the load path forwards status and member numbers. Both catch what the work throws into a
 * WorkerFault rather than letting it leave the worker.
 */
#include "studio/shell/project_io.h"

#include "studio/shell/progress_texts.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {

bool runWriteWorker(ProgressMode mode, ProgressReport& report, std::atomic<int>& progress,
                    const ContainerWrite& write, WorkerFault* fault) {
  report.setCaption(progressCaption(mode));
  // Captured by the status hook, so it records across chunks whether watching is on.
  bool watching = false;
  codec::ContainerHooks hooks;
  hooks.progress = &progress;
  // Each new status first turns off watching left on by the compressed-bitmap chunk.
  hooks.status = [&](int status) {
    if (watching) {
      report.watchMemberProgress(false);
      watching = false;
    }
    report.selectStatus(status);
    if (status == codec::kWriteCompressedBitmaps) {
      // Reset so the window starts from zero rather than from a number left by an earlier write.
      progress = 0;
      report.watchMemberProgress(true);
      watching = true;
    }
  };
  bool written = false;
  // written stays false when write throws.
  const WorkerFault thrown = catchWorkerFault([&] { written = write(hooks); });
  if (fault) *fault = thrown;
  // Turns watching off when the last chunk was compressed bitmaps, or when the write threw during
  // it.
  if (watching) report.watchMemberProgress(false);
  return written;
}

bool runSaveWorker(CTavrinexDoc& doc, CFile& file, ProgressReport& report,
                   std::atomic<int>& progress, WorkerFault* fault) {
  return runWriteWorker(
      ProgressMode::Save, report, progress,
      [&](const codec::ContainerHooks& hooks) {
        return codec::writeProject(*doc.engine(), *doc.settings(), file, hooks);
      },
      fault);
}

codec::ReadOutcome runLoadWorker(CTavrinexDoc& doc, CFile& file, ProgressReport& report,
                                 WorkerFault* fault) {
  report.setCaption(progressCaption(ProgressMode::Load));
  codec::ReadOptions options;
  options.kind = codec::ContainerKind::Project;
  options.status = &doc.loadStatus();
  options.keepMemberStreams = true;
  options.hooks.status = [&](int status) { report.selectStatus(status); };
  options.hooks.member = [&](int member) { report.appendMember(member); };
  // If readContainer throws, the outcome stays Loaded, and only fault tells the caller.
  codec::ReadOutcome outcome = codec::ReadOutcome::Loaded;
  const WorkerFault thrown =
      catchWorkerFault([&] { outcome = codec::readContainer(*doc.engine(), file, options); });
  if (fault) *fault = thrown;
  return outcome;
}

}  // namespace studio
