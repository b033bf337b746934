// The frame clipboard blob, pasted onto a track with a linked run.
#include "engine/score/framedata.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  framedata score;
  itemdata a;
  a.member = 1;
  a.frame = 100;
  a.flags = 1;
  itemdata b = a;
  b.frame = 120;
  b.flags = 0;
  score.Set(3, &a);
  score.Set(3, &b);
  score.PasteFrame(size, data, 3, 10);
  score.PasteFrame(size, data, 0, 10);
  score.Get(3, 110);
  return 0;
}
