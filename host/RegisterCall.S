/*
 * Hand-written boundary code of the substitute host, independent of any compiler's idea of
 * the register calling convention:
 *
 *   first three arguments in EAX, EDX, ECX; further arguments pushed in declaration order
 *   (the fourth first) and removed by the callee; result in EAX (a boolean in AL);
 *   EBX, ESI, EDI and EBP preserved.
 *
 * qvhost_call_register calls a plug-in export that way and checks the callee: that it removed
 * exactly its stack arguments and preserved the four registers.
 *
 * The REGISTER_ENTRY thunks are the host services handed to the plug-in: they take a call in
 * that convention and pass it on to an ordinary cdecl handler
 *   uint32_t handler(eax, edx, ecx, stack1, stack2, ...)   (stack1 = the fourth argument).
 */
        .intel_syntax noprefix
        .text

/*
 * struct RegisterCall {            offset
 *   uint32_t eax, edx, ecx;        0, 4, 8
 *   uint32_t stackCount;           12
 *   const uint32_t* stack;         16   values in declaration order
 *   uint32_t result;               20   EAX on return
 *   int32_t stackError;            24   bytes the callee left (+) or removed too many (-)
 *   uint32_t clobbered;            28   bit 0 EBX, 1 ESI, 2 EDI, 3 EBP changed
 * };
 * void qvhost_call_register(const void* function, RegisterCall* call);   (cdecl)
 */
        .globl  _qvhost_call_register
        .def    _qvhost_call_register; .scl 2; .type 32; .endef
/*
 * During the call all four preserved registers hold sentinels, EBP included, so the frame and
 * the target are reached through two globals. A nested call (the plug-in calls a host service
 * that runs a script line that calls the plug-in again) saves and restores them in its own
 * frame, so they are always those of the innermost call.
 */
_qvhost_call_register:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        push    dword ptr [_qvhost_frame]       /* [ebp-16] */
        push    dword ptr [_qvhost_target]      /* [ebp-20] */
        mov     [_qvhost_frame], ebp
        mov     eax, [ebp+8]
        mov     [_qvhost_target], eax

        mov     esi, [ebp+12]
        mov     ecx, [esi+12]
        mov     edx, [esi+16]
        xor     eax, eax
1:      cmp     eax, ecx                /* push the stack arguments, the fourth first */
        jae     2f
        push    dword ptr [edx+eax*4]
        inc     eax
        jmp     1b
2:      mov     eax, [esi+0]
        mov     edx, [esi+4]
        mov     ecx, [esi+8]
        mov     ebx, 0xB0B0B0B1         /* sentinels in the registers the callee must keep */
        mov     esi, 0x51515152
        mov     edi, 0xD1D1D1D3
        mov     ebp, 0xEBEBEBE4
        call    dword ptr [_qvhost_target]

        xor     ecx, ecx
        cmp     ebx, 0xB0B0B0B1
        je      3f
        or      ecx, 1
3:      cmp     esi, 0x51515152
        je      4f
        or      ecx, 2
4:      cmp     edi, 0xD1D1D1D3
        je      5f
        or      ecx, 4
5:      cmp     ebp, 0xEBEBEBE4
        je      6f
        or      ecx, 8
6:      mov     ebp, [_qvhost_frame]
        lea     edx, [ebp-20]           /* where ESP is if the callee removed exactly its arguments */
        mov     ebx, edx
        sub     ebx, esp                /* bytes the callee left on the stack */
        mov     esp, edx
        mov     esi, [ebp+12]
        mov     [esi+20], eax
        mov     [esi+24], ebx
        mov     [esi+28], ecx
        pop     dword ptr [_qvhost_target]
        pop     dword ptr [_qvhost_frame]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret

        .bss
        .balign 4
_qvhost_frame:  .space 4
_qvhost_target: .space 4
        .text

.macro REGISTER_ENTRY name, stackArgs
        .globl  _\name
        .def    _\name; .scl 2; .type 32; .endef
_\name:
        push    ebp
        mov     ebp, esp
        .set    .Loffset, 8             /* the last-pushed argument lies nearest */
        .rept   \stackArgs              /* cdecl order: the last stack argument first... */
        push    dword ptr [ebp + .Loffset]
        .set    .Loffset, .Loffset + 4
        .endr
        push    ecx                     /* ...then the register arguments */
        push    edx
        push    eax
        call    _\name\()_handler
        mov     esp, ebp
        pop     ebp
        ret     4 * \stackArgs
.endm

        REGISTER_ENTRY qvhost_AddAction, 3
        REGISTER_ENTRY qvhost_SecondEntry, 0
        REGISTER_ENTRY qvhost_GetVar, 0
        REGISTER_ENTRY qvhost_SetVar, 0
        REGISTER_ENTRY qvhost_PlayAction, 0
        REGISTER_ENTRY qvhost_InterfaceAccess, 0
        REGISTER_ENTRY qvhost_StreamAccess, 0
