#pragma once
// The sample project shipped for new users, built from code so that it can be
// made again byte for byte: pictures drawn here, a few tracks with straight
// and curved motion, a fade, two transitions, a label with a random jump and
// a Japanese text member.

class CTavEngine;

namespace tool {

// Fills an empty engine (score, cast and settings) with the sample.
void buildSampleProject(CTavEngine& engine);

}  // namespace tool
