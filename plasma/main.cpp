#include "plasma/plasma.hpp"

int main()
{
    return plasma::Run();
}
