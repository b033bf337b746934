/*
 * Builds the text member dialog's single tab from a TextMemberModel over the document slot,
 * filling every control from the model's fields. Most controls do not write the model when they
 * change. They call requestRender, which folds a burst of changes into one zero-delay renderNow.
 * renderNow reads every control into the model, asks it to render, and gives the bitmap to the
 * preview over the project's back colour. Colours are the exception: chooseColor writes the chosen
 * colour into the model at once. accept reads the controls and the chosen label, and records
 * whether the model's ok stored the member.
 */
#include "studio/castedit/widgets/text_member_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/font_face.h"
#include "studio/castedit/widgets/color_swatch.h"
#include "studio/castedit/widgets/dialog_parts.h"
#include "studio/castedit/widgets/text_preview.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/widgets/dialog_buttons.h"
#include "studio/shell/widgets/stage_image.h"

namespace {

// Upper bound of the size box; sizes above the model's preview limit are kept but are not
// previewed as they change.
constexpr int kMaxPoints = 999;

// A new member starts at the dialog font's size in the first listed face: a
// Japanese one where any is installed, since the desktop's own font often
// has no Japanese glyphs.
studio::TextFontChoice dialogFont(const QWidget* dialog) {
  const QFontInfo info(dialog->font());
  // QFontInfo gives -1 for a font sized in pixels; 9 points is used then.
  return {std::string(), info.pointSize() > 0 ? info.pointSize() : 9};
}

// id is what checkedId later returns, and readControls stores it in the model as is.
QRadioButton* addRadio(QButtonGroup* group, int id, const char* text, QWidget* parent,
                       QLayout* layout) {
  auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
  group->addButton(radio, id);
  layout->addWidget(radio);
  return radio;
}

QSlider* decorationSlider(int value, QWidget* parent) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setRange(1, studio::TextMemberModel::kDecorationMax);
  // Page step 1, so a click beside the handle moves exactly one unit, like an arrow key.
  slider->setPageStep(1);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setValue(value);
  return slider;
}

}  // namespace

