/*
 * Shows the picture that will be used as the screen saver's config screen and lets the user
 * replace it. PictureArea draws slot 0 of the config engine through an off-screen 32-bit buffer.
 * The dialog's model, built from the engine and the default picture, decides whether a chosen file
 * is taken and supplies the failure text.
 */
#include "studio/shell/widgets/config_picture_dialog.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "saver/embed/default_config_picture.h"
#include "studio/shell/widgets/dialog_buttons.h"
#include "studio/shell/widgets/stage_image.h"

namespace {

// Draws slot 0 of the config engine scaled to the whole area, as the engine draws a member.
class PictureArea : public QWidget {
public:
  PictureArea(CTavEngine& engine, const studio::ConfigPictureModel& model, QWidget* parent)
      : QWidget(parent), m_engine(engine), m_model(model) {
    setFixedSize(ConfigPictureDialog::kAreaWidth, ConfigPictureDialog::kAreaHeight);
    setAccessibleName(QStringLiteral("コンフィグ画面の画像"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_model.picture()) return;
    // Each paint makes a buffer the size of the widget, has the engine draw into it over black,
    // converts it to a QImage, and frees it again.
    HBITMAP canvas = CTavEngine::CreateScreenBuf(nullptr, width(), height(), 32);
    if (!canvas) return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HBITMAP previous = dc.SelectObject(canvas);
    dc.FillSolidRect(0, 0, width(), height(), RGB(0, 0, 0));
    m_engine.ItemDraw(&dc, 0, CRect(0, 0, width(), height()));
    // The buffer is deselected before the DC is deleted and freed only after stageImage has read
    // it.
    dc.SelectObject(previous);
    dc.DeleteDC();
    painter.drawImage(0, 0, stageImage(canvas));
    DeleteObject(canvas);
  }

private:
  CTavEngine& m_engine;
  const studio::ConfigPictureModel& m_model;
};

}  // namespace

ConfigPictureDialog::ConfigPictureDialog(CTavEngine& configEngine, studio::UserPrompts& prompts,
                                         QWidget* parent)
    : QDialog(parent, kDialogWindowFlags),
      m_engine(configEngine),
      m_prompts(prompts),
      m_model(configEngine, defaultConfigPicture()) {
  setWindowTitle(QStringLiteral("スクリーンセーバーのコンフィグ画面設定"));
  m_area = new PictureArea(m_engine, m_model, this);
  m_choose = new QPushButton(QStringLiteral("選択"), this);
  // Not an auto-default button, so Enter keeps going to OK.
  m_choose->setAutoDefault(false);
  const DialogButtons buttons = okCancelButtons(this, Qt::Horizontal);
  m_ok = buttons.ok;
  m_cancel = buttons.cancel;
  // The row from okCancelButtons is stretch, OK, ｷｬﾝｾﾙ; inserting at index 1 gives stretch, 選択,
  // OK, ｷｬﾝｾﾙ.
  buttons.layout->insertWidget(1, m_choose);
  buttons.layout->setContentsMargins(8, 0, 8, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  layout->addWidget(m_area);
  layout->addLayout(buttons.layout);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(m_choose, &QPushButton::clicked, this, &ConfigPictureDialog::OnChoose);
  // okCancelButtons leaves OK unconnected, so the dialog connects it to accept here.
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  // Called last, once the area and the buttons exist.
  m_model.OnInitDialog();
}

void ConfigPictureDialog::OnChoose() {
  if (m_model.OnChoose(m_prompts.chooseFileToOpen(studio::kPictureFilter))) {
    m_area->update();
  } else if (!m_model.failureMessage().empty()) {
    m_prompts.message(m_model.failureMessage(), studio::MessageIcon::Warning);
  }
}
