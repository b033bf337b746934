#include "studio/shell/project_io.h"

#include "studio/shell/progress_texts.h"
#include "studio/shell/tavrinex_doc.h"

namespace studio {

bool runWriteWorker(ProgressMode mode, ProgressReport& report, std::atomic<int>& progress,
                    const ContainerWrite& write) {
  report.setCaption(progressCaption(mode));
  bool watching = false;
  codec::ContainerHooks hooks;
  hooks.progress = &progress;
  hooks.status = [&](int status) {
    if (watching) {
      report.watchMemberProgress(false);
      watching = false;
    }
    report.selectStatus(status);
    if (status == codec::kWriteCompressedBitmaps) {
      progress = 0;
      report.watchMemberProgress(true);
      watching = true;
    }
  };
  const bool written = write(hooks);
  if (watching) report.watchMemberProgress(false);
  return written;
}

bool runSaveWorker(CTavrinexDoc& doc, CFile& file, ProgressReport& report,
                   std::atomic<int>& progress) {
  return runWriteWorker(ProgressMode::Save, report, progress,
                        [&](const codec::ContainerHooks& hooks) {
                          return codec::writeProject(*doc.engine(), *doc.settings(), file, hooks);
                        });
}

codec::ReadOutcome runLoadWorker(CTavrinexDoc& doc, CFile& file, ProgressReport& report) {
  report.setCaption(progressCaption(ProgressMode::Load));
  codec::ReadOptions options;
  options.kind = codec::ContainerKind::Project;
  options.status = &doc.loadStatus();
  options.keepMemberStreams = true;
  options.hooks.status = [&](int status) { report.selectStatus(status); };
  options.hooks.member = [&](int member) { report.appendMember(member); };
  return codec::readContainer(*doc.engine(), file, options);
}

}  // namespace studio
