#pragma once
// "動画として書き出す...": the dialog's fields (format and GIF quality, length
// or frame range, seed, size), what OK makes of them, and the command that leads from
// the dialog through the save dialog to the progress window.

#include <memory>
#include <string>

#include "video/video_export.h"

class CTavEngine;

namespace studio {

class UserPrompts;

enum class VideoLength { OnePass = 0, Seconds = 1, Frames = 2 };

class VideoExportModel {
public:
  // Starts with MP4, one pass, the whole used score as range and the stage size.
  explicit VideoExportModel(const CTavEngine& project);

  video::VideoFormat format = video::VideoFormat::Mp4;
  int gifQuality = video::kDefaultGifQuality;  // 1 to 100, for GIF only
  VideoLength length = VideoLength::OnePass;
  std::string secondsText = "10";
  std::string firstText = "0";
  std::string lastText;
  std::string seedText;  // empty: taken from the clock
  std::string widthText;
  std::string heightText;

  // OK: the playback and picture size asked for; false with the message
  // that tells which field is wrong.
  bool accept(video::PlanRequest& plan, int& width, int& height, std::string& message) const;

  // For the save dialog: "MP4 動画 (*.mp4)|*.mp4||" and the like.
  std::string fileFilter() const;
  std::string extension() const;
};

// What the next export of the session starts with: the last one's format and length.
struct VideoExportChoice {
  video::VideoFormat format = video::VideoFormat::Mp4;
  VideoLength length = VideoLength::OnePass;
  std::string secondsText = "10";
};

// The save dialog's first name: the project's name with the format's extension.
std::string suggestedVideoName(const std::string& projectPath, video::VideoFormat format);

// An export running on a thread of its own on a copy of the project, so the
// window stays live and editing may go on meanwhile.
class VideoExportJob {
public:
  // False with a message when the project cannot be copied or planned.
  static std::unique_ptr<VideoExportJob> start(CTavEngine& project, const video::PlanRequest& plan,
                                               video::ExportRequest request, std::string& message);
  ~VideoExportJob();  // cancels and waits for the thread
  VideoExportJob(const VideoExportJob&) = delete;
  VideoExportJob& operator=(const VideoExportJob&) = delete;

  void cancel();
  void wait();
  bool finished() const;
  int percent() const;
  // Valid once finished.
  video::ExportResult result() const;

private:
  struct State;
  VideoExportJob();
  std::unique_ptr<State> m_state;
};

// What the command needs from the program around it.
class VideoExportSteps {
public:
  virtual ~VideoExportSteps() = default;
  // Modal; false when cancelled.
  virtual bool runDialog(VideoExportModel& model) = 0;
  // Shows progress until the job is finished or cancelled by the user.
  virtual void runProgress(VideoExportJob& job) = 0;
};

// The whole command; true when a file was written. remembered, when given,
// fills the dialog and keeps what was chosen there.
bool runVideoExportCommand(CTavEngine& project, const std::string& projectPath,
                           UserPrompts& prompts, VideoExportSteps& steps,
                           VideoExportChoice* remembered = nullptr);

}  // namespace studio
