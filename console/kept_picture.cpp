/*
 * Copies a picture, or a whole adapter view, into storage reused from one Take to the next, and
 * lends it out again as a view.
 */
#include "console/kept_picture.hpp"

namespace console {

void KeptPicture::Take(const emulator::Frame& frame)
{
    picture = frame;
    // The adapter fields still hold what an earlier Take left there; this flag marks them as not
    // this picture's.
    inside = false;
    held.reset();
}

void KeptPicture::Take(const emulator::AdapterView& view)
{
    picture = view.picture;
    inside = true;
    vga = view.vga;
    timing = view.timing;
    stores = view.stores;
    ports = view.ports;
    written_planes = view.written_planes;
    written_entries = view.written_entries;
    if (view.held != nullptr) {
        held = *view.held;
    } else {
        held.reset();
    }
    registers_before.reset();
    if (view.registers_before != nullptr) {
        registers_before = *view.registers_before;
    }
}

emulator::AdapterView KeptPicture::View() const
{
    emulator::AdapterView view{picture,         vga,     timing, stores, written_planes,
                               written_entries, nullptr, ports};
    // Points into this object, so it holds only until the next Take or the object's end.
    view.held = held ? &*held : nullptr;
    view.registers_before = registers_before ? &*registers_before : nullptr;
    return view;
}

size_t KeptPicture::MemoryBytes() const
{
    // Capacity, not size: a reused buffer can be larger than its present contents.
    return sizeof(KeptPicture) + picture.pixels.capacity() +
           picture.cells.capacity() * sizeof(emulator::TextCell) +
           stores.capacity() * sizeof(emulator::StoreEvent) +
           ports.capacity() * sizeof(emulator::PortEvent) + written_planes.capacity();
}

} // namespace console
