/*
 * Backs the text member dialog. The constructor fills the public fields (text, face, points,
 * styles, colours, decorations, alignment, label entry) from a stored text member or from the
 * dialog's font, and font and storeInto turn them back into the cast's records. renderPreview
 * stores the fields into slot 0 of a private memberdata and renders them there, so previews never
 * touch the project; previewOn then lays that picture over a background through its mask. ok
 * stores into the real slot inside one Edit and rebuilds the member's picture.
 */
#include "studio/castedit/text_member_model.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "studio/castedit/label_choices.h"
#include "studio/shell/edit.h"
#include "studio/shell/member_step.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/shell/update_hints.h"

namespace studio {

namespace {

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;
constexpr int kPreviewSlot = 0;

std::string faceOf(const LOGFONTA& font) {
  // The face is a fixed CP932 array that may lack a NUL, so the view covers the whole array and
  // stops at the first NUL.
  const std::string_view name(font.lfFaceName, sizeof font.lfFaceName);
  return platform::cp932ToUtf8(name.substr(0, name.find('\0')));
}

void setFace(LOGFONTA& font, const std::string& utf8) {
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  const std::string cp932 = platform::utf8ToCp932(utf8);
  // At most one byte less than the array is copied, so the NUL the memset put at the end stays.
  const std::size_t length = platform::cp932PrefixLength(cp932, sizeof font.lfFaceName - 1);
  std::memcpy(font.lfFaceName, cp932.data(), length);
}

// Stored texts break lines with "\r\n", as files made elsewhere do; the edit
// box uses "\n".
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so "\n" turned into "\r\n" is not matched again:
  // "a\nb" becomes "a\r\nb" in one pass.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// Rounds to nearest with halves away from zero and returns -1 when c is 0. Example: mulDiv(9, 96,
// 72) = (864 + 36) / 72 = 12; mulDiv(-12, 72, 96) = -((864 + 48) / 96) = -9.
int mulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = (long long)a * b;
  const long long quotient = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
  return int((product < 0) != (c < 0) ? -quotient : quotient);
}

// Alignment 1 centres, 2 right-aligns and anything else left-aligns; area 200 and picture 120
// centre at 40, and a picture wider than the area gives a negative left.
int previewLeft(int areaWidth, int pictureWidth, int alignment) {
  switch (alignment) {
    case 1:
      return (areaWidth - pictureWidth) / 2;
    case 2:
      return areaWidth - pictureWidth;
    default:
      return 0;
  }
}

TextMemberModel::TextMemberModel(CTavrinexDoc& doc, int slot, std::vector<std::string> faces,
                                 const TextFontChoice& dialogFont, int pixelsPerInch)
    : m_doc(doc),
      m_slot(slot),
      m_pixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : 96),
      m_faces(std::move(faces)),
      m_preview(std::make_unique<memberdata>()) {
  const memberdata& cast = *doc.engine()->cast;
  m_labelEntries = labelJumpEntries(*doc.engine()->score);
  labelEntry = labelEntryForJump(cast.GetLabeldata(slot), int(m_labelEntries.size()));
  colors = {kWhite, kWhite, kBlack, kBlack};
  // Only a type 1 member with non-empty text is loaded; otherwise the base font takes the dialog
  // font's size, such as 9 points at 96 ppi giving lfHeight -12.
  const char* stored = cast.GetMemberType(slot) == 1 ? cast.GetText(slot) : nullptr;
  if (stored && *stored) {
    loadMember(cast);
  } else {
    m_baseFont.lfHeight = -mulDiv(dialogFont.points, m_pixelsPerInch, 72);
    m_baseFont.lfWeight = FW_NORMAL;
    m_baseFont.lfCharSet = SHIFTJIS_CHARSET;
    setFace(m_baseFont, dialogFont.face);
  }
  const std::string baseFace = faceOf(m_baseFont);
  int entry = faceEntryFor(baseFace);
  // A stored face missing from the list is put first so it stays selected; a new member falls back
  // to the first listed face.
  if (entry < 0 && stored && *stored && !baseFace.empty()) {
    m_faces.insert(m_faces.begin(), baseFace);
    entry = 0;
  }
  if (entry < 0 && !m_faces.empty()) entry = 0;
  face = entry >= 0 ? m_faces[std::size_t(entry)] : std::string();
  // Points come back from lfHeight: -16 at 96 ppi gives (1152 + 48) / 96 = 12 points.
  points = mulDiv(-m_baseFont.lfHeight, 72, m_pixelsPerInch);
  bold = m_baseFont.lfWeight > FW_NORMAL;
  italic = m_baseFont.lfItalic != 0;
  underline = m_baseFont.lfUnderline != 0;
}

TextMemberModel::~TextMemberModel() = default;

bool TextMemberModel::canEdit(CTavrinexDoc& doc, int slot) {
  const memberdata& cast = *doc.engine()->cast;
  // Editable when the slot is valid and holds a text member or no member.
  return memberdata::validSlot(slot) && (cast.GetMemberType(slot) == 1 || !cast.GetMember(slot));
}

