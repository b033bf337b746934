/*
 * Holds the video export dialog's fields as text, checks them on OK, and runs the export on a
 * background thread over a private copy of the project. runVideoExportCommand drives the whole
 * command: it reruns the dialog until accept() passes, asks for a file name, then starts a
 * VideoExportJob and hands it to the progress step. The job's thread and its caller share one
 * State: the thread writes progress and result, the caller sets cancellation and reads them. The
 * job must be waited on before its result is read or its State is freed, and the destructor does
 * that itself.
 */
#include "studio/shell/video_export_model.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/codec/container.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "platform/file.h"
#include "studio/shell/export_command.h"
#include "studio/shell/user_prompts.h"

namespace studio {

namespace {

// A whole number in [low, high] as typed; false for anything else.
bool numberIn(const std::string& text, long long low, long long high, long long& value) {
  // Twelve digits at most, so the value stays below 10^12 and the running total can never overflow
  // a long long; a sign, a space or an empty field fails.
  if (text.empty() || text.size() > 12) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // For example "007" with bounds 1 to 10 gives 7 and true, while "11" with the same bounds gives
  // false.
  return value >= low && value <= high;
}

}  // namespace

// lastText starts from the score's GetUsedFrame(0), and the size fields start from the project
// settings' width and height.
VideoExportModel::VideoExportModel(const CTavEngine& project)
    : lastText(std::to_string(project.score->GetUsedFrame(0))),
      widthText(std::to_string(project.settings->width)),
      heightText(std::to_string(project.settings->height)) {}

bool VideoExportModel::accept(video::PlanRequest& plan, int& width, int& height,
                              std::string& message) const {
  // Reset first, so a one-pass export leaves both seconds and frames unset and nothing carries
  // over from an earlier call.
  plan = {};
  long long value = 0;
  if (length == VideoLength::Seconds) {
    if (!numberIn(secondsText, 1, video::kMaxSeconds, value)) {
      message =
          "秒数は 1 から " + std::to_string(video::kMaxSeconds) + " までの数で指定してください。";
      return false;
    }
    plan.seconds = int(value);
  } else if (length == VideoLength::Frames) {
    long long first = 0;
    long long last = 0;
    // The last frame's lower bound is the first frame just read, so "5" to "3" fails while "5" to
    // "5" passes as a one-frame range.
    if (!numberIn(firstText, 0, 0x7FFFFFFF, first) ||
        !numberIn(lastText, first, 0x7FFFFFFF, last)) {
      message = "フレームの範囲は 0 以上で、開始が終了より後にならないように指定してください。";
      return false;
    }
    plan.frames = std::pair{int(first), int(last)};
  }
  // The fields are checked in a fixed order (length, seed, size, then GIF quality), and only the
  // first failing field's message is returned.
  if (seedText.empty()) {
    plan.seed = video::clockSeed();
  } else if (numberIn(seedText, 0, 0xFFFFFFFFll, value)) {
    plan.seed = std::uint32_t(value);
  } else {
    message = "乱数の種は 0 から 4294967295 までの数で指定してください。";
    return false;
  }
  long long w = 0;
  long long h = 0;
  if (!numberIn(widthText, 2, video::kMaxPictureSide, w) ||
      !numberIn(heightText, 2, video::kMaxPictureSide, h)) {
    message = "サイズは 2 から " + std::to_string(video::kMaxPictureSide) +
              " までの数で指定してください。";
    return false;
  }
  // Quality is checked only for GIF, so an out-of-range value left in the field from an earlier
  // choice does not block MP4 or WebM.
  if (format == video::VideoFormat::Gif &&
      (gifQuality < video::kMinGifQuality || gifQuality > video::kMaxGifQuality)) {
    message = "GIF の画質は 1 から 100 までの数で指定してください。";
    return false;
  }
  // width and height are written only once every check has passed, so a refusal leaves the
  // caller's values untouched.
  width = int(w);
  height = int(h);
  return true;
}

std::string VideoExportModel::fileFilter() const {
  switch (format) {
    case video::VideoFormat::Mp4:
      return "MP4 動画 (*.mp4)|*.mp4||";
    case video::VideoFormat::WebM:
      return "WebM 動画 (*.webm)|*.webm||";
    case video::VideoFormat::Gif:
      return "GIF アニメーション (*.gif)|*.gif||";
  }
  // Reached only for a format value outside the three cases above, which gives the save dialog an
  // empty filter.
  return {};
}

std::string VideoExportModel::extension() const { return video::extensionOf(format); }

std::string suggestedVideoName(const std::string& projectPath, video::VideoFormat format) {
  return suggestedExportName(projectPath, video::extensionOf(format));
}

// Shared by the caller and the worker thread. The flags and percent are atomics, result is guarded
// by mutex, and engine and request are only touched by the thread once it has started.
struct VideoExportJob::State {
  CTavEngine engine;
  video::ExportRequest request;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  std::atomic<int> percent{0};
  std::mutex mutex;
  video::ExportResult result;
  std::thread thread;
};

VideoExportJob::VideoExportJob() : m_state(std::make_unique<State>()) {}

// The order matters: cancelling first lets a running export stop early, and joining before State
// is freed keeps the thread from using freed memory, as well as keeping a joinable std::thread
// from being destroyed.
VideoExportJob::~VideoExportJob() {
  cancel();
  wait();
}

void VideoExportJob::wait() {
  if (m_state->thread.joinable()) m_state->thread.join();
}

std::unique_ptr<VideoExportJob> VideoExportJob::start(CTavEngine& project,
                                                      const video::PlanRequest& plan,
                                                      video::ExportRequest request,
                                                      std::string& message) {
  std::unique_ptr<VideoExportJob> job(new VideoExportJob);
  State& state = *job->m_state;
  // The project goes through its own file format into the copy: every part
  // of it, and nothing shared with the window's engine.
  CMemFile bytes;
  // The project is written out and read back in memory, so the job's engine owns every part it
  // needs, and later edits in the window cannot reach the export.
  if (!codec::writeProject(project, *project.settings, bytes)) {
    message = "プロジェクトを書き出しの準備に写せませんでした。";
    return nullptr;
  }
  bytes.SeekToBegin();
  if (codec::readContainer(state.engine, bytes, {}) != codec::ReadOutcome::Loaded) {
    message = "プロジェクトを書き出しの準備に写せませんでした。";
    return nullptr;
  }
  std::string error;
  // Planning runs on the copy; when it fails, an empty project gets its own message and any other
  // problem shows the planner's error text.
  if (!video::planPlayback(state.engine, plan, request.ticks, error)) {
    message = video::projectIsEmpty(state.engine)
                  ? "プロジェクトが空なので、書き出すものがありません。"
                  : "長さの指定が正しくありません。\n" + error;
    return nullptr;
  }
  request.seed = plan.seed;
  state.request = std::move(request);
  // The lambda captures a raw pointer to State. This stays valid because the destructor joins the
  // thread before m_state is released.
  State* shared = &state;
  state.thread = std::thread([shared] {
    const video::ExportResult result = video::exportVideo(
        shared->engine, shared->request, [shared](std::int64_t done, std::int64_t total) {
          // For example, done 50 of total 200 gives 25; a total of 0 is treated as 1 so the
          // division cannot fault.
          shared->percent = int(done * 100 / std::max<std::int64_t>(total, 1));
          // Returns false once cancel() has been called, which is how cancellation reaches the
          // export.
          return !shared->cancelled;
        });
    {
      std::lock_guard lock(shared->mutex);
      shared->result = result;
    }
    // Set only after the result is stored under the lock, so a caller that sees finished can read
    // result() and get this value.
    shared->finished = true;
  });
  return job;
}

void VideoExportJob::cancel() { m_state->cancelled = true; }
bool VideoExportJob::finished() const { return m_state->finished; }
int VideoExportJob::percent() const { return m_state->percent; }

video::ExportResult VideoExportJob::result() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->result;
}

