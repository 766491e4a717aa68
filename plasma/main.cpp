/*
 * Runs the plasma through pc::RunProgram, whose result is the exit status.
 */
#include "display/pc.hpp"
#include "plasma/plasma.hpp"

int main()
{
    return pc::RunProgram(plasma::Run);
}
