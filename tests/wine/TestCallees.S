/* Callees in the register convention, some of them wrong on purpose, to show that the host's
 * caller notices every way of breaking the convention. Each takes two stack arguments. */
        .intel_syntax noprefix
        .text
        .globl _callee_good, _callee_leaves_stack, _callee_pops_too_much
        .globl _callee_clobbers_ebx, _callee_clobbers_esi_edi, _callee_clobbers_ebp

/* eax + 2*edx + 3*ecx + 4*(4th) + 5*(5th): the 4th argument was pushed first, so it lies deeper. */
_callee_good:
        push    ebx
        lea     eax, [eax + edx*2]
        lea     ebx, [ecx + ecx*2]
        add     eax, ebx
        mov     ebx, [esp+12]           /* 4th */
        lea     eax, [eax + ebx*4]
        mov     ebx, [esp+8]            /* 5th */
        lea     ebx, [ebx + ebx*4]
        add     eax, ebx
        pop     ebx
        ret     8

_callee_leaves_stack:
        ret     4

_callee_pops_too_much:
        ret     12

_callee_clobbers_ebx:
        mov     ebx, 1
        ret     8

_callee_clobbers_esi_edi:
        xor     esi, esi
        xor     edi, edi
        ret     8

_callee_clobbers_ebp:
        mov     ebp, esp
        ret     8
