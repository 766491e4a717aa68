// The seam on the host: every call goes to the emulated PC.
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"

using emulator::CurrentMachine;

namespace pc {

uint8_t InPort(uint16_t port)
{
    return CurrentMachine().Seam().In(port);
}

void OutPort(uint16_t port, uint8_t value)
{
    CurrentMachine().Seam().Out(port, value);
}

void OutPortWord(uint16_t port, uint16_t value)
{
    CurrentMachine().Seam().OutWord(port, value);
}

void DisableInterrupts()
{
    CurrentMachine().Seam().DisableInterrupts();
}

void EnableInterrupts()
{
    CurrentMachine().Seam().EnableInterrupts();
}

void StoreVideoByte(uint16_t offset, uint8_t value)
{
    CurrentMachine().Seam().StoreByte(offset, value);
}

void StoreVideoWord(uint16_t offset, uint16_t value)
{
    CurrentMachine().Seam().StoreWord(offset, value);
}

void StoreVideoDword(uint16_t offset, uint32_t value)
{
    CurrentMachine().Seam().StoreDword(offset, value);
}

uint8_t BiosGetVideoMode()
{
    return CurrentMachine().Seam().GetVideoMode();
}

void BiosSetVideoMode(uint8_t mode)
{
    CurrentMachine().Seam().SetVideoMode(mode);
}

void WriteConsole(const char* text, uint16_t length)
{
    CurrentMachine().Seam().WriteConsole(text, length);
}

TimeOfDay ReadTimeOfDay()
{
    return CurrentMachine().Seam().ReadTimeOfDay();
}

} // namespace pc
