// The seam on the host: every call goes to the emulated PC.
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"

using emulator::CurrentMachine;

namespace pc {

uint8_t InPort(uint16_t port)
{
    return CurrentMachine().In(port);
}

void OutPort(uint16_t port, uint8_t value)
{
    CurrentMachine().Out(port, value);
}

void OutPortWord(uint16_t port, uint16_t value)
{
    CurrentMachine().OutWord(port, value);
}

void DisableInterrupts()
{
    CurrentMachine().DisableInterrupts();
}

void EnableInterrupts()
{
    CurrentMachine().EnableInterrupts();
}

void StoreVideoByte(uint16_t offset, uint8_t value)
{
    CurrentMachine().StoreByte(offset, value);
}

void StoreVideoWord(uint16_t offset, uint16_t value)
{
    CurrentMachine().StoreWord(offset, value);
}

void StoreVideoDword(uint16_t offset, uint32_t value)
{
    CurrentMachine().StoreDword(offset, value);
}

uint8_t BiosGetVideoMode()
{
    return CurrentMachine().GetVideoMode();
}

void BiosSetVideoMode(uint8_t mode)
{
    CurrentMachine().SetVideoMode(mode);
}

void WriteConsole(const char* text, uint16_t length)
{
    CurrentMachine().WriteConsole(text, length);
}

TimeOfDay ReadTimeOfDay()
{
    return CurrentMachine().ReadTimeOfDay();
}

} // namespace pc
