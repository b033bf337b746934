#pragma once
// The frame rules of playback, shared by the authoring program's preview and
// the screen-saver runtime: where the next tick goes from a frame's label
// record, which sound it starts, where playback wraps, and what a click on the
// stage hits.

#include <cstdint>
#include <functional>

#include "platform/wintypes.h"

class CTavEngine;
class CWave;

// A draw of 0 or more; a jump takes it modulo the number of its targets.
using PlaybackRandom = std::function<int()>;

// The engine's generator reseeded from the millisecond clock, then drawn once.
int clockSeededRandom();

// Draws of the engine's generator from a state of its own started at `seed`:
// the same seed gives the same jumps, whatever else draws meanwhile.
PlaybackRandom seededPlaybackRandom(std::uint32_t seed);

// Starts the sound of a label record (slot 0 to 99); null plays it on the one
// voice. Exports that mix sound themselves take note of it instead.
using PlaybackSoundStart = std::function<void(int slot, CWave& sound)>;

// The frame after `frame` by its label record: the next one, or one of its
// jump targets (those before the first -1) chosen by `random`. Starts the
// record's sound when its slot holds one.
int nextFrameByLabel(CTavEngine& engine, int frame, const PlaybackRandom& random,
                     const PlaybackSoundStart& startSound = nullptr);

// A frame past the project's length or past the last used frame becomes 0.
int wrapPlaybackFrame(const CTavEngine& engine, int frame);

// One tick of the preview: nextFrameByLabel, then wrapPlaybackFrame.
int playbackStep(CTavEngine& engine, int frame, const PlaybackRandom& random = clockSeededRandom,
                 const PlaybackSoundStart& startSound = nullptr);

// The highest track (1 to 50) whose cell at `frame` covers `stagePoint`
// (stage pixels), or 0. Group cells count with their group frame's size.
int topTrackAt(const CTavEngine& engine, int frame, CPoint stagePoint);

// The frame a click at `stagePoint` jumps to: that of the label jump of the
// highest track whose member is hit on an opaque pixel and has a jump; -1 when
// no such member is hit.
int memberJumpAt(const CTavEngine& engine, int frame, CPoint stagePoint);
