/*
 * Builds the export dialog from a VideoExportModel and writes the fields back to it only on OK, so
 * a cancel leaves the model as it was. Radio buttons carry their enum values as button-group ids,
 * which lets checkedId() convert straight back to video::VideoFormat and studio::VideoLength. The
 * progress dialog polls the job on a 50 ms timer until it reports finished, and cancelling goes
 * through reject() to the job. QtVideoExportSteps runs both modally on its parent window.
 */
#include "studio/shell/widgets/video_export_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "studio/shell/widgets/dialog_buttons.h"

namespace {

// The radio has no parent until a layout puts it in the group box; the id is what checkedId()
// returns for it.
QRadioButton* addRadio(QButtonGroup* group, const char* text, int id, const char* name) {
  auto* radio = new QRadioButton(QString::fromUtf8(text));
  radio->setObjectName(QLatin1String(name));
  group->addButton(radio, id);
  return radio;
}

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

VideoExportDialog::VideoExportDialog(studio::VideoExportModel& model, QWidget* parent)
    : QDialog(parent), m_model(model) {
  setWindowTitle(QStringLiteral("動画として書き出す"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildFormatGroup());
  layout->addWidget(buildLengthGroup());
  layout->addWidget(buildPictureGroup());
  const DialogButtons buttons = okCancelButtons(this, Qt::Horizontal);
  connect(buttons.ok, &QPushButton::clicked, this, &VideoExportDialog::onOk);
  layout->addLayout(buttons.layout);
  // idClicked fires only on user clicks, not on the setChecked calls while building, so the
  // enabled states are set here once to match the model.
  enableLengthFields();
  enableGifQuality();
}

QLineEdit* VideoExportDialog::addEdit(const QString& text, const char* name, int width) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(QLatin1String(name));
  edit->setAccessibleName(QLatin1String(name));
  edit->setFixedWidth(width);
  return edit;
}

QWidget* VideoExportDialog::buildFormatGroup() {
  auto* group = new QGroupBox(QStringLiteral("形式"));
  auto* column = new QVBoxLayout(group);
  auto* row = new QHBoxLayout;
  // The button group is a child of the box, so it is deleted with the dialog.
  m_format = new QButtonGroup(group);
  row->addWidget(addRadio(m_format, "MP4 (H.264)", int(video::VideoFormat::Mp4), "mp4"));
  row->addWidget(addRadio(m_format, "WebM (VP9)", int(video::VideoFormat::WebM), "webm"));
  row->addWidget(addRadio(m_format, "GIF アニメーション", int(video::VideoFormat::Gif), "gif"));
  // The model's format must be one of the three ids above, or button() finds no button to check.
  m_format->button(int(m_model.format))->setChecked(true);
  column->addLayout(row);
  auto* qualityRow = new QHBoxLayout;
  qualityRow->addWidget(new QLabel(QStringLiteral("GIF の画質 (1～100):")));
  m_gifQuality = new QSpinBox;
  m_gifQuality->setObjectName(QStringLiteral("gifQuality"));
  m_gifQuality->setAccessibleName(QStringLiteral("GIF の画質"));
  m_gifQuality->setRange(video::kMinGifQuality, video::kMaxGifQuality);
  // Set after the range, so a model value outside it is clamped into the range.
  m_gifQuality->setValue(m_model.gifQuality);
  qualityRow->addWidget(m_gifQuality);
  qualityRow->addStretch(1);
  column->addLayout(qualityRow);
  connect(m_format, &QButtonGroup::idClicked, this, [this] { enableGifQuality(); });
  return group;
}

QWidget* VideoExportDialog::buildLengthGroup() {
  auto* group = new QGroupBox(QStringLiteral("長さ"));
  auto* grid = new QGridLayout(group);
  m_length = new QButtonGroup(group);
  // Grid: row 0 holds the one-pass choice across four columns, row 1 the seconds, row 2 the first
  // and last frame around "～"; the stretch in column 4 keeps the fields to the left.
  grid->addWidget(addRadio(m_length, "プロジェクトを 1 回通して再生 (最長 60 秒)",
                           int(studio::VideoLength::OnePass), "onePass"),
                  0, 0, 1, 4);
  grid->addWidget(addRadio(m_length, "秒数:", int(studio::VideoLength::Seconds), "seconds"), 1, 0);
  m_seconds = addEdit(fromStd(m_model.secondsText), "secondsText", 60);
  grid->addWidget(m_seconds, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("秒 (ジャンプもそのまま再生)")), 1, 2, 1, 2);
  grid->addWidget(addRadio(m_length, "フレーム:", int(studio::VideoLength::Frames), "frames"), 2,
                  0);
  m_first = addEdit(fromStd(m_model.firstText), "firstFrame", 60);
  m_last = addEdit(fromStd(m_model.lastText), "lastFrame", 60);
  grid->addWidget(m_first, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("～")), 2, 2);
  grid->addWidget(m_last, 2, 3);
  grid->setColumnStretch(4, 1);
  // As with the format, the model's length must be one of the three ids.
  m_length->button(int(m_model.length))->setChecked(true);
  connect(m_length, &QButtonGroup::idClicked, this, [this] { enableLengthFields(); });
  return group;
}

