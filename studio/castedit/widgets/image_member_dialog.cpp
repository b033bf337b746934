/*
 * Builds the picture member dialog over an ImageMemberModel that holds all of the state. Each
 * control change is passed to the model first, and showColor then copies the model's transparency,
 * channels and enabled states back into the controls, so the model decides what they show. Picking
 * a point on the picture also goes through the model. OK hands the spin's rotation and the list's
 * current row to the model, then calls its ok() before closing.
 */
#include "studio/castedit/widgets/image_member_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "studio/castedit/widgets/color_swatch.h"
#include "studio/castedit/widgets/dialog_parts.h"
#include "studio/castedit/widgets/picture_area.h"
#include "studio/castedit/widgets/rotation_widgets.h"
#include "studio/shell/widgets/dialog_buttons.h"
#include "studio/shell/widgets/stage_image.h"

using studio::Transparency;

ImageMemberDialog::ImageMemberDialog(CTavrinexDoc& doc, int slot, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags),
      m_model(std::make_unique<studio::ImageMemberModel>(doc, slot)) {
  setWindowTitle(QStringLiteral("画像データのプロパティ"));
  if (const Bitmap* source = m_model->sourcePicture()) {
    // Without a source picture m_source stays a null image, so the picture area gets nothing to
    // show.
    m_source = stageImage(source);
  }

  m_picture = new PictureArea(this);
  m_picture->setPicture(m_source);
  connect(m_picture, &PictureArea::picked, this, [this](int x, int y) {
    // The controls are refreshed only when the model takes the picked point.
    if (m_model->pickColor(x, y)) showColor();
  });
  auto* hint = new QLabel(
      QStringLiteral("ピックアップ　－　クリックした位置の色を指定色に設定します。"), this);
  hint->setWordWrap(true);

  auto* info = new QGroupBox(QStringLiteral("画像情報"), this);
  auto* infoText = new QLabel(QString::fromStdString(m_model->infoText()), info);
  (new QVBoxLayout(info))->addWidget(infoText);

  auto* jump = new QGroupBox(QStringLiteral("ラベルジャンプ設定"), this);
  m_labels = labelJumpList(m_model->labelEntries(), m_model->labelEntry(), jump);
  (new QVBoxLayout(jump))->addWidget(m_labels);

  QDialogButtonBox* buttons = okCancelButtons(this);

  auto* left = new QVBoxLayout;
  left->addWidget(buildTransparency());
  left->addWidget(m_picture, 1);
  left->addWidget(hint);
  auto* right = new QVBoxLayout;
  right->addWidget(buildRotation());
  right->addWidget(info);
  right->addWidget(jump, 1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 3);
  columns->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);
  // Called once all controls exist, so the radios, bars, edits and swatch start out showing the
  // model's state.
  showColor();
  resize(700, 540);
}

ImageMemberDialog::~ImageMemberDialog() = default;

