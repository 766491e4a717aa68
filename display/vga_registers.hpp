// The VGA registers the display routines touch, as the adapter numbers them
// at the colour I/O addresses.
#pragma once

#include <stdint.h>

namespace vga {

// I/O ports.
constexpr uint16_t SequencerIndex = 0x3C4;
constexpr uint16_t SequencerData = 0x3C5;
constexpr uint16_t GraphicsIndex = 0x3CE;
constexpr uint16_t GraphicsData = 0x3CF;
constexpr uint16_t CrtcIndex = 0x3D4;
constexpr uint16_t CrtcData = 0x3D5;
constexpr uint16_t DacWriteIndex = 0x3C8;
constexpr uint16_t DacData = 0x3C9;
constexpr uint16_t InputStatus1 = 0x3DA;

// Register indices and the bits the routines change.
namespace sequencer {
constexpr uint8_t MapMask = 0x02;
constexpr uint8_t MemoryMode = 0x04;
constexpr uint8_t AllPlanes = 0x0F;
constexpr uint8_t OddEvenDisable = 1u << 2;
constexpr uint8_t Chain4 = 1u << 3;
} // namespace sequencer

namespace graphics {
constexpr uint8_t GraphicsMode = 0x05;
constexpr uint8_t Miscellaneous = 0x06;
constexpr uint8_t HostOddEven = 1u << 4;
constexpr uint8_t ChainOddEven = 1u << 1;
} // namespace graphics

namespace crtc {
constexpr uint8_t UnderlineLocation = 0x14;
constexpr uint8_t ModeControl = 0x17;
constexpr uint8_t DoublewordAddressing = 1u << 6;
constexpr uint8_t ByteMode = 1u << 6;
} // namespace crtc

namespace status {
constexpr uint8_t VerticalRetrace = 1u << 3;
} // namespace status

// BIOS video modes.
constexpr uint8_t Mode13h = 0x13;
constexpr uint8_t TextMode03h = 0x03;

} // namespace vga
