/* A .COM program: one 64 KiB segment holding the PSP (the first 100h bytes),
   the code, the data, the uninitialised data and the stack. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : { KEEP(*(.start)) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init : { KEEP(*(.init_array .init_array.* .ctors .ctors.* .preinit_array)) }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        . += 4000;
        __stack_top = .;
        __bss_end = .;
    }
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}

/* Nothing runs static constructors here. */
ASSERT(SIZEOF(.init) == 0, "static constructors: a .COM program has nothing to run them")
/* The stack pointer starts at __stack_top and must stay within the segment. */
ASSERT(__bss_end <= 0xFFF0, "the program, its data and its stack outgrow the 64 KiB segment")
