/*
 * Checks bus events against one armed condition and has the holder stop the run when one meets it.
 * Arm sets the condition and its earliest time. Line conditions then wait for a moment set on the
 * bus, port conditions are tested in Accessed and store conditions in Stored, and all of these end
 * in Meet. Pictures differ: TakePicture answers its caller directly. PortWritten must come before
 * Accessed for the same attribute port write, as it notes whether that write carries data.
 */
#include "emulator/hold_watch.hpp"

#include "emulator/bus.hpp"

#include <cstdio>
#include <utility>

namespace emulator {

namespace {

// The data port an index port's registers are written through.
uint16_t DataPortOf(uint16_t index_port)
{
    // 3C4h gives 3C5h, but the attribute controller takes index and data through the one port.
    return index_port == VgaAttribute::AddressDataPort ? index_port
                                                       : static_cast<uint16_t>(index_port + 1);
}

// The index selected at `index_port`, as the adapter holds it.
std::optional<uint8_t> SelectedIndex(const Vga& vga, uint16_t index_port)
{
    switch (index_port) {
    case VgaSequencer::IndexPort:
        return vga.sequencer.ReadIndex();
    case VgaGraphics::IndexPort:
        return vga.graphics.ReadIndex();
    case VgaCrtc::IndexPort:
        return vga.crtc.ReadIndex();
    case VgaAttribute::AddressDataPort:
        // Bit 5 of the attribute index is the palette access bit, not part of the register number:
        // 31h selects register 11h.
        return static_cast<uint8_t>(vga.attribute.ReadIndex() & 0x1F);
    default:
        return std::nullopt;
    }
}

std::string Describe(const char* format, unsigned a, unsigned b = 0, unsigned c = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

} // namespace

unsigned BeamLine(const Beam& beam, Picoseconds time)
{
    const BeamTiming& timing = beam.Timing();
    const Picoseconds since = time >= beam.Epoch() ? time - beam.Epoch() : 0;
    return static_cast<unsigned>(since % timing.Frame() / timing.line);
}

void HoldWatch::Arm(const HoldCondition& condition, Picoseconds from)
{
    condition_ = condition;
    from_ = std::max(from, bus_.Now());
    // A moment set for the condition being replaced could otherwise still arrive for the new one.
    bus_.ClearMoment();
    if (condition.kind == HoldCondition::Kind::Line ||
        condition.kind == HoldCondition::Kind::NextLine) {
        ScheduleLine(from_);
    }
}

void HoldWatch::Disarm()
{
    condition_.reset();
    bus_.ClearMoment();
}

bool HoldWatch::TakePicture(uint64_t number)
{
    if (condition_ && condition_->kind == HoldCondition::Kind::Picture &&
        condition_->picture == number) {
        condition_.reset();
        return true;
    }
    return false;
}

void HoldWatch::ScheduleLine(Picoseconds after)
{
    const BeamTiming& timing = beam_.Timing();
    const Picoseconds epoch = beam_.Epoch();
    const Picoseconds since = after > epoch ? after - epoch : 0;
    // Lines begin at whole lines from the epoch: the first to begin after
    // `after`, or the first at or after it that is the condition's line.
    Picoseconds line_start = since / timing.line * timing.line + timing.line;
    if (condition_->kind == HoldCondition::Kind::Line) {
        if (condition_->line >= timing.total_lines) {
            return; // no frame of this timing has the line
        }
        const unsigned wanted = condition_->line;
        const Picoseconds frame = timing.Frame();
        line_start = since - since % frame + static_cast<Picoseconds>(wanted) * timing.line;
        if (line_start < since) {
            line_start += frame;
        }
    }
    bus_.SetMoment(epoch + line_start, *this);
}

void HoldWatch::MomentReached(Picoseconds now)
{
    if (!condition_) {
        return;
    }
    const unsigned line = BeamLine(beam_, now);
    const bool wanted =
        condition_->kind == HoldCondition::Kind::NextLine || line == condition_->line;
    if (!wanted) {
        // The timing changed under the moment (a mode set, say): the line
        // is sought again from here.
        ScheduleLine(now);
        return;
    }
    Meet(now, "THE START OF A LINE");
}

void HoldWatch::PortWritten(uint16_t port, const pc::SourceSite& site)
{
    (void)site;
    if (port == VgaAttribute::AddressDataPort) {
        // Each write to this port flips it between index and data, so asked after the write the
        // adapter would answer for the next one.
        attribute_data_ = vga_.attribute.ExpectingData();
    }
}

void HoldWatch::Accessed(Picoseconds time, const Access& access, const pc::SourceSite& site)
{
    (void)time;
    (void)site;
    if ((access.kind == Access::Kind::Out || access.kind == Access::Kind::OutWord) &&
        Live(bus_.Now()) && condition_->kind == HoldCondition::Kind::Port && MeetsPort(access)) {
        const unsigned port = condition_->port;
        // The text is built before Meet clears the condition. A word of 0F02h to 3C4h gives "WRITE
        // 3C4[02] = 0F".
        Meet(bus_.Now(),
             condition_->index
                 ? Describe("WRITE %03X[%02X] = %02X", port, *condition_->index,
                            access.kind == Access::Kind::OutWord ? access.value >> 8 : access.value)
                 : Describe("WRITE %03X", port));
    }
}

bool HoldWatch::MeetsPort(const Access& access) const
{
    const auto port = static_cast<uint16_t>(access.address);
    const bool word = access.kind == Access::Kind::OutWord;
    if (!condition_->index) {
        // A word out to 3C4h also writes 3C5h, so it meets a condition on either.
        return port == condition_->port || (word && port + 1 == condition_->port);
    }
    const uint16_t index_port = condition_->port;
    if (word) {
        // A word out puts the index on the index port and the value on the
        // data port in one cycle.
        return port == index_port && index_port != VgaAttribute::AddressDataPort &&
               (access.value & 0xFF) == *condition_->index;
    }
    if (port != DataPortOf(index_port)) {
        return false;
    }
    if (port == VgaAttribute::AddressDataPort && !attribute_data_) {
        return false;
    }
    // The index is known to be set here, so a port that SelectedIndex has no answer for never
    // compares equal.
    return SelectedIndex(vga_, index_port) == condition_->index;
}

void HoldWatch::Stored(Picoseconds time, uint16_t offset, uint8_t bytes, uint32_t value,
                       const pc::SourceSite& site)
{
    (void)site;
    (void)value;
    if (!Live(time)) {
        return;
    }
    switch (condition_->kind) {
    case HoldCondition::Kind::AnyStore:
        break;
    case HoldCondition::Kind::Store:
        // The 16-bit difference also covers a store that wraps: two bytes at FFFFh reach 0000h, at
        // distance 1, while an offset just below the store is at distance FFFFh.
        if (static_cast<uint16_t>(condition_->offset - offset) >= bytes) {
            return;
        }
        break;
    case HoldCondition::Kind::Behind:
        if (!Behind(offset, bytes)) {
            return;
        }
        break;
    default:
        return;
    }
    Meet(bus_.Now(), Describe(bytes == 1 ? "STORE %04X" : "STORE %04X, %u BYTES", offset, bytes));
}

bool HoldWatch::Behind(uint16_t offset, uint8_t bytes) const
{
    const MemoryWindow& window = vga_.graphics.Window();
    const std::vector<RowFetch>& rows = beam_.PictureUnderWay().row_fetches;
    for (unsigned i = 0; i < bytes; ++i) {
        const uint32_t address = Vga::ProgramWindow + static_cast<uint16_t>(offset + i);
        if (address < window.base || address - window.base >= window.size) {
            continue;
        }
        const uint16_t plane_address =
            vga_.TargetOf(static_cast<uint16_t>(address - window.base)).address;
        for (const RowFetch& row : rows) {
            const CounterValues counters = CountersReaching(row.mapping, plane_address);
            for (unsigned c = 0; c < counters.count; ++c) {
                // A row of 80 clocks from counter 2000h read up to 204Fh; 2050h is at distance 80
                // and misses. The 16-bit difference lets a row run on past FFFFh.
                if (static_cast<uint16_t>(counters.values[c] - row.counter) < row.clocks) {
                    return true;
                }
            }
        }
    }
    return false;
}

void HoldWatch::Meet(Picoseconds time, std::string cause)
{
    // Cleared before Hold, so that a condition the holder arms from within the call is kept.
    condition_.reset();
    bus_.ClearMoment();
    holder_.Hold({time, BeamLine(beam_, time), std::move(cause)});
}

} // namespace emulator
