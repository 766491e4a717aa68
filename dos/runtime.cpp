// The two library calls the compiler itself emits for block copies and
// clears; nothing else of a C library is linked. String instructions, so
// that the compiler cannot turn a loop here back into a call of itself.
#include <stddef.h>

extern "C" {

void* memset(void* destination, int value, size_t count)
{
    void* cursor = destination;
    asm volatile("rep stosb" : "+D"(cursor), "+c"(count) : "a"(value) : "memory");
    return destination;
}

void* memcpy(void* destination, const void* source, size_t count)
{
    void* cursor = destination;
    asm volatile("rep movsb" : "+D"(cursor), "+S"(source), "+c"(count) : : "memory");
    return destination;
}

} // extern "C"