QWidget* VideoExportDialog::buildPictureGroup() {
  auto* group = new QGroupBox(QStringLiteral("画像と乱数"));
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QStringLiteral("サイズ:")), 0, 0);
  m_width = addEdit(fromStd(m_model.widthText), "width", 60);
  m_height = addEdit(fromStd(m_model.heightText), "height", 60);
  grid->addWidget(m_width, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("×")), 0, 2);
  grid->addWidget(m_height, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("乱数の種:")), 1, 0);
  m_seed = addEdit(fromStd(m_model.seedText), "seed", 120);
  grid->addWidget(m_seed, 1, 1, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("空欄なら時計から決めます")), 2, 1, 1, 3);
  grid->setColumnStretch(4, 1);
  return group;
}

void VideoExportDialog::enableLengthFields() {
  // Only the fields of the chosen length can be edited; the others keep their text.
  const int length = m_length->checkedId();
  m_seconds->setEnabled(length == int(studio::VideoLength::Seconds));
  m_first->setEnabled(length == int(studio::VideoLength::Frames));
  m_last->setEnabled(length == int(studio::VideoLength::Frames));
}

void VideoExportDialog::enableGifQuality() {
  m_gifQuality->setEnabled(m_format->checkedId() == int(video::VideoFormat::Gif));
}

void VideoExportDialog::onOk() {
  // Disabled fields are stored too, so the model keeps their text as well; text is only trimmed,
  // and no number is checked here.
  m_model.format = video::VideoFormat(m_format->checkedId());
  m_model.gifQuality = m_gifQuality->value();
  m_model.length = studio::VideoLength(m_length->checkedId());
  m_model.secondsText = m_seconds->text().trimmed().toStdString();
  m_model.firstText = m_first->text().trimmed().toStdString();
  m_model.lastText = m_last->text().trimmed().toStdString();
  m_model.seedText = m_seed->text().trimmed().toStdString();
  m_model.widthText = m_width->text().trimmed().toStdString();
  m_model.heightText = m_height->text().trimmed().toStdString();
  // accept() comes after the model is written, so exec() returns Accepted with the model already
  // up to date.
  accept();
}

VideoExportProgress::VideoExportProgress(studio::VideoExportJob& job, QWidget* parent)
    : QDialog(parent), m_job(job) {
  setWindowTitle(QStringLiteral("動画として書き出す"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("書き出しています...")));
  m_bar = new QProgressBar;
  m_bar->setRange(0, 100);
  m_bar->setAccessibleName(QStringLiteral("進み具合"));
  layout->addWidget(m_bar);
  m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(m_cancel);
  layout->addLayout(row);
  connect(m_cancel, &QPushButton::clicked, this, &VideoExportProgress::reject);
  connect(&m_timer, &QTimer::timeout, this, &VideoExportProgress::poll);
  // Every 50 ms the bar follows the job's percent until the job reports finished.
  m_timer.start(50);
  setMinimumWidth(360);
}

void VideoExportProgress::reject() {
  // Reached from the button, and through QDialog from Escape or closing the window; the job is
  // told to cancel before the dialog closes, and the button is disabled first.
  m_job.cancel();
  m_cancel->setEnabled(false);
  QDialog::reject();
}

void VideoExportProgress::poll() {
  m_bar->setValue(m_job.percent());
  // accept() ends the progress dialog's exec() once the job is finished, with the bar last set to
  // its percent.
  if (m_job.finished()) accept();
}

bool QtVideoExportSteps::runDialog(studio::VideoExportModel& model) {
  VideoExportDialog dialog(model, m_parent);
  // True only when the dialog was closed by OK.
  return dialog.exec() == QDialog::Accepted;
}

void QtVideoExportSteps::runProgress(studio::VideoExportJob& job) {
  VideoExportProgress progress(job, m_parent);
  // Returns once the job finishes or is cancelled.
  progress.exec();
}