TextMemberDialog::TextMemberDialog(CTavrinexDoc& doc, int slot, QWidget* parent)
    : QDialog(parent, kDialogWindowFlags) {
  setWindowTitle(QStringLiteral("テキストメンバーのプロパティ"));
  // The model is built before the page, since every control is filled from it.
  m_model = std::make_unique<studio::TextMemberModel>(doc, slot, installedFontFamilies(),
                                                      dialogFont(this), logicalDpiY());
  // Without project settings m_back keeps its initial 0.
  if (const ProjectSettings* settings = doc.settings()) m_back = COLORREF(settings->backColor);

  auto* tabs = new QTabWidget(this);
  tabs->addTab(buildTextPage(), QStringLiteral("テキストの情報"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(okCancelButtons(this));

  // An empty picture first, so the preview shows the back colour until the queued render arrives.
  m_preview->setPicture(QImage(), qtColor(m_back), m_model->alignment);
  requestRender();
  m_text->setFocus();
}

TextMemberDialog::~TextMemberDialog() = default;

QWidget* TextMemberDialog::buildTextPage() {
  auto* page = new QWidget(this);
  m_text = new QPlainTextEdit(QString::fromStdString(m_model->text), page);
  m_text->setAccessibleName(QStringLiteral("テキスト"));
  m_text->setTabChangesFocus(true);
  m_text->setMinimumHeight(90);
  connect(m_text, &QPlainTextEdit::textChanged, this, &TextMemberDialog::requestRender);

  m_face = new QComboBox(page);
  m_face->setEditable(true);
  // Typed names are not added to the list, but readControls still takes the typed text as the
  // face.
  m_face->setInsertPolicy(QComboBox::NoInsert);
  m_face->setAccessibleName(QStringLiteral("フォント"));
  for (const std::string& face : m_model->faces()) m_face->addItem(QString::fromStdString(face));
  // faceEntryFor gives the list index matching the model's face.
  m_face->setCurrentIndex(m_model->faceEntryFor(m_model->face));
  m_face->setMinimumContentsLength(16);
  connect(m_face, &QComboBox::currentTextChanged, this, &TextMemberDialog::requestRender);

  m_size = new QSpinBox(page);
  m_size->setRange(1, kMaxPoints);
  m_size->setValue(m_model->points);
  m_size->setAccessibleName(QStringLiteral("サイズ"));
  // Sizes above kPreviewPointLimit skip the render; the value is still read by the next render or
  // by OK.
  connect(m_size, &QSpinBox::valueChanged, this, [this](int points) {
    if (points <= studio::TextMemberModel::kPreviewPointLimit) requestRender();
  });

  auto* fontGrid = new QGridLayout;
  fontGrid->addWidget(new QLabel(QStringLiteral("フォント"), page), 0, 0);
  fontGrid->addWidget(m_face, 0, 1);
  fontGrid->addWidget(new QLabel(QStringLiteral("サイズ"), page), 1, 0);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(m_size);
  sizeRow->addWidget(new QLabel(QStringLiteral("ポイント"), page));
  sizeRow->addStretch();
  fontGrid->addLayout(sizeRow, 1, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(m_text, 3);
  auto* side = new QVBoxLayout;
  side->addLayout(fontGrid);
  side->addWidget(buildStyle());
  side->addStretch();
  top->addLayout(side, 2);

  m_preview = new TextPreview(page);

  auto* jump = new QGroupBox(QStringLiteral("ラベルジャンプ設定"), page);
  // Preselects the model's labelEntry; the choice is read back only in accept.
  m_labels = labelJumpList(m_model->labelEntries(), m_model->labelEntry, jump);
  m_labels->setMaximumHeight(110);
  (new QVBoxLayout(jump))->addWidget(m_labels);

  auto* middle = new QHBoxLayout;
  middle->addWidget(buildColors());
  middle->addWidget(buildDecorations());
  middle->addWidget(jump);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(top);
  layout->addLayout(middle);
  layout->addWidget(m_preview, 1);
  return page;
}

QWidget* TextMemberDialog::buildStyle() {
  auto* box = new QGroupBox(QStringLiteral("配置とスタイル"), this);
  auto* alignRow = new QHBoxLayout;
  m_alignment = new QButtonGroup(box);
  addRadio(m_alignment, 0, "左寄せ", box, alignRow);
  addRadio(m_alignment, 1, "中央", box, alignRow);
  addRadio(m_alignment, 2, "右寄せ", box, alignRow);
  m_alignment->button(m_model->alignment)->setChecked(true);
  // idClicked fires on user clicks only, not when setChecked above sets the initial radio.
  connect(m_alignment, &QButtonGroup::idClicked, this, &TextMemberDialog::requestRender);

  auto* styleRow = new QHBoxLayout;
  const char* names[3] = {"太字", "斜体", "下線"};
  const bool values[3] = {m_model->bold, m_model->italic, m_model->underline};
  for (int i = 0; i < 3; ++i) {
    auto* check = new QCheckBox(QString::fromUtf8(names[i]), box);
    check->setChecked(values[i]);
    connect(check, &QCheckBox::toggled, this, &TextMemberDialog::requestRender);
    styleRow->addWidget(check);
    m_styles[std::size_t(i)] = check;
  }
  auto* layout = new QVBoxLayout(box);
  layout->addLayout(alignRow);
  layout->addLayout(styleRow);
  return box;
}

QWidget* TextMemberDialog::buildColors() {
  auto* box = new QGroupBox(QStringLiteral("色"), this);
  auto* modeRow = new QHBoxLayout;
  m_colorMode = new QButtonGroup(box);
  addRadio(m_colorMode, 0, "単色", box, modeRow);
  addRadio(m_colorMode, 1, "グラデーション", box, modeRow);
  m_colorMode->button(m_model->gradient ? 1 : 0)->setChecked(true);
  connect(m_colorMode, &QButtonGroup::idClicked, this, &TextMemberDialog::requestRender);

  auto* swatches = new QGridLayout;
  const char* names[4] = {"文字色", "グラデーション終わり色", "影の色", "縁の色"};
  const char* captions[4] = {"文字", "終わり", "影", "縁"};
  for (int i = 0; i < 4; ++i) {
    auto* swatch = new ColorSwatch(QString::fromUtf8(names[i]), box);
    swatch->setColor(m_model->colors[std::size_t(i)]);
    swatch->setCursor(Qt::PointingHandCursor);
    // i is captured by value, so each swatch opens the chooser for its own colour.
    connect(swatch, &ColorSwatch::clicked, this, [this, i] { chooseColor(i); });
    swatches->addWidget(swatch, 0, i);
    swatches->addWidget(new QLabel(QString::fromUtf8(captions[i]), box), 1, i, Qt::AlignHCenter);
    m_swatches[std::size_t(i)] = swatch;
  }
  // The end colour only applies to a gradient.
  const auto showMode = [this] { m_swatches[1]->setEnabled(m_colorMode->checkedId() == 1); };
  connect(m_colorMode, &QButtonGroup::idClicked, this, showMode);
  // Run once so the end swatch starts in the state matching the model's gradient flag.
  showMode();
  auto* layout = new QVBoxLayout(box);
  layout->addLayout(modeRow);
  layout->addLayout(swatches);
  return box;
}

QWidget* TextMemberDialog::buildDecorations() {
  auto* box = new QGroupBox(QStringLiteral("影と縁"), this);
  auto* grid = new QGridLayout(box);
  m_shadowOn = new QCheckBox(QStringLiteral("影"), box);
  m_shadowOn->setChecked(m_model->shadowOn);
  m_shadow = decorationSlider(m_model->shadow, box);
  m_shadow->setAccessibleName(QStringLiteral("影の幅"));
  m_outlineOn = new QCheckBox(QStringLiteral("縁"), box);
  m_outlineOn->setChecked(m_model->outlineOn);
  m_outline = decorationSlider(m_model->outline, box);
  m_outline->setAccessibleName(QStringLiteral("縁の幅"));
  grid->addWidget(m_shadowOn, 0, 0);
  grid->addWidget(m_shadow, 0, 1);
  grid->addWidget(m_outlineOn, 1, 0);
  grid->addWidget(m_outline, 1, 1);
  for (QCheckBox* check : {m_shadowOn, m_outlineOn}) {
    connect(check, &QCheckBox::toggled, this, &TextMemberDialog::requestRender);
  }
  for (QSlider* slider : {m_shadow, m_outline}) {
    slider->setMinimumWidth(100);
    // A drag renders once, when the handle is released.
    connect(slider, &QSlider::sliderReleased, this, &TextMemberDialog::requestRender);
    // Keys and page clicks move the slider without a release.
    connect(slider, &QSlider::valueChanged, this, [this, slider] {
      // Skipped while dragging, so a drag does not render at every step.
      if (!slider->isSliderDown()) requestRender();
    });
  }
  return box;
}

// Colours and the label entry are not read here: chooseColor and accept set them.
void TextMemberDialog::readControls() {
  studio::TextMemberModel& m = *m_model;
  m.text = m_text->toPlainText().toStdString();
  m.face = m_face->currentText().toStdString();
  m.points = m_size->value();
  m.bold = m_styles[0]->isChecked();
  m.italic = m_styles[1]->isChecked();
  m.underline = m_styles[2]->isChecked();
  m.alignment = m_alignment->checkedId();
  m.gradient = m_colorMode->checkedId() == 1;
  m.shadowOn = m_shadowOn->isChecked();
  m.shadow = m_shadow->value();
  m.outlineOn = m_outlineOn->isChecked();
  m.outline = m_outline->value();
}

void TextMemberDialog::requestRender() {
  // The flag is cleared at the start of renderNow, so a change made after that schedules another
  // render.
  if (m_renderPending) return;
  m_renderPending = true;
  // A zero timer runs after pending events, so typing and ticking bold in the same pass of the
  // event loop render once.
  QTimer::singleShot(0, this, &TextMemberDialog::renderNow);
}

void TextMemberDialog::renderNow() {
  m_renderPending = false;
  readControls();
  // When the model does not render, the previous picture stays in the preview.
  if (!m_model->renderPreview()) return;
  const std::unique_ptr<Bitmap> picture = m_model->previewOn(m_back);
  if (!picture) return;
  // copy() gives the preview its own pixels, independent of picture, which is freed when this
  // returns.
  m_preview->setPicture(stageImage(picture.get()).copy(), qtColor(m_back), m_model->alignment);
}

void TextMemberDialog::chooseColor(int index) {
  const QColor chosen = QColorDialog::getColor(qtColor(m_model->colors[std::size_t(index)]), this,
                                               m_swatches[std::size_t(index)]->accessibleName());
  // An invalid colour means the chooser was cancelled, and nothing changes.
  if (!chosen.isValid()) return;
  m_model->colors[std::size_t(index)] = colorRef(chosen);
  m_swatches[std::size_t(index)]->setColor(m_model->colors[std::size_t(index)]);
  requestRender();
}

void TextMemberDialog::accept() {
  readControls();
  // currentRow is -1 when no label is selected.
  m_model->labelEntry = m_labels->currentRow();
  // The dialog closes as accepted even when ok fails; runTextMemberDialog checks stored().
  m_stored = m_model->ok();
  QDialog::accept();
}
