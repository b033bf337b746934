#pragma once
// Paints the cast grid: cells with their edges, the raised number plates and
// the thumbnails made beforehand.

class QPainter;
class QRect;

namespace studio {
class CastGrid;
class CastThumbnails;
}  // namespace studio

void paintCastGrid(QPainter& painter, const QRect& client, const studio::CastGrid& grid,
                   const studio::CastThumbnails& thumbnails, int selected);
