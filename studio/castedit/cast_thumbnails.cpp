/*
 * Keeps one scaled 32-bit copy per cast slot and remakes it only when that slot's signature
 * changes. refresh() compares the member and palette handles, size, depth and a hash of 32×32
 * sampled pixels against the stored signature, then deletes the old copy and stretches the member
 * into its fitted place in the box. The object owns every thumbnail handle; clear(), which the
 * destructor also runs, frees them.
 */
#include "studio/castedit/cast_thumbnails.h"

#include <cstring>

#include "engine/cast/memberdata.h"
#include "engine/render/tavengine.h"
#include "platform/dc.h"

namespace studio {
namespace {

constexpr int kSampleGrid = 32;

// FNV-1a over a grid of pixels: a changed picture of the same size almost
// always differs somewhere in it.
std::uint64_t samplePixels(const Bitmap& picture) {
  std::uint64_t hash = 1469598103934665603ull;
  const int bytesPerPixel = (picture.bitsPerPixel() + 7) / 8;
  for (int gy = 0; gy < kSampleGrid; ++gy) {
    // Samples are spread evenly, row gy being height*gy/32: a 64-row picture reads rows 0, 2 … 62,
    // while small pictures repeat rows.
    const BYTE* row = picture.row(int(std::int64_t(picture.height()) * gy / kSampleGrid));
    for (int gx = 0; gx < kSampleGrid; ++gx) {
      const int x = int(std::int64_t(picture.width()) * gx / kSampleGrid);
      const BYTE* pixel = row + std::size_t(x) * picture.bitsPerPixel() / 8;
      for (int b = 0; b < bytesPerPixel; ++b) hash = (hash ^ pixel[b]) * 1099511628211ull;
    }
  }
  return hash;
}

}  // namespace

CastThumbnails::~CastThumbnails() { clear(); }

void CastThumbnails::clear() {
  for (Slot& slot : m_slots) {
    if (slot.picture) DeleteObject(slot.picture);
    // Resetting the signature as well makes the next refresh remake every thumbnail.
    slot = Slot();
  }
}

CastThumbnails::Signature CastThumbnails::signatureOf(const memberdata& cast, int slot) {
  Signature signature;
  const HBITMAP picture = cast.GetMember(slot);
  // A missing member or one without area gives the default signature, which matches an empty slot.
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return signature;
  signature.picture = picture;
  signature.palette = cast.GetMempal(slot);
  signature.width = picture->width();
  signature.height = picture->height();
  signature.bitsPerPixel = picture->bitsPerPixel();
  signature.sample = samplePixels(*picture);
  return signature;
}

int CastThumbnails::refresh(const memberdata& cast) {
  int made = 0;
  for (int slot = 0; slot < kCastSlots; ++slot) {
    Slot& entry = m_slots[slot];
    const Signature signature = signatureOf(cast, slot);
    // Skipped when nothing changed, except that a member whose thumbnail could not be made is
    // retried on every refresh.
    if (signature == entry.signature && (entry.picture || !signature.picture)) continue;
    if (entry.picture) DeleteObject(entry.picture);
    entry.signature = signature;
    entry.picture = signature.picture ? make(cast, slot) : nullptr;
    if (entry.picture) ++made;
  }
  return made;
}

HBITMAP CastThumbnails::make(const memberdata& cast, int slot) const {
  const HBITMAP member = cast.GetMember(slot);
  const CRect place =
      fittedThumbnail(CSize(member->width(), member->height()), CRect(0, 0, m_box.cx, m_box.cy));
  // A side scaled down to zero pixels gives no thumbnail.
  if (place.Width() <= 0 || place.Height() <= 0) return nullptr;
  HBITMAP picture = CTavEngine::CreateScreenBuf(nullptr, place.Width(), place.Height(), 32);
  if (!picture) return nullptr;
  CDC source;
  source.CreateCompatibleDC(nullptr);
  HBITMAP oldSource = source.SelectObject(member);
  CDC target;
  target.CreateCompatibleDC(nullptr);
  HBITMAP oldTarget = target.SelectObject(picture);
  if (HPALETTE palette = cast.GetMempal(slot)) {
    target.SelectPalette(palette, FALSE);
    target.RealizePalette();
  }
  // COLORONCOLOR drops rows and columns instead of blending them.
  target.SetStretchBltMode(COLORONCOLOR);
  target.StretchBlt(0, 0, place.Width(), place.Height(), &source, 0, 0, member->width(),
                    member->height(), SRCCOPY);
  target.SelectObject(oldTarget);
  source.SelectObject(oldSource);
  return picture;
}

}  // namespace studio
