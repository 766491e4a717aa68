/*
 * Hands starfield::Run to pc::RunProgram and returns what that call returns.
 */
#include "display/pc.hpp"
#include "starfield/starfield.hpp"

int main()
{
    return pc::RunProgram(starfield::Run);
}
