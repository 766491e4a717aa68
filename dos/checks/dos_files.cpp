/*
 * Copies program data, video memory and DAC components to files, each created, written and closed
 * within one call. DOS is handed an offset in the program's own segment, so adapter bytes are
 * first gathered in the one shared Chunk. For planar memory the caller selects the plane
 * beforehand.
 */
#include "dos/checks/dos_files.hpp"

#include "display/pc.hpp"
#include "display/vga_registers.hpp"
#include "dos/dos_calls.hpp"

namespace checks {

namespace {

constexpr uint16_t ChunkSize = 4096;
constexpr uint16_t DacReadIndex = 0x3C7;
constexpr uint8_t ReadMapSelect = 0x04;
constexpr uint16_t DacComponents = 768;

uint8_t Chunk[ChunkSize];

bool Create(const char* name, uint16_t& handle)
{
    uint16_t ax = dos::CreateFile;
    const bool created = dos::CallDos(ax, 0, 0, name);
    handle = ax;
    return created;
}

bool Write(uint16_t handle, const void* data, uint16_t length)
{
    // A full disk gives a short count without carry, so the count itself is compared.
    return dos::WriteHandle(handle, data, length) == length;
}

bool Close(uint16_t handle)
{
    uint16_t ax = dos::CloseFile;
    return dos::CallDos(ax, handle, 0, nullptr);
}

uint8_t LoadVideoByte(uint32_t offset)
{
    uint8_t value;
    asm volatile("movb %%fs:(%1), %0" : "=q"(value) : "r"(offset));
    return value;
}

} // namespace

bool WriteWholeFile(const char* name, const void* data, uint16_t length)
{
    uint16_t handle;
    if (!Create(name, handle)) {
        return false;
    }
    const bool written = Write(handle, data, length);
    // Close comes first so that a failed write still releases the handle.
    return Close(handle) && written;
}

bool WriteVideoMemoryFile(const char* name, uint32_t length)
{
    uint16_t handle;
    if (!Create(name, handle)) {
        return false;
    }
    bool written = true;
    for (uint32_t start = 0; start < length && written; start += ChunkSize) {
        const uint32_t left = length - start;
        // A length of 64,000 goes out as fifteen chunks of 4,096 and a last one of 2,560.
        const uint16_t count = left < ChunkSize ? static_cast<uint16_t>(left) : ChunkSize;
        for (uint16_t i = 0; i < count; ++i) {
            Chunk[i] = LoadVideoByte(start + i);
        }
        written = Write(handle, Chunk, count);
    }
    return Close(handle) && written;
}

void SelectReadPlane(uint8_t plane)
{
    // An interrupt handler that moved the index between the two writes would send the plane to
    // another register.
    pc::DisableInterrupts();
    pc::OutPort(vga::GraphicsIndex, ReadMapSelect);
    pc::OutPort(vga::GraphicsData, plane);
    pc::EnableInterrupts();
}

bool WriteDacFile(const char* name)
{
    pc::DisableInterrupts();
    // One index write is enough: the DAC steps to the next component itself after each data read.
    pc::OutPort(DacReadIndex, 0);
    for (uint16_t i = 0; i < DacComponents; ++i) {
        Chunk[i] = pc::InPort(vga::DacData);
    }
    pc::EnableInterrupts();
    return WriteWholeFile(name, Chunk, DacComponents);
}

void WaitForKey()
{
    uint16_t ax = 0;
    asm volatile("int $0x16" : "+a"(ax) : : "cc");
}

} // namespace checks
