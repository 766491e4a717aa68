// STATE.COM: prints the video mode and the time of day as
// "MODE=hh TIME=hh:mm:ss.cc", CR LF: the mode a program left behind, and
// time stamps around a run.
#include "display/pc.hpp"

namespace {

char Line[] = "MODE=00 TIME=00:00:00.00\r\n";
constexpr char Hex[] = "0123456789ABCDEF";

void PutHex(int at, uint8_t value)
{
    Line[at] = Hex[value / 16];
    Line[at + 1] = Hex[value % 16];
}

void PutDecimal(int at, uint8_t value)
{
    Line[at] = static_cast<char>('0' + value / 10);
    Line[at + 1] = static_cast<char>('0' + value % 10);
}

} // namespace

int main()
{
    PutHex(5, pc::BiosGetVideoMode());
    const pc::TimeOfDay now = pc::ReadTimeOfDay();
    PutDecimal(13, now.hour);
    PutDecimal(16, now.minute);
    PutDecimal(19, now.second);
    PutDecimal(22, now.hundredths);
    pc::WriteConsole(Line, sizeof Line - 1);
    return 0;
}
