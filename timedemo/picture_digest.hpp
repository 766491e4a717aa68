// A 64-bit fingerprint (FNV-1a) of a graphics picture: its pixel values and
// the colours they show. The same run gives the same digests, picture for
// picture, so a few of them pin a whole run.
#pragma once

#include "emulator/frame.hpp"

#include <cstdint>

namespace timedemo {

inline uint64_t PictureDigest(const emulator::Frame& picture)
{
    constexpr uint64_t Basis = 14695981039346656037ull;
    constexpr uint64_t Prime = 1099511628211ull;
    uint64_t digest = Basis;
    auto mix = [&digest](uint8_t byte) { digest = (digest ^ byte) * Prime; };
    for (const uint8_t pixel : picture.pixels) {
        mix(pixel);
    }
    for (const emulator::Rgb& colour : picture.colours) {
        mix(colour.red);
        mix(colour.green);
        mix(colour.blue);
    }
    return digest;
}

} // namespace timedemo