void TextMemberModel::loadMember(const memberdata& cast) {
  text = replaceAll(platform::cp932ToUtf8(cast.GetText(m_slot)), "\r\n", "\n");
  cast.GetTextFont(m_slot, &m_baseFont);
  cast.GetTextColor2(m_slot, &colors[0], &colors[1], &colors[2], &colors[3]);
  int gradientValue = 0, shadowValue = 0, outlineValue = 0;
  cast.GetTextInfo(m_slot, &gradientValue, &shadowValue, &outlineValue);
  gradient = gradientValue != 0;
  // A stored value of 0 or less turns the decoration off and leaves its width at the default;
  // larger values are capped at kDecorationMax.
  shadowOn = shadowValue > 0;
  outlineOn = outlineValue > 0;
  if (shadowOn) shadow = std::min(shadowValue, kDecorationMax);
  if (outlineOn) outline = std::min(outlineValue, kDecorationMax);
  const int stored = cast.GetTextPos(m_slot);
  // A stored alignment outside 0 to 2 becomes 0.
  alignment = stored >= 0 && stored <= 2 ? stored : 0;
}

int TextMemberModel::faceEntryFor(const std::string& name) const {
  for (std::size_t i = 0; i < m_faces.size(); ++i) {
    // Matches by prefix: the first entry that starts with the name wins.
    if (m_faces[i].compare(0, name.size(), name) == 0) return int(i);
  }
  return -1;
}

LOGFONTA TextMemberModel::font() const {
  LOGFONTA record = m_baseFont;
  // A face not in the list is stored as an empty name.
  const bool listed = std::find(m_faces.begin(), m_faces.end(), face) != m_faces.end();
  setFace(record, listed ? face : std::string());
  record.lfHeight = -mulDiv(points, m_pixelsPerInch, 72);
  record.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  record.lfItalic = italic ? 1 : 0;
  record.lfUnderline = underline ? 1 : 0;
  return record;
}

void TextMemberModel::storeInto(memberdata& cast, int slot) const {
  cast.SetTextValue(slot, platform::utf8ToCp932(replaceAll(text, "\n", "\r\n")).c_str());
  const LOGFONTA record = font();
  cast.SetTextFont(slot, &record);
  cast.SetTextColor2(slot, colors[0], colors[1], colors[2], colors[3]);
  cast.SetTextInfo(slot, gradient ? 1 : 0, shadowOn ? shadow : 0, outlineOn ? outline : 0);
  cast.SetTextPos(slot, alignment);
}

bool TextMemberModel::renderPreview() {
  // Empty text or missing settings give no preview.
  if (text.empty() || !m_doc.settings()) return false;
  storeInto(*m_preview, kPreviewSlot);
  m_preview->MakeTextBitmap2(kPreviewSlot);
  return m_preview->GetMember(kPreviewSlot) != nullptr;
}

CSize TextMemberModel::previewSize() const {
  const HBITMAP picture = m_preview->GetMember(kPreviewSlot);
  return picture ? CSize(picture->width(), picture->height()) : CSize(0, 0);
}

std::unique_ptr<Bitmap> TextMemberModel::previewOn(COLORREF back) const {
  const HBITMAP picture = m_preview->GetMember(kPreviewSlot);
  const HBITMAP mask = m_preview->GetMemMask(kPreviewSlot);
  // Only 32-bit pictures are composited; anything else gives null.
  if (!picture || picture->bitsPerPixel() != 32) return nullptr;
  const int width = picture->width();
  const int height = picture->height();
  std::unique_ptr<Bitmap> out(CTavEngine::CreateScreenBuf(nullptr, width, height, 32));
  if (!out) return nullptr;
  // Repacks COLORREF's 0x00BBGGRR order as 0x00RRGGBB for the pixel rows.
  const std::uint32_t backPixel =
      std::uint32_t(GetRValue(back)) << 16 | std::uint32_t(GetGValue(back)) << 8 | GetBValue(back);
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(picture->row(y));
    auto* to = reinterpret_cast<std::uint32_t*>(out->row(y));
    if (!mask) {
      std::copy(from, from + width, to);
      continue;
    }
    // Eight pixels a mask byte; whole bytes of one kind are copied or filled.
    const BYTE* bits = mask->row(y);
    for (int x = 0; x < width; x += 8) {
      const int count = std::min(8, width - x);
      // Mask bits run from the most significant bit, and a set bit shows the background; byte 0x80
      // replaces only the first of its eight pixels, and count cuts the last byte short at the
      // row's end.
      const BYTE byte = bits[x / 8];
      if (byte == 0) {
        std::copy(from + x, from + x + count, to + x);
      } else if (byte == 0xFF) {
        std::fill(to + x, to + x + count, backPixel);
      } else {
        for (int i = 0; i < count; ++i) to[x + i] = (byte >> (7 - i)) & 1 ? backPixel : from[x + i];
      }
    }
  }
  return out;
}

bool TextMemberModel::ok() {
  // Empty text is refused and nothing is stored.
  if (text.empty()) return false;
  memberdata& cast = *m_doc.engine()->cast;
  // The step is named as a change for an existing text member and as input otherwise.
  Edit edit(m_doc, cast.GetMemberType(m_slot) == 1 ? "テキストの変更" : "テキストの入力",
            UpdateStage | UpdateCast);
  // The member is handed to the edit before the stores below change it.
  keepMember(edit, m_slot);
  const int previousJump = cast.GetLabeldata(m_slot);
  storeInto(cast, m_slot);
  // With no entry selected (-1) the previous jump is kept, such as one whose label was deleted.
  cast.SetLabeldata(m_slot, labelEntry >= 0 ? labelJumpForEntry(labelEntry) : previousJump);
  cast.MakeTextBitmap2(m_slot);
  m_doc.UpdateAllViews(UpdateStage | UpdateCast);
  return true;
}

}  // namespace studio
