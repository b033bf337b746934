/*
 * The on-screen export steps: a modal config-picture dialog, and a progress dialog that writes the
 * screen saver file from the document's engine and settings together with the config engine's
 * cast.
 */
#include "studio/shell/widgets/export_screen_saver.h"

#include "saver/embed/runtime_image.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/config_picture_dialog.h"
#include "studio/shell/widgets/progress_dialog.h"

bool QtExportSteps::runConfigPictureDialog(CTavEngine& configEngine) {
  ConfigPictureDialog dialog(configEngine, m_prompts, m_parent);
  return dialog.exec() == QDialog::Accepted;
}

bool QtExportSteps::runExportProgress(const std::string& path, CTavEngine& configEngine,
                                      RuntimeTarget target, std::string& error) {
  ProgressDialog dialog(
      [&](const codec::ContainerHooks& hooks) {
        // Runs inside ProgressDialog with its container hooks; the exporter's own error text goes
        // into error.
        return exportScreenSaverFile(path, *m_doc.engine(), *m_doc.settings(), *configEngine.cast,
                                     hooks, &error, target);
      },
      m_parent);
  dialog.exec();
  // A worker fault replaces whatever the exporter wrote into error, and saved() alone decides the
  // result.
  if (dialog.fault() != studio::WorkerFault::None)
    error = studio::workerFaultReason(dialog.fault());
  return dialog.saved();
}
