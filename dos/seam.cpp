// The seam on the PC itself: port instructions, the interrupt flag, stores
// into video memory through FS (which the start-up points at segment A000h;
// ES stays equal to DS, as the compiler assumes), and the BIOS and DOS
// through their software interrupts. The time of day is in a file of its
// own, so that check programs can fix it.
#include "display/pc.hpp"
#include "dos/dos_calls.hpp"

namespace pc {

int RunProgram(int (*entry)())
{
    return entry();
}

uint8_t InPort(uint16_t port)
{
    uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

void OutPort(uint16_t port, uint8_t value)
{
    asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}

void OutPortWord(uint16_t port, uint16_t value)
{
    asm volatile("outw %0, %1" : : "a"(value), "Nd"(port));
}

void DisableInterrupts()
{
    asm volatile("cli" : : : "memory");
}

void EnableInterrupts()
{
    asm volatile("sti" : : : "memory");
}

void StoreVideoByte(uint16_t offset, uint8_t value)
{
    asm volatile("movb %1, %%fs:(%0)" : : "r"(static_cast<uint32_t>(offset)), "q"(value));
}

void StoreVideoWord(uint16_t offset, uint16_t value)
{
    asm volatile("movw %1, %%fs:(%0)" : : "r"(static_cast<uint32_t>(offset)), "r"(value));
}

void StoreVideoDword(uint16_t offset, uint32_t value)
{
    asm volatile("movl %1, %%fs:(%0)" : : "r"(static_cast<uint32_t>(offset)), "r"(value));
}

uint8_t BiosGetVideoMode()
{
    return static_cast<uint8_t>(dos::CallVideoBios(dos::VideoGetMode));
}

void BiosSetVideoMode(uint8_t mode)
{
    dos::CallVideoBios(static_cast<uint16_t>(dos::VideoSetMode | mode));
}

void WriteConsole(const char* text, uint16_t length)
{
    dos::WriteHandle(dos::StandardOutput, text, length);
}

} // namespace pc
