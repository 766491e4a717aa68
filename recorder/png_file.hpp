// Pictures as PNG: palette indices with their 256 colours, lossless, where
// the size keeps every pixel whole; 8-bit RGB otherwise.
#pragma once

#include "recorder/picture_scaler.hpp"

#include <cstdio>
#include <string>

namespace recorder {

// Writes `frame` at `scaler`'s size to `stream`; throws naming `name` when
// writing fails.
void WritePng(const emulator::Frame& frame, PictureScaler& scaler, std::FILE* stream,
              const std::string& name);

} // namespace recorder
