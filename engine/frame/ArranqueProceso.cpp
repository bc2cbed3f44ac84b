#include "ArranqueProceso.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

// A run builds and drops thousands of hourly arrays (each element's response
// for every zone, the zones' hourly series); with the allocator's defaults
// the freed memory goes back to the system and every new array faults its
// pages in again, which cost about a third of a run. The process is short
// and its peak is small, so it keeps what it freed for reuse.
//
// Even kept, those pages are first faulted in 4 KB at a time: some 7 900
// faults for the example, 14 700 for a two-storey house of six spaces, a
// fifth to a quarter of a run on a virtual machine. The heap's first 96 MB
// are therefore offered to the kernel for transparent huge pages, then freed
// to the allocator, which hands them out again: 500 to 900 faults and about
// 1 200. Only what a run touches becomes resident (a few MB more than with
// small pages, as huge pages are filled whole); where the kernel has no huge
// pages for the process ("never", or none free) nothing changes.
void ReservarMemoriaDelCalculo() {
#if defined(__GLIBC__)
    constexpr size_t kMegas32 = 32u * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMegas32);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#if defined(MADV_HUGEPAGE)
    // Blocks below the mmap threshold come from the heap, one after the
    // other, and stay in it when freed.
    const size_t n = kMegas32 - 64 * 1024;
    void* bloques[3] = {};
    for (void*& bloque : bloques) {
        bloque = std::malloc(n);
        if (!bloque) break;
        const uintptr_t pagina = 4096;
        const uintptr_t desde = (reinterpret_cast<uintptr_t>(bloque) + pagina - 1) & ~(pagina - 1);
        const uintptr_t hasta = (reinterpret_cast<uintptr_t>(bloque) + n) & ~(pagina - 1);
        madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);  // advice only: failure is harmless
    }
    for (void* bloque : bloques) std::free(bloque);
#endif
#endif
}

