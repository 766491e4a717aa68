// Pictures as PNG, from their bytes: palette indices with their 256
// colours, or 8-bit RGB. Compressed at zlib's quickest level without row
// filters: a whole run is some 1600 pictures, and that makes a plasma run's
// folder a quarter larger (21 MB instead of 17) in two thirds of the time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace process {

// `width` x `height` palette indices, row by row, and the palette's 256
// colours as red, green and blue bytes, written to `stream`; throws
// ReportedError naming `name` (made printable by the caller) on failure.
void WriteIndexedPng(std::FILE* stream, unsigned width, unsigned height,
                     std::span<const uint8_t> indices, std::span<const uint8_t, 768> colours,
                     const std::string& name);

// `width` x `height` pixels of red, green and blue bytes, row by row.
void WriteRgbPng(std::FILE* stream, unsigned width, unsigned height, std::span<const uint8_t> rgb,
                 const std::string& name);

} // namespace process
