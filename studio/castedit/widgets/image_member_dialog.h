/*
 * Dialog for one image member's properties, with its state in an owned ImageMemberModel built from
 * the document and slot. The accessors expose each control: the transparency radios, a red, green
 * and blue scroll bar and edit per channel with a swatch, the rotation spin and dial, the scrolled
 * picture and the label list. showColor repaints the colour controls from the model, and accept is
 * overridden to act on OK.
 */
#pragma once
// "画像データのプロパティ": transparent colour, rotation and label jump of an
// image member, bound to its model.

#include <QDialog>
#include <array>
#include <memory>

#include "studio/castedit/image_member_model.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class ColorSwatch;
class PictureArea;
class RotationDial;
class RotationSpin;

class ImageMemberDialog : public QDialog {
  Q_OBJECT
public:
  ImageMemberDialog(CTavrinexDoc& doc, int slot, QWidget* parent = nullptr);
  ~ImageMemberDialog() override;

  studio::ImageMemberModel& model() { return *m_model; }
  QButtonGroup* transparencyRadios() const { return m_radios; }
  // index must be 0, 1 or 2; the cast and std::array's unchecked [] accept anything, so the caller
  // keeps to that range, as it must for channelEdit too.
  QScrollBar* channelBar(int index) const { return m_bars[std::size_t(index)]; }
  QLineEdit* channelEdit(int index) const { return m_edits[std::size_t(index)]; }
  RotationSpin* rotationSpin() const { return m_spin; }
  RotationDial* dial() const { return m_dial; }
  PictureArea* pictureArea() const { return m_picture; }
  QListWidget* labelList() const { return m_labels; }

  void accept() override;

private:
  QWidget* buildTransparency();
  QWidget* buildRotation();
  void showColor();  // radios, bars, edits and swatch from the model

  std::unique_ptr<studio::ImageMemberModel> m_model;
  QImage m_source;
  QButtonGroup* m_radios = nullptr;
  std::array<QScrollBar*, 3> m_bars{};
  std::array<QLineEdit*, 3> m_edits{};
  ColorSwatch* m_swatch = nullptr;
  PictureArea* m_picture = nullptr;
  RotationSpin* m_spin = nullptr;
  RotationDial* m_dial = nullptr;
  QListWidget* m_labels = nullptr;
};
