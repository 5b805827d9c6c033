/*
 * Replaces the C allocation functions with wrappers that forward to glibc's internal entry points.
 * Each successful allocation adds one to a count and its usable size to a byte total, and every
 * free or realloc subtracts the size of the block it releases. Both counters are relaxed atomics,
 * which AllocationCount and BytesInUse read.
 */
#include "AllocCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

// glibc's own entry points, which the interposed functions forward to.
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
void *__libc_memalign(size_t, size_t);
}

namespace {
std::atomic<std::uint64_t> gCount{0};
std::atomic<std::int64_t> gBytes{0};

void *Counted(void *p)
{
    if (p) {
        gCount.fetch_add(1, std::memory_order_relaxed);
        // The usable size, not the requested one, is added so that Uncount, which can only ask the
        // block itself, subtracts exactly the same amount.
        gBytes.fetch_add(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
    }
    return p;
}

void Uncount(void *p)
{
    if (p)
        gBytes.fetch_sub(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
}
} // namespace

namespace QXBench {
std::uint64_t AllocationCount() { return gCount.load(std::memory_order_relaxed); }
std::int64_t BytesInUse() { return gBytes.load(std::memory_order_relaxed); }
} // namespace QXBench

extern "C" {

void *malloc(size_t size) { return Counted(__libc_malloc(size)); }
void *calloc(size_t n, size_t size) { return Counted(__libc_calloc(n, size)); }
void free(void *p)
{
    Uncount(p);
    __libc_free(p);
}
void *realloc(void *p, size_t size)
{
    // Uncounted before the call, because p may be freed or moved and can no longer be measured
    // afterwards.
    Uncount(p);
    return Counted(__libc_realloc(p, size));
}
void *memalign(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
void *aligned_alloc(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
int posix_memalign(void **out, size_t alignment, size_t size)
{
    void *p = __libc_memalign(alignment, size);
    // On failure *out is left untouched and nothing is counted.
    if (!p)
        return ENOMEM;
    *out = Counted(p);
    return 0;
}

} // extern "C"