bool runVideoExportCommand(CTavEngine& project, const std::string& projectPath,
                           UserPrompts& prompts, VideoExportSteps& steps,
                           VideoExportChoice* remembered) {
  VideoExportModel model(project);
  if (remembered) {
    model.format = remembered->format;
    model.length = remembered->length;
    model.secondsText = remembered->secondsText;
  }
  video::PlanRequest plan;
  video::ExportRequest request;
  // The dialog reopens with the fields as the user left them until accept() passes or the dialog
  // is cancelled; each refusal shows its message as a warning.
  for (;;) {
    if (!steps.runDialog(model)) return false;
    std::string message;
    if (model.accept(plan, request.width, request.height, message)) break;
    prompts.message(message, MessageIcon::Warning);
  }
  request.gifQuality = model.gifQuality;
  // Remembered only after a successful accept, and before the save dialog, so the choice is kept
  // even if the file chooser is then cancelled.
  if (remembered) *remembered = {model.format, model.length, model.secondsText};
  request.path = prompts.chooseFileToSave(model.fileFilter(), model.extension(),
                                          suggestedVideoName(projectPath, model.format));
  if (request.path.empty()) return false;
  // The name decides the format: one typed without its extension gets it.
  if (video::formatOfPath(request.path) != model.format) {
    // For example, "clip" with MP4 chosen becomes "clip.mp4".
    request.path += '.';
    request.path += model.extension();
  }
  std::string message;
  auto job = VideoExportJob::start(project, plan, request, message);
  if (!job) {
    prompts.message(message, MessageIcon::Stop);
    return false;
  }
  steps.runProgress(*job);
  // The progress step may return while the export is still running, when the user closes it, so
  // cancel in that case and then always join before reading the result.
  if (!job->finished()) job->cancel();
  job->wait();
  const video::ExportResult result = job->result();
  if (result.outcome == video::ExportOutcome::Failed) {
    prompts.message("動画を書き出せませんでした。\n" + result.error, MessageIcon::Stop);
  } else if (result.outcome == video::ExportOutcome::Written) {
    prompts.message("動画を書き出しました。\n" + request.path, MessageIcon::Information);
  }
  // Any outcome other than Failed or Written shows no message and returns false.
  return result.outcome == video::ExportOutcome::Written;
}

}  // namespace studio
