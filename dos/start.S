# Entry of a .COM program. DOS loads the image at offset 100h of one segment
# with CS = DS = ES = SS and jumps to its first byte. The compiler's code is
# 32-bit code with size prefixes: it addresses the stack through ESP and
# assumes the direction flag clear and ES equal to DS.
    .code16
    .section .start, "ax"
    .globl _start
_start:
    cld
    # Zero the uninitialised data, the stack among them.
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    # Our own stack; a 32-bit load clears the upper half of ESP.
    movl $__stack_top, %esp
    # FS addresses the video memory window for the whole run.
    movw $0xA000, %ax
    movw %ax, %fs
    calll main
    # The entry's result is the exit code.
    movb $0x4C, %ah
    int $0x21

    .section .note.GNU-stack, "", @progbits
