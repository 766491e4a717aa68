// The time of day from DOS (interrupt 21h, function 2Ch): hour in CH,
// minute in CL, second in DH, hundredths in DL.
#include "display/pc.hpp"
#include "dos/dos_calls.hpp"

namespace pc {

TimeOfDay ReadTimeOfDay()
{
    uint16_t ax = dos::GetTime;
    uint16_t hour_minute;
    uint16_t second_hundredths;
    asm volatile("int $0x21" : "+a"(ax), "=c"(hour_minute), "=d"(second_hundredths) : : "cc");
    return {static_cast<uint8_t>(hour_minute >> 8), static_cast<uint8_t>(hour_minute),
            static_cast<uint8_t>(second_hundredths >> 8), static_cast<uint8_t>(second_hundredths)};
}

} // namespace pc
