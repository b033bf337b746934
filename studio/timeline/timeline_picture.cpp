/*
 * Paints the timeline into two 32-bit bitmaps of the picture's size. m_grid holds the grid, row
 * titles, background and track bars, labels, cell numbers, selection and ruler. m_shown is a copy
 * of it that also carries the playhead and row-mark overlays. rebuild redraws m_grid in that layer
 * order and copies it into m_shown. updateOverlays restores the old overlay rectangles from
 * m_grid, draws the new ones and returns every rectangle that changed, so moving the playhead
 * touches only small areas.
 */
#include "studio/timeline/timeline_picture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/score/framedata.h"
#include "platform/encoding.h"
#include "studio/shell/tavrinex_doc.h"
#include "studio/timeline/timeline_pixels.h"

namespace studio {

namespace {

using Align = TimelineText::Align;
using Vertical = TimelineText::Vertical;

constexpr std::uint32_t kWhite = pixelRgb(255, 255, 255);
constexpr std::uint32_t kBlack = pixelRgb(0, 0, 0);
constexpr std::uint32_t kLabelRowColor = pixelRgb(148, 148, 195);
constexpr std::uint32_t kHeaderColors[2] = {pixelRgb(178, 178, 215), pixelRgb(168, 168, 205)};
constexpr std::uint32_t kCellColors[2] = {pixelRgb(218, 218, 255), pixelRgb(208, 208, 245)};
constexpr std::uint32_t kColumnLineColor = pixelRgb(40, 135, 180);
constexpr std::uint32_t kBackgroundBarColor = pixelRgb(178, 168, 200);
// Track bars by row parity: [0] odd rows, [1] even rows.
constexpr std::uint32_t kStraightColors[2] = {pixelRgb(178, 168, 200), pixelRgb(178, 173, 211)};
constexpr std::uint32_t kCurveColors[2] = {pixelRgb(255, 168, 123), pixelRgb(255, 173, 134)};
constexpr std::uint32_t kEffectColors[2] = {pixelRgb(178, 245, 123), pixelRgb(178, 250, 134)};
constexpr std::uint32_t kCellBoxColors[2] = {pixelRgb(175, 155, 90), pixelRgb(175, 165, 100)};
constexpr std::uint32_t kLabelMarkColor = pixelRgb(202, 74, 97);
constexpr std::uint32_t kJumpColor = pixelRgb(74, 202, 97);
constexpr std::uint32_t kSoundColor = pixelRgb(74, 74, 225);
constexpr std::uint32_t kNumberColor = pixelRgb(64, 64, 64);
constexpr std::uint32_t kGroupColor = pixelRgb(223, 64, 64);
// Combined by XOR over the grid, so selected cells invert the colours beneath them instead of
// covering them.
constexpr std::uint32_t kSelectionXor = pixelRgb(192, 192, 192);
constexpr std::uint32_t kPlayheadColor = pixelRgb(255, 255, 0);
constexpr std::uint32_t kRowMarkColor = pixelRgb(192, 192, 192);

// Every 30th column line is drawn the other way and starts halfway up the label row.
constexpr int kSolidLineEvery = 30;
// Ruler numbers appear at frames that are multiples of 10.
constexpr int kRulerEvery = 10;
constexpr int kTitleInset = 5;
constexpr int kPlayheadWidth = 2;

std::uint32_t linkBarColor(std::int32_t flags, int parity) {
  // Flags above kLinkMask carry an effect, which takes precedence over the link kind.
  if (flags > kLinkMask) return kEffectColors[parity];
  if ((flags & kLinkMask) == kLinkStraight) return kStraightColors[parity];
  return kCurveColors[parity];
}

// The frames of the visible columns.
struct Columns {
  int first;
  int last;
};

Columns columnsOf(const TimelineLayout& layout) {
  return {layout.firstFrame, layout.lastVisibleFrame()};
}

// `r` counts visible track rows from the top, so a track's shade follows its screen position, not
// its number.
int rowParity(int r) { return (r % 2 == 1) ? 0 : 1; }

}  // namespace

CRect playheadRect(const CTavrinexDoc& doc, const TimelineLayout& layout) {
  // Frames scrolled off to the left give an empty rect, which hides the playhead.
  if (doc.CurrentFrame < layout.firstFrame) return CRect();
  const std::int64_t x = layout.headerWidth +
                         std::int64_t(doc.CurrentFrame - layout.firstFrame) * layout.columnWidth +
                         1;
  // Hidden when it would start at or past the picture's right edge.
  if (x >= layout.pictureSize().cx) return CRect();
  return CRect(LONG(x), 0, LONG(x) + kPlayheadWidth, layout.pictureSize().cy);
}

CRect rowMarkRect(const CTavrinexDoc& doc, const TimelineLayout& layout) {
  const int top = layout.rowTop(doc.SelectedTrack);
  // The background row (-1) always has a top. Only tracks scrolled above the view are hidden.
  if (top < 0) return CRect();
  return CRect(0, top, layout.headerWidth, top + layout.rowHeight);
}

TimelinePicture::TimelinePicture() = default;
TimelinePicture::~TimelinePicture() = default;

void TimelinePicture::rebuild(const CTavrinexDoc& doc, const TimelineLayout& layout) {
  const CSize size = layout.pictureSize();
  // Both bitmaps are recreated together, so their sizes always match, as the memcpy below needs.
  if (!m_grid || m_grid->width() != size.cx || m_grid->height() != size.cy) {
    m_grid.reset(Bitmap::create(size.cx, size.cy, 32));
    m_shown.reset(Bitmap::create(size.cx, size.cy, 32));
    // If either allocation fails, both are dropped. updateOverlays then does nothing until a later
    // rebuild succeeds.
    if (!m_grid || !m_shown) {
      m_grid.reset();
      m_shown.reset();
      return;
    }
  }
  drawGrid(layout);
  drawRowTitles(layout);
  // The document hands out its engine only to writers; painting only reads it.
  if (const CTavEngine* engine = const_cast<CTavrinexDoc&>(doc).engine()) {
    const framedata& score = *engine->score;
    drawBackgroundBar(score, layout);
    drawTrackBars(score, layout);
    drawLabels(score, layout);
    drawCellNumbers(score, layout);
  }
  // The selection is XORed over the bars and numbers, and the ruler is drawn last, over the label
  // row.
  drawSelection(doc, layout);
  drawRuler(layout);
  std::memcpy(m_shown->bits(), m_grid->bits(), m_grid->imageSize());
  // m_shown was just overwritten, so there are no old overlays left to restore.
  m_playhead = m_rowMark = CRect();
  updateOverlays(doc, layout);
}

std::vector<CRect> TimelinePicture::updateOverlays(const CTavrinexDoc& doc,
                                                   const TimelineLayout& layout) {
  if (!m_shown) return {};
  // The old rectangles go in first, so the caller also repaints where the overlays used to be.
  std::vector<CRect> changed = {m_playhead, m_rowMark};
  copyPixels(*m_shown, *m_grid, m_playhead);
  copyPixels(*m_shown, *m_grid, m_rowMark);
  m_playhead = playheadRect(doc, layout);
  m_rowMark = rowMarkRect(doc, layout);
  // OR and AND combine with the grid's pixels instead of replacing them.
  orPixels(*m_shown, m_playhead, kPlayheadColor);
  andPixels(*m_shown, m_rowMark, kRowMarkColor);
  changed.push_back(m_playhead);
  changed.push_back(m_rowMark);
  // Drops hidden overlays and the empty rects of the first call after rebuild.
  std::erase_if(changed, [](const CRect& r) { return r.IsRectEmpty(); });
  return changed;
}

void TimelinePicture::drawGrid(const TimelineLayout& layout) {
  Bitmap& picture = *m_grid;
  const int W = picture.width();
  const int Hgt = picture.height();
  const int H = layout.headerWidth;
  const int R = layout.rowHeight;
  fillPixels(picture, CRect(0, 0, W, R), kLabelRowColor);
  // Rows below the label row alternate shades by their screen row index, in both the header and
  // the cells.
  for (int i = 1; i * R < Hgt; ++i) {
    const int parity = i % 2;
    fillPixels(picture, CRect(0, i * R, H, (i + 1) * R), kHeaderColors[parity]);
    fillPixels(picture, CRect(H, i * R, W, (i + 1) * R), kCellColors[parity]);
  }
  const Columns columns = columnsOf(layout);
  // Goes to last + 1 so the right edge of the last visible column is drawn.
  for (int frame = columns.first; frame <= columns.last + 1; ++frame) {
    const int x = layout.columnLeft(frame);
    // Frames 0, 30, 60 and so on.
    if (frame % kSolidLineEvery == 0) {
      verticalLine(picture, x, R / 2, Hgt, kColumnLineColor, false);
    } else {
      verticalLine(picture, x, R, Hgt, kColumnLineColor, true);
    }
  }
}

void TimelinePicture::drawRowTitles(const TimelineLayout& layout) {
  Bitmap& picture = *m_grid;
  const int H = layout.headerWidth;
  const int R = layout.rowHeight;
  auto title = [&](int row, const std::string& text, Align align) {
    m_text.drawEmbossed(picture, text, CRect(kTitleInset, row * R, H - kTitleInset, (row + 1) * R),
                        align, Vertical::Centre, kWhite, kBlack);
  };
  // Static, so each title is converted once. The text drawer receives CP932 strings.
  static const std::string kFrames = platform::utf8ToCp932("フレーム");
  static const std::string kBackground = platform::utf8ToCp932("背景");
  static const std::string kTracks = platform::utf8ToCp932("トラック");
  title(0, kFrames, Align::Left);
  title(1, kBackground, Align::Left);
  title(2, kTracks, Align::Left);
  // The first track's number shares row 2 with the track title, right-aligned against its
  // left-aligned text.
  for (int row = 2; row * R < picture.height(); ++row) {
    const int track = row - 1 + layout.firstTrack;
    // Rows past track 50 keep no title.
    if (track > kTimelineTracks) break;
    title(row, std::to_string(track), Align::Right);
  }
}

void TimelinePicture::drawBackgroundBar(const framedata& score, const TimelineLayout& layout) {
  const item& cells = score.background();
  const Columns columns = columnsOf(layout);
  const int R = layout.rowHeight;
  int frame = columns.first;
  while (frame <= columns.last) {
    // The stretch gives its last frame and the cell shown through it. Stretches showing no member
    // are skipped whole.
    const item::Stretch stretch = cells.stretchAt(frame);
    const int end = std::min<int>(stretch.last, columns.last);
    if (stretch.seen.member == 0) {
      frame = end + 1;
      continue;
    }
    // Consecutive stretches that show a member make one bar.
    int last = end;
    // Merges consecutive stretches that show a member into one bar, up to the last visible frame.
    while (last < columns.last) {
      const item::Stretch next = cells.stretchAt(last + 1);
      if (next.seen.member == 0) break;
      last = std::min<int>(next.last, columns.last);
    }
    fillPixels(
        *m_grid,
        CRect(layout.columnLeft(frame) + 2, R + 2, layout.columnLeft(last + 1) - 1, 2 * R - 2),
        kBackgroundBarColor);
    frame = last + 1;
  }
}

void TimelinePicture::drawTrackBars(const framedata& score, const TimelineLayout& layout) {
  const Columns columns = columnsOf(layout);
  const int R = layout.rowHeight;
  const int K = layout.columnWidth;
  for (int row = 2; row * R < m_grid->height(); ++row) {
    const int r = row - 2;
    const int track = r + 1 + layout.firstTrack;
    if (track > kTimelineTracks) break;
    const int parity = rowParity(r);
    const int top = row * R;
    const item& cells = score.track(track);
    if (cells.cellCount() == 0) continue;
    int frame = columns.first;
    while (frame <= columns.last) {
      if (score.IsHokan(track, frame)) {
        // Bar from the stretch's begin to its end, clipped to the view. An end that lies inside
        // the view is inset one more pixel. With begin 5 and end 9 in view, the bar runs from
        // columnLeft(5)+3 to columnLeft(10)-2.
        const int begin = score.GetBeginAnime(track, frame);
        const int end = score.GetEndAnime(track, frame);
        const int from = std::max(begin, columns.first);
        // `to` is never below `frame`, so the loop always advances.
        const int to = std::max(frame, std::min(end, columns.last));
        const int left = layout.columnLeft(from) + 2 + (begin >= columns.first ? 1 : 0);
        const int right = layout.columnLeft(to + 1) - 1 - (end <= columns.last ? 1 : 0);
        fillPixels(*m_grid, CRect(left, top + 2, right, top + R - 2),
                   linkBarColor(score.IsCorS(track, frame), parity));
        frame = to + 1;
        continue;
      }
      const item::Stretch stretch = cells.stretchAt(frame);
      // Outside a stretch, each cell showing a member or a group gets a box one column wide.
      if (stretch.seen.member != 0 || stretch.seen.group != 0) {
        const int x = layout.columnLeft(frame);
        fillPixels(*m_grid, CRect(x + 3, top + 2, x + K - 2, top + R - 2), kCellBoxColors[parity]);
        ++frame;
      } else {
        // Nothing shows until the stretch ends, and nothing before links into it.
        frame = std::min<int>(stretch.last, columns.last) + 1;
      }
    }
  }
}

void TimelinePicture::drawLabels(const framedata& score, const TimelineLayout& layout) {
  const Columns columns = columnsOf(layout);
  const int R = layout.rowHeight;
  const int K = layout.columnWidth;
  for (const labeldata* record = score.labels().firstLabel(); record; record = record->next) {
    if (record->frame < columns.first) continue;
    // The break treats the label list as ascending in frame.
    if (record->frame > columns.last) break;
    const int x = layout.columnLeft(record->frame);
    const CRect cell(x + 1, 0, x + K, R);
    const CRect textBox(x + 3, 0, x + K, R);
    auto mark = [&](const std::string& text, std::uint32_t color) {
      // Each mark redraws the triangle and writes in the same box. A jump's "J" and a sound's "W"
      // are drawn after the name, into the same place.
      fillTopLeftTriangle(*m_grid, cell, kLabelMarkColor);
      m_text.drawEmbossed(*m_grid, text, textBox, Align::Left, Vertical::Centre, kWhite, color);
    };
    if (record->hasName()) {
      // strnlen stops at kNameSize even when the name has no terminator.
      mark(std::string(record->name, strnlen(record->name, labeldata::kNameSize)), kLabelMarkColor);
    }
    if (record->jump[0] != -1) mark("J", kJumpColor);
    // Both -1 and 0 count as no sound.
    if (record->sound != -1 && record->sound != 0) mark("W", kSoundColor);
  }
}

void TimelinePicture::drawCellNumbers(const framedata& score, const TimelineLayout& layout) {
  const Columns columns = columnsOf(layout);
  const int R = layout.rowHeight;
  const int K = layout.columnWidth;
  auto numbers = [&](const item& cells, int top, bool background) {
    // Walks the linked cells from the first one at or after the first visible frame until one
    // passes the last.
    for (const itemdata* cell = cells.firstCellFrom(columns.first);
         cell && cell->frame <= columns.last; cell = cell->next) {
      const int x = layout.columnLeft(cell->frame);
      const CRect box(x, top, x + K, top + R);
      // The background row shows member numbers even on group cells. Tracks show "G" for group
      // cells.
      if (cell->member != 0 && (background || cell->group == 0)) {
        m_text.drawEmbossed(*m_grid, std::to_string(cell->member), box, Align::Centre,
                            Vertical::Centre, kNumberColor, kWhite);
      } else if (!background && cell->group != 0) {
        m_text.drawEmbossed(*m_grid, "G", box, Align::Centre, Vertical::Centre, kGroupColor,
                            kWhite);
      }
    }
  };
  numbers(score.background(), R, true);
  for (int row = 2; row * R < m_grid->height(); ++row) {
    const int track = row - 1 + layout.firstTrack;
    if (track > kTimelineTracks) break;
    numbers(score.track(track), row * R, false);
  }
}

void TimelinePicture::drawSelection(const CTavrinexDoc& doc, const TimelineLayout& layout) {
  // Nothing is drawn when there is no selection or its row is scrolled away.
  if (doc.SelectionStart < 0) return;
  const int top = layout.rowTop(doc.SelectedTrack);
  if (top < 0) return;
  const Columns columns = columnsOf(layout);
  // Orders a reversed selection and clips it to the view. A selection of 14..10 in a view of
  // 12..30 draws 12..14.
  const int lo = std::max(std::min(doc.SelectionStart, doc.SelectionEnd), columns.first);
  const int hi = std::min(std::max(doc.SelectionStart, doc.SelectionEnd), columns.last);
  if (lo > hi) return;
  xorPixels(*m_grid,
            CRect(layout.columnLeft(lo), top, layout.columnLeft(hi + 1), top + layout.rowHeight),
            kSelectionXor);
}

void TimelinePicture::drawRuler(const TimelineLayout& layout) {
  const Columns columns = columnsOf(layout);
  const int R = layout.rowHeight;
  const int K = layout.columnWidth;
  for (int frame = (columns.first + kRulerEvery - 1) / kRulerEvery * kRulerEvery;
       frame <= columns.last; frame += kRulerEvery) {
    const std::string number = std::to_string(frame);
    const int x = layout.columnLeft(frame);
    const CRect box(x + 1, 0, x + K, R);
    const CPoint at = m_text.place(number, box, Align::Left, Vertical::Bottom);
    const CSize size = m_text.extent(number);
    // Clears the area behind the number, so a column line reaching into the label row does not
    // cross the text.
    fillPixels(*m_grid, CRect(at.x, at.y, at.x + size.cx, at.y + size.cy), kLabelRowColor);
    m_text.drawEmbossed(*m_grid, number, box, Align::Left, Vertical::Bottom, kWhite, kBlack);
  }
}

}  // namespace studio
