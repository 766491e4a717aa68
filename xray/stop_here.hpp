// A click on a byte of the X-ray (a pixel of the picture, a byte of a plane
// or of the Written view) arms "stop at the next store here": the store
// condition for the CPU offset in the A000 window that reaches that plane
// byte under the adapter's CPU mapping as it stands.
#pragma once

#include "emulator/adapter_watch.hpp"
#include "emulator/hold_condition.hpp"
#include "emulator/scanout_record.hpp"
#include "emulator/vga_sequencer.hpp"
#include "presentation/geometry.hpp"

#include <cstdint>
#include <optional>

namespace xray {

// The plane byte the X-ray point shows: the byte a picture pixel was
// fetched from, or the byte of a plane or Written panel; none elsewhere,
// and where a pixel's bits lie across the planes.
std::optional<emulator::PlaneByte> PlaneByteAt(const emulator::AdapterView& view,
                                               presentation::Point point);

// The first offset of the 64 KiB window whose store reaches `byte` under
// `mapping`, every plane let through the map mask (the mask a later store
// is made under is its own); none where no offset reaches it.
std::optional<uint16_t> StoreOffsetReaching(emulator::PlaneByte byte, emulator::CpuMapping mapping);

// The condition a click at the X-ray point arms: the next store to the byte
// shown there; none where the point shows no byte a store can reach.
std::optional<emulator::HoldCondition> StopHere(const emulator::AdapterView& view,
                                                presentation::Point point);

} // namespace xray
