/*
 * Renders each distinct text once in white onto a scratch picture, keeps its set pixels as row
 * runs, and stamps those runs in any colour afterwards. place works out where a stamp lands in a
 * box, and drawEmbossed stamps the same runs twice for the raised look.
 */
#include "studio/timeline/timeline_text.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/dc.h"
#include "platform/encoding.h"
#include "platform/font.h"

namespace studio {

namespace {

constexpr LONG kNinePointHeight = -12;  // 9 points at 96 dots per inch

// LOGFONTA takes a narrow face name, so it is converted to CP932; the zero-initialised struct
// keeps the name terminated because at most LF_FACESIZE - 1 bytes are copied.
LOGFONTA timelineFont() {
  LOGFONTA font{};
  font.lfHeight = kNinePointHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  const std::string face = platform::utf8ToCp932("ＭＳゴシック");
  std::strncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return font;
}

}  // namespace

TimelineText::TimelineText() {
  const LOGFONTA font = timelineFont();
  // m_font may stay null; stamp then measures and draws with the context's default font.
  m_font = CreateFontIndirect(&font);
}

TimelineText::~TimelineText() {
  if (m_font) DeleteObject(m_font);
}

// Entries are never removed and unordered_map keeps element references across inserts, so the
// returned reference stays valid.
const TimelineText::Stamp& TimelineText::stamp(const std::string& text) {
  auto found = m_stamps.find(text);
  if (found != m_stamps.end()) return found->second;
  Stamp made;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  if (m_font) dc.SelectObject(m_font);
  made.size = dc.GetTextExtent(text.c_str(), int(text.size()));
  std::unique_ptr<Bitmap> scratch;
  // Sizes stay below 0x7FFF so every run coordinate fits the int16 fields; an empty or oversized
  // text is cached with its size and no runs.
  if (made.size.cx > 0 && made.size.cy > 0 && made.size.cx < 0x7FFF && made.size.cy < 0x7FFF) {
    scratch.reset(Bitmap::create(made.size.cx, made.size.cy, 32));
  }
  if (scratch) {
    dc.SelectObject(scratch.get());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    RECT box{0, 0, LONG(made.size.cx), LONG(made.size.cy)};
    dc.DrawText(text.c_str(), int(text.size()), &box, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    for (int y = 0; y < scratch->height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(scratch->row(y));
      for (int x = 0; x < scratch->width();) {
        if (row[x] == 0) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < scratch->width() && row[x] != 0) ++x;
        // Any non-zero pixel counts as set, so partly drawn edge pixels are stamped at full
        // colour.
        made.runs.push_back({std::int16_t(y), std::int16_t(start), std::int16_t(x - start)});
      }
    }
    // Deselects the scratch picture before scratch is destroyed on return.
    dc.SelectObject(static_cast<HBITMAP>(nullptr));
  }
  return m_stamps.emplace(text, std::move(made)).first->second;
}

CSize TimelineText::extent(const std::string& text) { return stamp(text).size; }

CPoint TimelineText::place(const std::string& text, const CRect& box, Align align,
                           Vertical vertical) {
  const CSize size = stamp(text).size;
  CPoint at(box.left, box.top);
  // Centring uses integer division and goes left of the box when the text is wider: box width 40
  // and text width 25 give left + 7.
  if (align == Align::Centre) at.x = box.left + (box.Width() - size.cx) / 2;
  if (align == Align::Right) at.x = box.right - size.cx;
  if (vertical == Vertical::Centre) at.y = box.top + (box.Height() - size.cy) / 2;
  if (vertical == Vertical::Bottom) at.y = box.bottom - size.cy;
  return at;
}

// Each run is clipped to the picture's rows and columns; drawEmbossed has already checked that the
// picture is 32-bit.
void TimelineText::drawStamp(Bitmap& picture, const Stamp& stamp, CPoint at, std::uint32_t color) {
  const int width = picture.width();
  const int height = picture.height();
  for (const Run& run : stamp.runs) {
    const int y = at.y + run.y;
    if (y < 0 || y >= height) continue;
    const int left = std::max(0, int(at.x) + run.x);
    const int right = std::min(width, int(at.x) + run.x + run.length);
    if (left >= right) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(picture.row(y));
    std::fill(row + left, row + right, color);
  }
}

void TimelineText::drawEmbossed(Bitmap& picture, const std::string& text, const CRect& box,
                                Align align, Vertical vertical, std::uint32_t first,
                                std::uint32_t second) {
  if (picture.bitsPerPixel() != 32 || text.empty()) return;
  const Stamp& made = stamp(text);
  const CPoint at = place(text, box, align, vertical);
  drawStamp(picture, made, at, first);
  // The second colour goes last, so it covers the first wherever the shifted copy overlaps it.
  drawStamp(picture, made, CPoint(at.x - 1, at.y - 1), second);
}

}  // namespace studio
