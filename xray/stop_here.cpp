/*
 * Turns a point of the X-ray into a store condition in two steps: the point is mapped to the plane
 * byte drawn there, then the CPU window is searched for an offset whose store lands on that byte.
 * Either step may find nothing, and that is passed on as no condition. No state is kept between
 * calls; the CPU mapping is read from the sequencer each time.
 */
#include "xray/stop_here.hpp"

#include "emulator/vga.hpp"
#include "xray/xray_composer.hpp"

namespace xray {

namespace {

constexpr uint8_t EveryPlane = 0x0F;
constexpr uint32_t WindowBytes = 0x10000;

// The byte of plane panel `panel` at (x, y), inside it.
std::optional<emulator::PlaneByte> PanelByte(const emulator::AdapterView& view, const Rect& panel,
                                             presentation::Point point)
{
    // The caller has tested that the panel contains the point, so neither subtraction can wrap
    // below zero.
    const unsigned across = point.x - panel.x;
    const unsigned column = across % (PlaneColumns + PlaneGap);
    const unsigned plane = across / (PlaneColumns + PlaneGap);
    const unsigned row = point.y - panel.y;
    const std::vector<emulator::RowFetch>& fetched = view.picture.row_fetches;
    // The gap between planes, rows below the picture and columns past a row's fetched clocks show
    // no byte. The row must be tested before it indexes `fetched`.
    if (column >= PlaneColumns || row >= fetched.size() || column >= fetched[row].clocks) {
        return std::nullopt;
    }
    return emulator::PlaneByte{plane, fetched[row].AddressAt(column)};
}

} // namespace

std::optional<emulator::PlaneByte> PlaneByteAt(const emulator::AdapterView& view,
                                               presentation::Point point)
{
    if (view.picture.kind != emulator::Frame::Kind::Graphics) {
        return std::nullopt;
    }
    if (PicturePanel.Contains(point.x, point.y)) {
        const unsigned x = point.x - PicturePanel.x;
        const unsigned y = point.y - PicturePanel.y;
        if (x >= view.picture.width || y >= view.picture.height ||
            y >= view.picture.row_fetches.size()) {
            return std::nullopt;
        }
        return view.picture.row_fetches[y].ByteShowing(x);
    }
    if (PlanesPanel.Contains(point.x, point.y)) {
        return PanelByte(view, PlanesPanel, point);
    }
    if (WrittenPanel.Contains(point.x, point.y)) {
        return PanelByte(view, WrittenPanel, point);
    }
    return std::nullopt;
}

std::optional<uint16_t> StoreOffsetReaching(emulator::PlaneByte byte, emulator::CpuMapping mapping)
{
    // The counter is 32 bits wide because a 16-bit one would wrap to 0 and never reach 0x10000.
    // Counting upwards makes the lowest offset win where several reach the byte.
    for (uint32_t offset = 0; offset < WindowBytes; ++offset) {
        const emulator::Vga::PlaneTarget target =
            emulator::Vga::TargetOf(static_cast<uint16_t>(offset), EveryPlane, mapping);
        if (target.address == byte.address && (target.planes & (1u << byte.plane)) != 0) {
            return static_cast<uint16_t>(offset);
        }
    }
    return std::nullopt;
}

std::optional<emulator::HoldCondition> StopHere(const emulator::AdapterView& view,
                                                presentation::Point point)
{
    const std::optional<emulator::PlaneByte> byte = PlaneByteAt(view, point);
    if (!byte) {
        return std::nullopt;
    }
    const std::optional<uint16_t> offset = StoreOffsetReaching(*byte, view.vga.sequencer.Mapping());
    if (!offset) {
        return std::nullopt;
    }
    return emulator::HoldCondition{.kind = emulator::HoldCondition::Kind::Store, .offset = *offset};
}

} // namespace xray
