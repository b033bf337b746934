#pragma once
// The image member properties dialog without its widgets: the transparent
// colour (radio and three channel values), the rotation with its dial, the
// label jump, colour picking from the picture and what OK stores.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

class CTavrinexDoc;

namespace studio {

enum class Transparency { None, Black, White, Chosen };  // "無し", "黒", "白", "指定色"

class ImageMemberModel {
public:
  ImageMemberModel(CTavrinexDoc& doc, int slot);
  ~ImageMemberModel();
  ImageMemberModel(const ImageMemberModel&) = delete;
  ImageMemberModel& operator=(const ImageMemberModel&) = delete;

  // Only imported pictures: rebuilding a text member from its source would
  // drop its mask.
  static bool canEdit(CTavrinexDoc& doc, int slot);

  Transparency transparency() const { return m_transparency; }
  // "黒" and "白" set the three values; every radio but "指定色" disables the bars.
  void setTransparency(Transparency kind);
  bool barsEnabled() const { return m_transparency == Transparency::Chosen; }
  // The colour's fields mean nothing without a transparent colour.
  bool colorFieldsEnabled() const { return m_transparency != Transparency::None; }
  // Channel 0 red, 1 green, 2 blue; values stay within 0 to 255.
  int channel(int index) const { return m_channels[std::size_t(index)]; }
  void setChannel(int index, int value);
  // The colour of the three values, for the swatch.
  COLORREF chosenColor() const;

  int rotation() const { return m_rotation; }
  void setRotation(int degrees);  // kept within 0 to 359

  // The member's size, bits per pixel and the information text.
  CSize memberSize() const { return m_size; }
  std::string infoText() const;
  // The imported picture as a 32-bit picture, for showing and picking; null
  // when the slot holds no picture.
  const Bitmap* sourcePicture() const { return m_source.get(); }
  // Reads the pixel at a point of the member; false when it lies outside.
  bool pickColor(int x, int y);

  const std::vector<std::string>& labelEntries() const { return m_labelEntries; }
  int labelEntry() const { return m_labelEntry; }  // -1: none selected
  void setLabelEntry(int entry) { m_labelEntry = entry; }

  // Stores colour, rotation and label jump, rebuilds the display picture and
  // updates the stage and the cast.
  void ok();

private:
  CTavrinexDoc& m_doc;
  int m_slot;
  Transparency m_transparency = Transparency::None;
  std::array<int, 3> m_channels{};
  int m_rotation = 0;
  CSize m_size;
  int m_bitsPerPixel = 0;
  std::unique_ptr<Bitmap> m_source;
  std::vector<std::string> m_labelEntries;
  int m_labelEntry = 0;
};

// The dial: the rotation a point at (dx, dy) from the centre stands for (up
// 0, right 90, down 180, left 270), and the end of the needle of a rotation.
int dialRotation(int dx, int dy);
CPoint dialNeedleEnd(CPoint centre, int length, int rotation);

}  // namespace studio
