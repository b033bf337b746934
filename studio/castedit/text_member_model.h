#pragma once
// The text member dialog without its widgets: the fields the dialog edits,
// the live preview (rendered by the engine's own text renderer into a cast
// of its own, so it is exactly the picture the member gets) and what OK
// stores.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/wintypes.h"

class CTavrinexDoc;
class memberdata;

namespace studio {

// Rounded a × b / c, halves away from zero; -1 when c is 0.
int mulDiv(int a, int b, int c);

// Where the preview picture starts in an area of the given width: at the
// left edge, centred (cropped equally when wider) or at the right edge.
int previewLeft(int areaWidth, int pictureWidth, int alignment);

struct TextFontChoice {
  std::string face;  // UTF-8
  int points = 9;
};

class TextMemberModel {
public:
  static constexpr int kPreviewPointLimit = 96;  // larger sizes do not refresh the preview
  static constexpr int kDecorationMax = 5;

  // Fills the fields from the text member in the slot, or for a new member
  // from the dialog's own font (the first face when that is not listed).
  // faces are the installed families; a face of the member that is not
  // installed is added, so OK keeps it.
  TextMemberModel(CTavrinexDoc& doc, int slot, std::vector<std::string> faces,
                  const TextFontChoice& dialogFont, int pixelsPerInch = 96);
  ~TextMemberModel();
  TextMemberModel(const TextMemberModel&) = delete;
  TextMemberModel& operator=(const TextMemberModel&) = delete;

  // The dialog edits an empty slot or a text member, never a picture.
  static bool canEdit(CTavrinexDoc& doc, int slot);

  // The fields, as the controls show them.
  std::string text;  // UTF-8, lines split by '\n'
  std::string face;  // the face box's text
  int points = 9;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int alignment = 0;  // 0 left, 1 centre, 2 right
  bool gradient = false;
  bool shadowOn = false;
  int shadow = 1;  // slider, 1 to 5
  bool outlineOn = false;
  int outline = 1;
  std::array<COLORREF, 4> colors{};  // text or gradient top, gradient bottom, shadow, outline
  int labelEntry = 0;                // -1: none selected

  const std::vector<std::string>& faces() const { return m_faces; }
  // The first face that begins with name; -1 when none does.
  int faceEntryFor(const std::string& name) const;
  const std::vector<std::string>& labelEntries() const { return m_labelEntries; }

  // The font record the fields describe; a face that is not in the list
  // gives an empty face name.
  LOGFONTA font() const;

  // Renders the preview; false (and the previous preview kept) for an empty
  // text or without project settings.
  bool renderPreview();
  bool sizeRefreshesPreview() const { return points <= kPreviewPointLimit; }
  // The preview picture with its transparent parts in the back colour; null
  // before anything was rendered.
  std::unique_ptr<Bitmap> previewOn(COLORREF back) const;
  CSize previewSize() const;

  // Stores text, font, colours, decorations, alignment and label jump into
  // the slot and renders the member. An empty text stores nothing: false.
  bool ok();

private:
  void loadMember(const memberdata& cast);
  void storeInto(memberdata& cast, int slot) const;

  CTavrinexDoc& m_doc;
  int m_slot;
  int m_pixelsPerInch;
  LOGFONTA m_baseFont{};
  std::vector<std::string> m_faces;
  std::vector<std::string> m_labelEntries;
  std::unique_ptr<memberdata> m_preview;  // slot 0 holds the preview
};

}  // namespace studio
