/*
 * Backs the image member properties dialog. The constructor reads the slot's rotation, transparent
 * colour, size, depth and label jump into fields, the setters change only those fields, and ok()
 * writes them back as one edit before MakeBitmap. A 32-bit copy of the imported source is kept for
 * pickColor. The transparent colour is held as three channels plus a kind, with fixed COLORREFs
 * for none, black and white.
 */
#include "studio/castedit/image_member_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "platform/dc.h"
#include "studio/castedit/label_choices.h"
#include "studio/shell/edit.h"
#include "studio/shell/member_step.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

namespace studio {

namespace {

constexpr COLORREF kNone = 0xFFFFFFFF;
constexpr COLORREF kBlack = 0x00000000;
constexpr COLORREF kWhite = 0x00FFFFFF;
// Degrees and radians convert with pi taken as 3.1415.
constexpr double kDegreesPerRadian = 57.29746936176985;
constexpr double kRadiansPerDegree = 0.01745277777777778;

// Any other value is Chosen, so picking a pure black or pure white pixel sets the kind to Black or
// White.
Transparency transparencyOf(COLORREF color) {
  switch (color) {
    case kNone:
      return Transparency::None;
    case kBlack:
      return Transparency::Black;
    case kWhite:
      return Transparency::White;
    default:
      return Transparency::Chosen;
  }
}

// The imported picture copied into a 32-bit picture, whatever its depth.
std::unique_ptr<Bitmap> pictureAs32Bits(HBITMAP source, HPALETTE palette) {
  if (!source) return nullptr;
  std::unique_ptr<Bitmap> copy(
      CTavEngine::CreateScreenBuf(nullptr, source->width(), source->height(), 32));
  if (!copy) return nullptr;
  CDC from;
  CDC to;
  from.CreateCompatibleDC(nullptr);
  to.CreateCompatibleDC(nullptr);
  from.SelectObject(source);
  if (palette) from.SelectPalette(palette, FALSE);
  to.SelectObject(copy.get());
  to.BitBlt(0, 0, source->width(), source->height(), &from, 0, 0, SRCCOPY);
  from.SelectObject(static_cast<HBITMAP>(nullptr));
  to.SelectObject(static_cast<HBITMAP>(nullptr));
  return copy;
}

}  // namespace

ImageMemberModel::ImageMemberModel(CTavrinexDoc& doc, int slot) : m_doc(doc), m_slot(slot) {
  memberdata& cast = *doc.engine()->cast;
  m_labelEntries = labelJumpEntries(*doc.engine()->score);
  // ok() writes the label entry back only when it is not negative.
  m_labelEntry = labelEntryForJump(cast.GetLabeldata(slot), int(m_labelEntries.size()));
  COLORREF transparent = kNone;
  cast.GetMemberInfo(slot, &m_rotation, &transparent);
  m_size = cast.GetMemberSize(slot);
  m_bitsPerPixel = cast.GetMemberBitsPixel(slot);
  m_channels = {GetRValue(transparent), GetGValue(transparent), GetBValue(transparent)};
  m_transparency = transparencyOf(transparent);
  // Without a valid slot m_source stays null, and pickColor refuses every point.
  if (memberdata::validSlot(slot)) {
    const memberdata::b_data2& record = cast.slotRecord(slot);
    m_source = pictureAs32Bits(record.source, record.palette);
  }
}

ImageMemberModel::~ImageMemberModel() = default;

bool ImageMemberModel::canEdit(CTavrinexDoc& doc, int slot) {
  const memberdata& cast = *doc.engine()->cast;
  // Type 1 is text, which this model does not edit.
  return memberdata::validSlot(slot) && cast.GetMember(slot) && cast.GetMemberType(slot) != 1;
}

void ImageMemberModel::setTransparency(Transparency kind) {
  m_transparency = kind;
  if (kind == Transparency::Black) m_channels = {0, 0, 0};
  if (kind == Transparency::White) m_channels = {255, 255, 255};
}

void ImageMemberModel::setChannel(int index, int value) {
  if (index < 0 || index > 2) return;
  m_channels[std::size_t(index)] = std::clamp(value, 0, 255);
}

COLORREF ImageMemberModel::chosenColor() const {
  // The COLORREF layout is 0x00BBGGRR: channels 200, 100, 50 give 200 + 25600 + 3276800 = 3302600.
  return COLORREF(m_channels[0] + m_channels[1] * 256 + m_channels[2] * 65536);
}

void ImageMemberModel::setRotation(int degrees) { m_rotation = std::clamp(degrees, 0, 359); }

std::string ImageMemberModel::infoText() const {
  char text[160];
  std::snprintf(text, sizeof text, "幅－%dピクセル\n\n縦－%dピクセル\n\n色数－%ldビットカラー",
                int(m_size.cx), int(m_size.cy), long(m_bitsPerPixel));
  return text;
}

bool ImageMemberModel::pickColor(int x, int y) {
  if (!m_source || x < 0 || y < 0 || x >= m_source->width() || y >= m_source->height()) {
    return false;
  }
  std::uint32_t pixel;  // 0x00RRGGBB
  // The copy is 32-bit, so pixel x starts at byte 4*x of its row.
  std::memcpy(&pixel, m_source->row(y) + 4 * x, 4);
  m_channels = {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
  m_transparency = transparencyOf(chosenColor());
  return true;
}

void ImageMemberModel::ok() {
  COLORREF transparent = chosenColor();
  switch (m_transparency) {
    case Transparency::None:
      transparent = kNone;
      break;
    case Transparency::Black:
      transparent = kBlack;
      break;
    case Transparency::White:
      transparent = kWhite;
      break;
    case Transparency::Chosen:
      break;
  }
  memberdata& cast = *m_doc.engine()->cast;
  int rotationBefore = 0;
  cast.GetMemberInfo(m_slot, &rotationBefore, nullptr);
  // The stored rotation only decides which of the two undo names is used.
  Edit edit(m_doc, rotationBefore != m_rotation ? "メンバーの回転" : "メンバーのプロパティ",
            UpdateStage | UpdateCast);
  // keepMember runs before any Set call, so the slot is recorded as it was.
  keepMember(edit, m_slot);
  if (m_labelEntry >= 0) cast.SetLabeldata(m_slot, labelJumpForEntry(m_labelEntry));
  cast.SetMemberInfo(m_slot, m_rotation, transparent);
  cast.MakeBitmap(m_slot);
  m_doc.UpdateAllViews(UpdateStage | UpdateCast);
}

int dialRotation(int dx, int dy) {
  // Rotation 0 points up and grows clockwise on screen, and int() truncates toward zero: dx 1, dy
  // 0 gives 90; dx 0, dy -1 gives -90 + 90 = 0; dx -1, dy -1 gives -135 + 90 + 360 = 315.
  const int direction = int(std::atan2(double(dy), double(dx)) * kDegreesPerRadian);
  const int rotation = 90 + direction;
  return rotation < 0 ? rotation + 360 : rotation;
}

CPoint dialNeedleEnd(CPoint centre, int length, int rotation) {
  // The inverse of dialRotation: 450 - rotation turns clockwise-from-up into
  // counter-clockwise-from-right, and y is subtracted because screen y grows downward; rotation 90
  // gives 360°, a point straight to the right.
  const double angle = (450 - rotation) * kRadiansPerDegree;
  return CPoint(centre.x + int(length * std::cos(angle)), centre.y - int(length * std::sin(angle)));
}

}  // namespace studio
