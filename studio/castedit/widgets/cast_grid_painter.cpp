/*
 * Paints the cast grid from a layout and a set of thumbnails that already exist; nothing is
 * computed or cached here. The whole client area is filled first, then each visible cell is
 * painted in turn: its fill (darker when its slot is the selected one), its two-pixel edges, a
 * number plate drawn as a bump with the 1-based slot number, and last the slot's thumbnail when
 * there is one. The edge helpers draw the outer line on the rectangle's border and the inner line
 * one pixel inside it.
 */
#include "studio/castedit/widgets/cast_grid_painter.h"

#include <QPainter>

#include "studio/castedit/cast_grid.h"
#include "studio/castedit/cast_thumbnails.h"
#include "studio/shell/widgets/stage_image.h"

namespace {

const QColor kBackground(148, 148, 192);
const QColor kSelected(97, 97, 192);
const QColor kHighlight(255, 255, 255);
const QColor kLight(223, 223, 223);
const QColor kShadow(128, 128, 128);

// Two-pixel edges as the desktop draws them: outer line, then inner line.
void drawTopLeft(QPainter& p, const QRect& r, const QColor& outer, const QColor& inner) {
  p.setPen(outer);
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  p.setPen(inner);
  p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
  p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
}

void drawBottomRight(QPainter& p, const QRect& r, const QColor& outer, const QColor& inner) {
  p.setPen(outer);
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  p.setPen(inner);
  p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
  p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

// A bump: raised outside, sunken inside.
void drawBump(QPainter& p, const QRect& r) {
  drawTopLeft(p, r, kHighlight, kShadow);
  drawBottomRight(p, r, kShadow, kHighlight);
}

}  // namespace

void paintCastGrid(QPainter& painter, const QRect& client, const studio::CastGrid& grid,
                   const studio::CastThumbnails& thumbnails, int selected) {
  // The view sets Qt::WA_OpaquePaintEvent, so the background between and below the cells must be
  // filled here or stale pixels would show.
  painter.fillRect(client, kBackground);
  QFont font(QStringLiteral("MS UI Gothic"));
  font.setPointSize(11);
  painter.setFont(font);
  for (const studio::CastCell& cell : grid.visibleCells()) {
    const QRect rect = qtRect(cell.rect);
    painter.fillRect(rect, cell.slot == selected ? kSelected : kBackground);
    drawTopLeft(painter, rect, kHighlight, kShadow);
    // The bottom and right edges start with the highlight colour too, and the inner line uses the
    // lighter grey rather than the shadow.
    drawBottomRight(painter, rect, kHighlight, kLight);

    const QRect plate = qtRect(studio::numberPlate(cell.rect));
    drawBump(painter, plate);
    const QRect text = plate.adjusted(1, 1, -1, -1);
    // Slots are numbered from 0 but shown from 1, so slot 0 reads "1".
    const QString number = QString::number(cell.slot + 1);
    painter.setPen(Qt::white);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, number);
    painter.setPen(Qt::black);
    // The black copy is shifted one pixel up and left over the white one, so the white shows as a
    // thin light edge below and to the right of each digit.
    painter.drawText(text.translated(-1, -1), Qt::AlignCenter | Qt::TextSingleLine, number);

    const HBITMAP thumbnail = thumbnails.thumbnail(cell.slot);
    // A slot without a thumbnail keeps only its fill, edges and plate.
    if (!thumbnail) continue;
    // The thumbnail's own size is fitted into the cell's thumbnail box, and only the top-left
    // corner of the result is used to place the image.
    const CRect place = studio::fittedThumbnail(CSize(thumbnail->width(), thumbnail->height()),
                                                studio::thumbnailBox(cell.rect));
    painter.drawImage(QPoint(place.left, place.top), stageImage(thumbnail));
  }
}
