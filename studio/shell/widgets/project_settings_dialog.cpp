/*
 * Edits a copy of the document's project settings and writes it back only when OK passes the
 * model's check. Each build method makes one group box and fills its controls from the model. onOk
 * copies every control into the model and asks refusal() for a message. It then either warns and
 * stays open, or applies the settings to the document and accepts. RangeSpinBox lets typed width
 * and height reach that check unchanged. Colour is kept as 0x00BBGGRR and converted only for Qt.
 */
#include "studio/shell/widgets/project_settings_dialog.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/dialog_buttons.h"

namespace {

// Typed values may run past the arrows' range; the dialog drops them on OK.
constexpr int kTypedLimit = 99999;

// The low byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor fromColorRef(std::uint32_t color) {
  return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// The inverse of fromColorRef; alpha is dropped.
std::uint32_t toColorRef(const QColor& color) {
  return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
         std::uint32_t(color.blue()) << 16;
}

// The id is what checkedId and idClicked report. The layout the caller adds the button to gives it
// its parent widget.
QRadioButton* addRadio(QButtonGroup* group, const char* text, int id, const char* name) {
  auto* radio = new QRadioButton(QString::fromUtf8(text));
  radio->setObjectName(QLatin1String(name));
  group->addButton(radio, id);
  return radio;
}

}  // namespace

RangeSpinBox::RangeSpinBox(studio::IntRange arrows, QWidget* parent)
    : QSpinBox(parent), m_arrows(arrows) {
  // The edit itself accepts ±99999, so typing is not held to the arrows' range. With keyboard
  // tracking off, the value changes only on Enter or focus loss.
  setRange(-kTypedLimit, kTypedLimit);
  setKeyboardTracking(false);
}

void RangeSpinBox::setTypedText(const QString& text) {
  lineEdit()->setText(text);
  interpretText();
}

void RangeSpinBox::stepBy(int steps) {
  // With arrows from 100 to 800, value 799 stepped up by 5 gives 800. A typed 5000 stepped down
  // jumps straight to 800.
  setValue(std::clamp(value() + steps, m_arrows.low, m_arrows.high));
  selectAll();
}

QAbstractSpinBox::StepEnabled RangeSpinBox::stepEnabled() const {
  StepEnabled enabled = StepNone;
  // A typed value outside the range enables only the arrow that leads back in. At exactly high,
  // only the down arrow is enabled.
  if (value() < m_arrows.high) enabled |= StepUpEnabled;
  if (value() > m_arrows.low) enabled |= StepDownEnabled;
  return enabled;
}

ProjectSettingsDialog::ProjectSettingsDialog(CTavrinexDoc& doc, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags), m_doc(doc), m_model(*doc.settings()) {
  setWindowTitle(QStringLiteral("プロジェクト設定"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildSizeGroup());
  layout->addWidget(buildBackgroundGroup());
  auto* lower = new QHBoxLayout;
  lower->addWidget(buildLengthGroup());
  // Stretch 1 gives any spare width to the speed group.
  lower->addWidget(buildSpeedGroup(), 1);
  layout->addLayout(lower);
  const DialogButtons buttons = okCancelButtons(this, Qt::Horizontal);
  connect(buttons.ok, &QPushButton::clicked, this, &ProjectSettingsDialog::onOk);
  layout->addLayout(buttons.layout);
  // The window takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* ProjectSettingsDialog::buildSizeGroup() {
  auto* group = new QGroupBox(QStringLiteral("表示画面サイズ"));
  auto* grid = new QGridLayout(group);
  // Id 1 means fixed size and 0 means free size. Both onOk and the idClicked lambda rely on this
  // mapping.
  m_sizeKind = new QButtonGroup(this);
  grid->addWidget(addRadio(m_sizeKind, "定型サイズ", 1, "fixedSize"), 0, 0);
  grid->addWidget(addRadio(m_sizeKind, "任意のサイズ", 0, "freeSize"), 1, 0);

  m_fixedSizes = new QComboBox;
  m_fixedSizes->setObjectName(QStringLiteral("fixedSizes"));
  m_fixedSizes->setAccessibleName(QStringLiteral("定型サイズ"));
  for (const studio::FixedStageSize& size : studio::kFixedStageSizes) {
    m_fixedSizes->addItem(QString::fromUtf8(size.text));
  }
  // fixedIndex is used directly as the index into kFixedStageSizes' order.
  m_fixedSizes->setCurrentIndex(m_model.fixedIndex);
  grid->addWidget(m_fixedSizes, 0, 1);

  m_width = new RangeSpinBox(studio::kFreeWidthRange, group);
  m_width->setObjectName(QStringLiteral("freeWidth"));
  m_width->setAccessibleName(QStringLiteral("幅"));
  m_height = new RangeSpinBox(studio::kFreeHeightRange, group);
  m_height->setObjectName(QStringLiteral("freeHeight"));
  m_height->setAccessibleName(QStringLiteral("高さ"));
  // The model stores text rather than numbers, so the stored entry reappears exactly as it was
  // typed.
  m_width->setTypedText(QString::fromStdString(m_model.widthText));
  m_height->setTypedText(QString::fromStdString(m_model.heightText));
  auto* freeRow = new QHBoxLayout;
  freeRow->addWidget(m_width);
  freeRow->addWidget(new QLabel(QStringLiteral("*")));
  freeRow->addWidget(m_height);
  freeRow->addStretch();
  grid->addLayout(freeRow, 1, 1);

  // Checking the button programmatically emits no idClicked, so chooseSizeKind is called directly
  // to match the enabled controls.
  m_sizeKind->button(m_model.fixedSize ? 1 : 0)->setChecked(true);
  chooseSizeKind(m_model.fixedSize);
  connect(m_sizeKind, &QButtonGroup::idClicked, this, [this](int id) { chooseSizeKind(id == 1); });
  return group;
}

QWidget* ProjectSettingsDialog::buildBackgroundGroup() {
  auto* group = new QGroupBox(QStringLiteral("背景の設定"));
  auto* grid = new QGridLayout(group);
  m_backMode = new QButtonGroup(this);
  grid->addWidget(addRadio(m_backMode, "中央に表示", 1, "centred"), 0, 0);
  grid->addWidget(addRadio(m_backMode, "並べて表示", 2, "tiled"), 1, 0);
  grid->addWidget(addRadio(m_backMode, "画面サイズに合わせて表示", 3, "fitted"), 2, 0);
  // A backMode other than 1, 2 or 3 leaves no button checked, and checkedId then returns -1 in
  // onOk.
  if (QAbstractButton* mode = m_backMode->button(m_model.backMode)) mode->setChecked(true);

  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(new QLabel(QStringLiteral("背景色")));
  m_swatch = new QPushButton;
  m_swatch->setObjectName(QStringLiteral("backColor"));
  m_swatch->setAccessibleName(QStringLiteral("背景色"));
  m_swatch->setIconSize(QSize(40, 16));
  // Not auto-default, so the swatch does not become the default button when it has focus.
  m_swatch->setAutoDefault(false);
  paintSwatch();
  connect(m_swatch, &QPushButton::clicked, this, &ProjectSettingsDialog::chooseColor);
  colorRow->addWidget(m_swatch);
  grid->addLayout(colorRow, 0, 1, Qt::AlignRight);
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget* ProjectSettingsDialog::buildLengthGroup() {
  auto* group = new QGroupBox(QStringLiteral("プロジェクトの長さ"));
  auto* row = new QHBoxLayout(group);
  m_length = new QLineEdit(QString::fromStdString(m_model.lengthText));
  m_length->setObjectName(QStringLiteral("length"));
  m_length->setAccessibleName(QStringLiteral("フレーム"));
  // Only digits are allowed, in any number including none. The range is left to refusal().
  m_length->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_length));
  // About seven digits wide, plus 12 pixels of padding.
  m_length->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  row->addWidget(m_length);
  row->addWidget(new QLabel(QStringLiteral("フレーム")));
  return group;
}

