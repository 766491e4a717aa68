// The seam on the host: every call goes to the emulated PC, with where in
// the program it was made.
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"

using emulator::CurrentMachine;

namespace pc {

// The machine is looked up anew at each call, so nothing here holds on to one. The call site is
// braced together by position: file, function, line.
uint8_t InPort(uint16_t port, const char* file, const char* function, uint32_t line)
{
    return CurrentMachine().SystemBus().In(port, {file, function, line});
}

void OutPort(uint16_t port, uint8_t value, const char* file, const char* function, uint32_t line)
{
    CurrentMachine().SystemBus().Out(port, value, {file, function, line});
}

// The word goes to the bus whole, not as two OutPort calls, so the bus sees one access with one
// call site.
void OutPortWord(uint16_t port, uint16_t value, const char* file, const char* function,
                 uint32_t line)
{
    CurrentMachine().SystemBus().OutWord(port, value, {file, function, line});
}

// Unlike port accesses and stores, this passes no call site.
void DisableInterrupts()
{
    CurrentMachine().SystemBus().DisableInterrupts();
}

void EnableInterrupts()
{
    CurrentMachine().SystemBus().EnableInterrupts();
}

void StoreVideoByte(uint16_t offset, uint8_t value, const char* file, const char* function,
                    uint32_t line)
{
    CurrentMachine().SystemBus().StoreByte(offset, value, {file, function, line});
}

void StoreVideoWord(uint16_t offset, uint16_t value, const char* file, const char* function,
                    uint32_t line)
{
    CurrentMachine().SystemBus().StoreWord(offset, value, {file, function, line});
}

// The offset is 16 bits, so a store at FFFEh runs past its range; the adapter puts the last two
// bytes at 0000h and 0001h.
void StoreVideoDword(uint16_t offset, uint32_t value, const char* file, const char* function,
                     uint32_t line)
{
    CurrentMachine().SystemBus().StoreDword(offset, value, {file, function, line});
}

uint8_t BiosGetVideoMode()
{
    return CurrentMachine().SystemBus().GetVideoMode();
}

void BiosSetVideoMode(uint8_t mode)
{
    CurrentMachine().SystemBus().SetVideoMode(mode);
}

// The length goes along with the pointer; nothing here looks for a terminating zero or copies the
// text.
void WriteConsole(const char* text, uint16_t length)
{
    CurrentMachine().SystemBus().WriteConsole(text, length);
}

TimeOfDay ReadTimeOfDay()
{
    return CurrentMachine().SystemBus().ReadTimeOfDay();
}

} // namespace pc
