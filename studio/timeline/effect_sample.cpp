#include "studio/timeline/effect_sample.h"

#include <cstring>

#include "engine/render/cell_effect_codes.h"
#include "engine/render/tavengine.h"
#include "studio/timeline/effect_list.h"

namespace studio {

namespace {

constexpr int kSteps = 15;
constexpr int kLastSimpleEntry = 6;

// The entries whose effect rises from the run's first frame.
bool isAppearing(int entry) { return entry == 2 || entry == 4 || entry == 6; }

}  // namespace

EffectSampleCall effectSampleCall(int entry, int tick) {
  EffectSampleCall call;
  if (entry <= 0 || entry >= kEffectEntryCount) return call;
  // The code a run of this entry is drawn with, so the sample is what plays.
  const int code = itemDraw3Code(flagsWithEffectEntry(0, entry));
  call.draws = true;
  call.secondBlack = entry <= kLastSimpleEntry;
  if (code == kHalfTransparencyCode) {
    // A still half blend.
    call.code = 0;
    call.step = 1;
    call.steps = 2;
    return call;
  }
  call.code = code;
  call.step = isAppearing(entry) ? tick : kSteps - tick;
  call.steps = kSteps;
  return call;
}

EffectSample::EffectSample(std::vector<std::uint32_t> first, std::vector<std::uint32_t> second)
    : m_first(std::move(first)),
      m_second(std::move(second)),
      m_shown(CTavEngine::CreateScreenBuf(nullptr, kWidth, kHeight, 32)),
      m_other(CTavEngine::CreateScreenBuf(nullptr, kWidth, kHeight, 32)) {
  const std::size_t pixels = std::size_t(kWidth) * kHeight;
  if (m_first.size() != pixels) m_first.assign(pixels, 0);
  if (m_second.size() != pixels) m_second.assign(pixels, 0);
  if (m_shown) copyInto(*m_shown, m_first);
}

EffectSample::~EffectSample() = default;

void EffectSample::setEntry(int entry) {
  m_entry = entry;
  m_tick = 0;
}

void EffectSample::copyInto(Bitmap& target, const std::vector<std::uint32_t>& source) {
  for (int y = 0; y < kHeight; ++y) {
    std::memcpy(target.row(y), source.data() + std::size_t(y) * kWidth,
                std::size_t(kWidth) * sizeof(std::uint32_t));
  }
}

void EffectSample::advance() {
  if (!m_shown || !m_other) return;
  // Both pictures come fresh from their sources, so every tick is drawn from clean pictures.
  copyInto(*m_shown, m_first);
  copyInto(*m_other, m_second);
  const EffectSampleCall call = effectSampleCall(m_entry, m_tick);
  if (call.draws) {
    if (call.secondBlack) {
      for (int y = 0; y < kHeight; ++y) std::memset(m_other->row(y), 0, m_other->stride());
    }
    BITMAP a, b;
    GetObject(m_shown.get(), &a);
    GetObject(m_other.get(), &b);
    // An engine object of its own for the call: the sample never touches the project.
    CTavEngine engine;
    engine.DrawEffect(a, b, call.code, call.step, call.steps);
  }
  m_tick = (m_tick + 1) % kTicks;
}

}  // namespace studio