QWidget* ProjectSettingsDialog::buildSpeedGroup() {
  auto* group = new QGroupBox(QStringLiteral("再生の速度"));
  auto* row = new QHBoxLayout(group);
  m_speed = new QSlider(Qt::Horizontal);
  m_speed->setObjectName(QStringLiteral("speed"));
  m_speed->setAccessibleName(QStringLiteral("再生の速度"));
  m_speed->setRange(studio::kSpeedRange.low, studio::kSpeedRange.high);
  // With a page step of 1, a click on the groove moves the slider one step, as an arrow key does.
  m_speed->setPageStep(1);
  m_speed->setTickPosition(QSlider::TicksBelow);
  m_speed->setValue(m_model.speed);
  row->addWidget(new QLabel(QStringLiteral("速い")));
  row->addWidget(m_speed, 1);
  row->addWidget(new QLabel(QStringLiteral("遅い")));
  return group;
}

void ProjectSettingsDialog::chooseSizeKind(bool fixed) {
  m_fixedSizes->setEnabled(fixed);
  m_width->setEnabled(!fixed);
  m_height->setEnabled(!fixed);
}

void ProjectSettingsDialog::chooseColor() {
  // The chooser starts at black, whatever the current colour.
  const QColor chosen = QColorDialog::getColor(Qt::black, this);
  if (!chosen.isValid()) return;
  m_model.color = toColorRef(chosen);
  paintSwatch();
}

void ProjectSettingsDialog::paintSwatch() {
  // The pixmap is the icon size, 40×16. A 1-pixel outline in the text colour keeps pale colours
  // visible.
  QPixmap swatch(m_swatch->iconSize());
  swatch.fill(fromColorRef(m_model.color));
  QPainter frame(&swatch);
  frame.setPen(palette().color(QPalette::WindowText));
  frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  frame.end();
  m_swatch->setIcon(QIcon(swatch));
}

void ProjectSettingsDialog::onOk() {
  // Every control is read, including disabled ones, so the model keeps both the fixed and the free
  // size entries.
  m_model.fixedSize = m_sizeKind->checkedId() == 1;
  m_model.fixedIndex = m_fixedSizes->currentIndex();
  m_model.widthText = m_width->text().toStdString();
  m_model.heightText = m_height->text().toStdString();
  m_model.lengthText = m_length->text().toStdString();
  m_model.backMode = m_backMode->checkedId();
  m_model.speed = m_speed->value();
  const std::string refusal = m_model.refusal();
  if (!refusal.empty()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(refusal));
    // Focus goes to the length field whichever field refusal() complains about.
    m_length->setFocus();
    m_length->selectAll();
    return;
  }
  // Only a model that passed refusal() reaches the document.
  studio::applyProjectSettings(m_doc, m_model);
  accept();
}

bool runProjectSettingsDialog(QWidget* parent, CTavrinexDoc& doc) {
  ProjectSettingsDialog dialog(doc, parent);
  // False on Cancel or when the window is closed.
  return dialog.exec() == QDialog::Accepted;
}
