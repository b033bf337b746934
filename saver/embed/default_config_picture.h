#pragma once
// The picture an exported screen saver shows on its configuration screen
// unless the user chooses another: a 400 x 110 BMP file image with 8 bits per
// pixel and a palette, drawn by this program.

#include <vector>

const std::vector<unsigned char>& defaultConfigPicture();
