/*
 * Builds the effect settings dialog: a combo box of the effect entries beside a fixed-size view of
 * an EffectSample, which a timer advances and repaints. The dialog owns the sample, the view reads
 * it by reference, and the combo box's current entry is pushed into it.
 */
#include "studio/timeline/widgets/effect_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "studio/shell/widgets/dialog_buttons.h"
#include "studio/timeline/effect_list.h"

using studio::EffectSample;

namespace {

// One of the two sample pictures as 0x00RRGGBB pixels, row after row.
std::vector<std::uint32_t> samplePixels(const char* resource) {
  // An image that fails to load or has another size gives an empty vector; the alpha byte is
  // masked off to keep 0x00RRGGBB pixels.
  const QImage image = QImage(QString::fromLatin1(resource)).convertToFormat(QImage::Format_RGB32);
  if (image.width() != EffectSample::kWidth || image.height() != EffectSample::kHeight) return {};
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(EffectSample::kWidth) * EffectSample::kHeight);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) pixels.push_back(row[x] & 0x00FFFFFFu);
  }
  return pixels;
}

}  // namespace

EffectSampleView::EffectSampleView(const EffectSample& sample, QWidget* parent)
    : QWidget(parent), m_sample(sample) {
  setFixedSize(EffectSample::kWidth, EffectSample::kHeight);
  setAccessibleName(QStringLiteral("サンプル"));
}

void EffectSampleView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Bitmap* picture = m_sample.picture();
  if (!picture) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  // The picture's pixels as they are: the top byte is never alpha.
  const QImage image(picture->bits(), picture->width(), picture->height(), picture->stride(),
                     QImage::Format_RGB32);
  painter.drawImage(0, 0, image);
}

EffectDialog::EffectDialog(int preselected, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags),
      m_sample(samplePixels(":/effect_sample_a.png"), samplePixels(":/effect_sample_b.png")) {
  setWindowTitle(QStringLiteral("エフェクト設定"));

  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::Panel);
  frame->setFrameShadow(QFrame::Sunken);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(1, 1, 1, 1);
  m_view = new EffectSampleView(m_sample, frame);
  frameLayout->addWidget(m_view);

  m_entries = new QComboBox;
  m_entries->setObjectName(QStringLiteral("effects"));
  m_entries->setAccessibleName(QStringLiteral("エフェクト"));
  m_entries->setMaxVisibleItems(studio::kEffectEntryCount);
  for (int entry = 0; entry < studio::kEffectEntryCount; ++entry) {
    m_entries->addItem(QString::fromUtf8(studio::effectEntryText(entry)));
  }
  // An entry the list does not have (from a damaged file) shows "無し".
  const int first = preselected >= 0 && preselected < studio::kEffectEntryCount ? preselected : 0;
  m_entries->setCurrentIndex(first);
  // The signal is connected only after setCurrentIndex, so the first entry is handed to the sample
  // directly.
  m_sample.setEntry(first);
  connect(m_entries, &QComboBox::currentIndexChanged, this,
          [this](int entry) { m_sample.setEntry(entry); });

  const DialogButtons buttons = okCancelButtons(this, Qt::Vertical);
  connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* side = new QVBoxLayout;
  side->addWidget(m_entries);
  side->addLayout(buttons.layout);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(frame, 0, Qt::AlignTop);
  layout->addLayout(side);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  m_timer = new QTimer(this);
  connect(m_timer, &QTimer::timeout, this, &EffectDialog::onTick);
  // Each tick moves the sample one step on and schedules a repaint of the view.
  m_timer->start(EffectSample::kTickMilliseconds);
}

void EffectDialog::onTick() {
  m_sample.advance();
  m_view->update();
}
