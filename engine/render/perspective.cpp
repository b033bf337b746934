// The projection of a picture turned in space, inverted so that each screen
// pixel finds its picture point.

#include <cmath>

#include "engine/render/tavengine.h"

// Row-major 4x4 product d = a·b, summed in double. The result goes through a temporary so that d
// may be a or b, which param_pers relies on.
void CTavEngine::matrix(const float a[16], const float b[16], float d[16]) {
  float product[16];  // d may be a or b
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) {
      double sum = 0.0;
      for (int i = 0; i < 4; ++i) sum += double(a[4 * r + i]) * double(b[4 * i + k]);
      product[4 * r + k] = float(sum);
    }
  for (int i = 0; i < 16; ++i) d[i] = product[i];
}

namespace {

constexpr double kRadiansPerDegree = 0.01745328888888889;

void identity(float m[16]) {
  // Indexes 0, 5, 10 and 15 are the diagonal of a row-major 4x4.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// Whole degrees, truncated toward zero, in radians.
double radians(float degrees) { return double(int(degrees)) * kRadiansPerDegree; }

}  // namespace

// The transforms are chained as row vectors: scale by 1/i1 with y flipped, translate by a3..a5,
// rotate, reverse z with the eye at a9, project with a10, then scale back to pixels by i1. The
// first two and last two unnamed parameters are unused.
void CTavEngine::param_pers(float, float, float a3, float a4, float a5, float a6, float a7,
                            float a8, float a9, float a10, int i1, int, int, float out[9]) {
  const double thetaZ = radians(a6), thetaX = radians(a7), thetaY = radians(a8);
  const float cz = float(std::cos(thetaZ)), sz = float(std::sin(thetaZ));
  const float cy = float(std::cos(thetaY)), sy = float(std::sin(thetaY));
  const float cx = float(std::cos(thetaX)), sx = float(std::sin(thetaX));
  const float rz[16] = {cz, sz, 0, 0, -sz, cz, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float ry[16] = {cy, 0, sy, 0, 0, 1, 0, 0, -sy, 0, cy, 0, 0, 0, 0, 1};
  const float rx[16] = {1, 0, 0, 0, 0, cx, sx, 0, 0, -sx, cx, 0, 0, 0, 0, 1};
  float rotation[16];
  // Both calls write over rotation, which matrix allows, giving rz·ry·rx.
  matrix(rz, ry, rotation);
  matrix(rotation, rx, rotation);

  float scale[16], translation[16], eye[16], projection[16], toPixels[16];
  identity(scale);
  scale[0] = float(1.0 / i1);
  scale[5] = float(-1.0 / i1);
  identity(translation);
  translation[12] = a3;
  translation[13] = a4;
  translation[14] = a5;
  identity(eye);
  eye[10] = -1.0f;
  eye[14] = a9;
  identity(projection);
  // Column 3 of the projection takes z / a10 from index 11, and index 15 is 0, so the old w drops
  // out.
  projection[10] = float(1.0 / a10);
  projection[11] = float(1.0 / a10);
  projection[14] = -1.0f;
  projection[15] = 0.0f;
  identity(toPixels);
  toPixels[0] = float(i1);
  toPixels[5] = float(-i1);

  float m[16];
  matrix(scale, translation, m);
  matrix(m, rotation, m);
  matrix(m, eye, m);
  matrix(m, projection, m);
  matrix(m, toPixels, m);

  // The picture is the plane z = 0: rows 0, 1, 3 and columns 0, 1, 3.
  const double a = m[0], b = m[1], c = m[3];
  const double d = m[4], e = m[5], f = m[7];
  const double g = m[12], h = m[13], i = m[15];
  // Each three outputs are the cross product of two rows of the plane's 3x3: out[0..2] of rows
  // (a,b,c) and (d,e,f), out[3..5] of the second and third rows, and out[6..8] of the third and
  // first. turnRow reads these as the w, u and v terms.
  out[0] = float(b * f - c * e);
  out[1] = float(c * d - a * f);
  out[2] = float(a * e - b * d);
  out[3] = float(e * i - f * h);
  out[4] = float(f * g - d * i);
  out[5] = float(d * h - e * g);
  out[6] = float(c * h - b * i);
  out[7] = float(a * i - c * g);
  out[8] = float(b * g - a * h);
}
