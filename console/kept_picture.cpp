#include "console/kept_picture.hpp"

namespace console {

void KeptPicture::Take(const emulator::Frame& frame)
{
    picture = frame;
    inside = false;
}

void KeptPicture::Take(const emulator::AdapterView& view)
{
    picture = view.picture;
    inside = true;
    vga = view.vga;
    timing = view.timing;
    stores = view.stores;
    written_planes = view.written_planes;
    written_entries = view.written_entries;
}

emulator::AdapterView KeptPicture::View() const
{
    return {picture, vga, timing, stores, written_planes, written_entries};
}

size_t KeptPicture::MemoryBytes() const
{
    return sizeof(KeptPicture) + picture.pixels.capacity() +
           picture.cells.capacity() * sizeof(emulator::TextCell) +
           stores.capacity() * sizeof(emulator::StoreEvent) + written_planes.capacity();
}

} // namespace console
