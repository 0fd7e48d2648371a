#pragma once
#pragma GCC visibility push(default)

// The allocator's settings of the program's processes, made before anything
// else runs. Qt's PDF writer takes a 10 MB buffer for every page it closes
// and frees it again; with glibc's defaults that memory goes back to the
// system each time and comes back as fresh zeroed pages, which made a batch
// of a thousand slips spend a third of its time in the kernel. Blocks up to
// 32 MB are now served from the heap and up to 64 MB of free memory at its
// top is kept for the next request.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

inline void AjustarMemoriaDoProcesso()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
#pragma GCC visibility pop
