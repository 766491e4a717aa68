# 16-bit real-mode code for DOS from the host's g++: 32-bit code with size
# prefixes (-m16) for a 386 without a coprocessor, nothing from the host's
# libraries.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(VGA_DOS ON CACHE BOOL "Build the DOS programs" FORCE)

set(dos_flags "-m16 -march=i386 -msoft-float -mno-fp-ret-in-387 -ffreestanding -fno-exceptions \
-fno-rtti -fno-pie -fno-asynchronous-unwind-tables -fno-threadsafe-statics -fno-stack-protector \
-fcf-protection=none -nostdlib -mpreferred-stack-boundary=2 -ffunction-sections -fdata-sections -flto")
set(CMAKE_CXX_FLAGS_INIT "${dos_flags}")
set(CMAKE_ASM_FLAGS_INIT "-m16")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -static -no-pie -Wl,--build-id=none -Wl,--no-warn-rwx-segments -Wl,--gc-sections -flto -Os")
