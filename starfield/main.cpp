#include "starfield/starfield.hpp"

int main()
{
    return starfield::Run();
}