QWidget* ImageMemberDialog::buildTransparency() {
  auto* box = new QGroupBox(QStringLiteral("透過色設定"), this);
  m_radios = new QButtonGroup(box);
  auto* radios = new QVBoxLayout;
  const struct {
    const char* text;
    Transparency kind;
  } choices[] = {{"無し", Transparency::None},
                 {"黒", Transparency::Black},
                 {"白", Transparency::White},
                 {"指定色", Transparency::Chosen}};
  for (const auto& choice : choices) {
    auto* radio = new QRadioButton(QString::fromUtf8(choice.text), box);
    // Each button's id is the Transparency value itself, so idClicked and showColor convert
    // between the two with plain casts.
    m_radios->addButton(radio, int(choice.kind));
    radios->addWidget(radio);
  }
  connect(m_radios, &QButtonGroup::idClicked, this, [this](int id) {
    m_model->setTransparency(Transparency(id));
    showColor();
  });

  auto* colorBox = new QGroupBox(QStringLiteral("透過色"), box);
  auto* grid = new QGridLayout(colorBox);
  const char* names[3] = {"赤", "緑", "青"};
  for (int i = 0; i < 3; ++i) {
    const QString name = QString::fromUtf8(names[i]);
    grid->addWidget(new QLabel(name, colorBox), i, 0);
    auto* edit = new QLineEdit(colorBox);
    edit->setReadOnly(true);
    edit->setAccessibleName(name);
    // Wide enough for four zero digits plus 12 pixels of room, which fits every value from 0 to
    // 255.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    auto* bar = new QScrollBar(Qt::Horizontal, colorBox);
    bar->setRange(0, 255);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setMinimumWidth(120);
    bar->setAccessibleName(name);
    connect(bar, &QScrollBar::valueChanged, this, [this, i](int value) {
      // showColor's setValue emits valueChanged for each bar. Returning when the value already
      // matches the model keeps that echo from calling setChannel and showColor again.
      if (value == m_model->channel(i)) return;
      m_model->setChannel(i, value);
      showColor();
    });
    grid->addWidget(edit, i, 1);
    grid->addWidget(bar, i, 2);
    m_edits[std::size_t(i)] = edit;
    m_bars[std::size_t(i)] = bar;
  }
  m_swatch = new ColorSwatch(QStringLiteral("透過色"), colorBox);
  m_swatch->setMinimumSize(40, 40);
  // The swatch spans all three channel rows in the fourth column.
  grid->addWidget(m_swatch, 0, 3, 3, 1);

  auto* layout = new QHBoxLayout(box);
  layout->addLayout(radios);
  layout->addWidget(colorBox, 1);
  return box;
}

QWidget* ImageMemberDialog::buildRotation() {
  auto* box = new QGroupBox(QStringLiteral("画像の回転"), this);
  m_spin = new RotationSpin(box);
  m_spin->setAccessibleName(QStringLiteral("回転"));
  m_spin->setValue(m_model->rotation());
  m_dial = new RotationDial(box);
  m_dial->setRotation(m_model->rotation());
  // The dial always shows the model's rotation after the spin's value has been handed to the
  // model.
  connect(m_spin, &QSpinBox::valueChanged, this, [this](int value) {
    m_model->setRotation(value);
    m_dial->setRotation(m_model->rotation());
  });
  // A rotation picked on the dial goes through the spin, whose valueChanged then updates the model
  // and the dial.
  connect(m_dial, &RotationDial::rotationChosen, m_spin, &QSpinBox::setValue);
  auto* layout = new QHBoxLayout(box);
  auto* spinColumn = new QVBoxLayout;
  spinColumn->addWidget(new QLabel(QStringLiteral("角度"), box));
  spinColumn->addWidget(m_spin);
  spinColumn->addStretch();
  layout->addLayout(spinColumn);
  layout->addWidget(m_dial, 1);
  return box;
}

void ImageMemberDialog::showColor() {
  // The checked radio is taken from the model each time, so a choice the model does not accept is
  // undone.
  m_radios->button(int(m_model->transparency()))->setChecked(true);
  for (int i = 0; i < 3; ++i) {
    QScrollBar* bar = m_bars[std::size_t(i)];
    bar->setValue(m_model->channel(i));
    // The bars and the read-only edits follow separate enable rules from the model; the swatch
    // follows the same rule as the edits.
    bar->setEnabled(m_model->barsEnabled());
    m_edits[std::size_t(i)]->setText(QString::number(m_model->channel(i)));
    m_edits[std::size_t(i)]->setEnabled(m_model->colorFieldsEnabled());
  }
  m_swatch->setColor(m_model->chosenColor());
  m_swatch->setEnabled(m_model->colorFieldsEnabled());
}

void ImageMemberDialog::accept() {
  // The rotation is read from the spin again at OK, and the label row is -1 when no entry is
  // current.
  m_model->setRotation(m_spin->value());
  m_model->setLabelEntry(m_labels->currentRow());
  m_model->ok();
  QDialog::accept();
}
