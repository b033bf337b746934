#include "engine/render/wide_copies.h"

#include <algorithm>
#include <memory>

#include "platform/dc.h"

namespace {

struct PictureDeleter {
  void operator()(Bitmap* picture) const { DeleteObject(picture); }
};

// The copies' pictures, reused in the order a frame asks for them.
std::vector<std::unique_ptr<Bitmap, PictureDeleter>>& pool() {
  thread_local std::vector<std::unique_ptr<Bitmap, PictureDeleter>> pictures;
  return pictures;
}

}  // namespace

HBITMAP WideCopies::copyOf(HBITMAP picture) {
  if (!picture || picture->bitsPerPixel() != 24) return nullptr;
  for (const Made& made : m_made) {
    if (made.source == picture) return made.copy;
  }
  auto& pictures = pool();
  const std::size_t index = m_made.size();
  if (pictures.size() <= index) pictures.resize(index + 1);
  // A spare of the same size further on serves as well, so members that take
  // turns in a cell do not make a new picture every frame.
  auto sameSize = [&](const auto& spare) {
    return spare && spare->width() == picture->width() && spare->height() == picture->height();
  };
  const auto spare =
      std::find_if(pictures.begin() + std::ptrdiff_t(index), pictures.end(), sameSize);
  if (spare != pictures.end()) std::swap(*spare, pictures[index]);
  auto& copy = pictures[index];
  if (!sameSize(copy)) {
    copy.reset(Bitmap::create(picture->width(), picture->height(), 32));
    if (!copy) return nullptr;
  }
  CDC from, to;
  from.SelectObject(picture);
  to.SelectObject(copy.get());
  to.BitBlt(0, 0, picture->width(), picture->height(), &from, 0, 0, SRCCOPY);
  m_made.push_back({picture, copy.get()});
  return copy.get();
}
