#pragma once
// The live sample of the effect dialog: two 160 x 120 pictures, the first
// mixed toward the second by the entry's effect, one step per tick over
// sixteen ticks, drawn by the engine's own effect dispatch.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap.h"

namespace studio {

// How one tick of an entry's sample calls the effect dispatch.
struct EffectSampleCall {
  bool draws = false;        // false: the first picture is shown as it is
  bool secondBlack = false;  // the simple effects run over a black background
  int code = 0;
  int step = 0;
  int steps = 0;
};
EffectSampleCall effectSampleCall(int entry, int tick);

class EffectSample {
public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;
  static constexpr int kTicks = 16;
  static constexpr int kTickMilliseconds = 33;

  // The two pictures as kWidth x kHeight pixels 0x00RRGGBB, row after row;
  // pictures of another size leave the sample blank.
  EffectSample(std::vector<std::uint32_t> first, std::vector<std::uint32_t> second);
  ~EffectSample();
  EffectSample(const EffectSample&) = delete;
  EffectSample& operator=(const EffectSample&) = delete;

  int entry() const { return m_entry; }
  int tick() const { return m_tick; }
  // A new entry starts its sample from the beginning.
  void setEntry(int entry);
  // Draws the current tick into the shown picture, then moves to the next.
  void advance();
  // The picture to show: kWidth x kHeight, 32 bits; the first picture until
  // the first tick. Null when memory ran out.
  const Bitmap* picture() const { return m_shown.get(); }

private:
  struct PictureDeleter {
    void operator()(Bitmap* picture) const { DeleteObject(picture); }
  };
  using Picture = std::unique_ptr<Bitmap, PictureDeleter>;

  void copyInto(Bitmap& target, const std::vector<std::uint32_t>& source);

  std::vector<std::uint32_t> m_first;
  std::vector<std::uint32_t> m_second;
  Picture m_shown;  // picture A: the one written
  Picture m_other;  // picture B: the one read
  int m_entry = 0;
  int m_tick = 0;
};

}  // namespace studio
