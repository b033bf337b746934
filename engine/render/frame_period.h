#pragma once
// How long one playback tick lasts. The runtime's timer, the preview's timer
// and the frames of an exported video all follow it, so the three play at
// one pace.

// The speed setting kept within 1 (fastest) to 10 (slowest).
int clampedSpeed(int speed);

// The period the frame timer asks for: speed × 33 ms.
int framePeriodMs(int speed);
