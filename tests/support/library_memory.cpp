#include "support/library_memory.h"

#include <allegro5/allegro.h>

#include <malloc.h>

#include <cstdlib>

namespace {

// Blocks made before counting began and freed after it take the count
// below what is held; readings are compared with each other, not with zero.
long long held = 0;

void* countedMalloc(size_t n, int, const char*, const char*)
{
    void* p = std::malloc(n);
    if (p)
        held += malloc_usable_size(p);
    return p;
}

void countedFree(void* p, int, const char*, const char*)
{
    if (p)
        held -= malloc_usable_size(p);
    std::free(p);
}

void* countedRealloc(void* p, size_t n, int, const char*, const char*)
{
    long long before = p ? malloc_usable_size(p) : 0;
    void* q = std::realloc(p, n);
    if (q)
        held += static_cast<long long>(malloc_usable_size(q)) - before;
    else if (n == 0)
        held -= before;
    return q;
}

void* countedCalloc(size_t count, size_t n, int, const char*, const char*)
{
    void* p = std::calloc(count, n);
    if (p)
        held += malloc_usable_size(p);
    return p;
}

ALLEGRO_MEMORY_INTERFACE counting = {countedMalloc, countedFree, countedRealloc, countedCalloc};

}  // namespace

void countLibraryMemory()
{
    held = 0;
    al_set_memory_interface(&counting);
}

void stopCountingLibraryMemory()
{
    al_set_memory_interface(nullptr);
}

long long libraryMemoryHeld()
{
    return held;
}
