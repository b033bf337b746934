// The score's chunk payloads; the first byte picks the reader.
#include "engine/score/framedata.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size < 1) return 0;
  framedata score;
  const unsigned char* payload = data + 1;
  const std::size_t length = size - 1;
  switch (data[0] % 3) {
    case 0: score.ReadFrame(length, payload); break;
    case 1: score.ReadGroup(length, payload); break;
    default: score.LabelRead(length, payload); break;
  }
  // What was read must be safe to use.
  for (int track = 0; track <= 50; ++track) {
    score.Get(track, 0);
    score.Get(track, 100);
    score.GetGroup(1, track, 10);
  }
  return 0;
}
