// The seam on the host: every call goes to the emulated PC, with where in
// the program it was made.
#include "display/pc.hpp"
#include "emulator/current_machine.hpp"

using emulator::CurrentMachine;

namespace pc {

uint8_t InPort(uint16_t port, SourceSite site)
{
    return CurrentMachine().SystemBus().In(port, site);
}

void OutPort(uint16_t port, uint8_t value, SourceSite site)
{
    CurrentMachine().SystemBus().Out(port, value, site);
}

void OutPortWord(uint16_t port, uint16_t value, SourceSite site)
{
    CurrentMachine().SystemBus().OutWord(port, value, site);
}

void DisableInterrupts()
{
    CurrentMachine().SystemBus().DisableInterrupts();
}

void EnableInterrupts()
{
    CurrentMachine().SystemBus().EnableInterrupts();
}

void StoreVideoByte(uint16_t offset, uint8_t value, SourceSite site)
{
    CurrentMachine().SystemBus().StoreByte(offset, value, site);
}

void StoreVideoWord(uint16_t offset, uint16_t value, SourceSite site)
{
    CurrentMachine().SystemBus().StoreWord(offset, value, site);
}

void StoreVideoDword(uint16_t offset, uint32_t value, SourceSite site)
{
    CurrentMachine().SystemBus().StoreDword(offset, value, site);
}

uint8_t BiosGetVideoMode()
{
    return CurrentMachine().SystemBus().GetVideoMode();
}

void BiosSetVideoMode(uint8_t mode)
{
    CurrentMachine().SystemBus().SetVideoMode(mode);
}

void WriteConsole(const char* text, uint16_t length)
{
    CurrentMachine().SystemBus().WriteConsole(text, length);
}

TimeOfDay ReadTimeOfDay()
{
    return CurrentMachine().SystemBus().ReadTimeOfDay();
}

} // namespace pc
