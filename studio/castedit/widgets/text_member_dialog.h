#pragma once
// "テキストメンバーのプロパティ": text, face, size, alignment, styles, colours,
// shadow, outline and label jump of a text member, with a live preview.

#include <QDialog>
#include <QImage>
#include <array>
#include <memory>

#include "studio/castedit/text_member_model.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class ColorSwatch;
class TextPreview;

class TextMemberDialog : public QDialog {
  Q_OBJECT
public:
  TextMemberDialog(CTavrinexDoc& doc, int slot, QWidget* parent = nullptr);
  ~TextMemberDialog() override;

  studio::TextMemberModel& model() { return *m_model; }
  bool stored() const { return m_stored; }
  QPlainTextEdit* textEdit() const { return m_text; }
  QComboBox* faceBox() const { return m_face; }
  QSpinBox* sizeBox() const { return m_size; }
  QCheckBox* styleBox(int index) const { return m_styles[std::size_t(index)]; }  // bold, italic, underline
  QButtonGroup* alignmentRadios() const { return m_alignment; }
  QButtonGroup* colorModeRadios() const { return m_colorMode; }
  QCheckBox* shadowBox() const { return m_shadowOn; }
  QCheckBox* outlineBox() const { return m_outlineOn; }
  QSlider* shadowSlider() const { return m_shadow; }
  QSlider* outlineSlider() const { return m_outline; }
  ColorSwatch* swatch(int index) const { return m_swatches[std::size_t(index)]; }
  QListWidget* labelList() const { return m_labels; }
  TextPreview* preview() const { return m_preview; }
  // Renders now what a burst of changes asked for.
  void renderNow();

  void accept() override;

private:
  QWidget* buildTextPage();
  QWidget* buildStyle();
  QWidget* buildColors();
  QWidget* buildDecorations();
  // Reads the controls into the model.
  void readControls();
  // Several changes in one burst render once.
  void requestRender();
  void chooseColor(int index);

  std::unique_ptr<studio::TextMemberModel> m_model;
  COLORREF m_back = 0;
  bool m_renderPending = false;
  bool m_stored = false;
  QPlainTextEdit* m_text = nullptr;
  QComboBox* m_face = nullptr;
  QSpinBox* m_size = nullptr;
  std::array<QCheckBox*, 3> m_styles{};
  QButtonGroup* m_alignment = nullptr;
  QButtonGroup* m_colorMode = nullptr;
  QCheckBox* m_shadowOn = nullptr;
  QCheckBox* m_outlineOn = nullptr;
  QSlider* m_shadow = nullptr;
  QSlider* m_outline = nullptr;
  std::array<ColorSwatch*, 4> m_swatches{};
  QListWidget* m_labels = nullptr;
  TextPreview* m_preview = nullptr;
};
