#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QX_SLAB_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define QX_SLAB_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define QX_SLAB_POISON(p, n) ((void)(p), (void)(n))
#define QX_SLAB_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace QXGrids {

// Storage for many small objects of one class that come and go together, such as the row
// items of a provider: they live in blocks, and a freed object's place is taken by the next
// one made. A million items then cost a few hundred allocations instead of a million, and a
// walk over them reads memory mostly in order. Freed places are poisoned for the address
// sanitizer, so an item used after it was freed is still reported.
template <class T, std::size_t BlockSize = 4096>
class TQXSlab {
public:
    TQXSlab() = default;
    TQXSlab(const TQXSlab &) = delete;
    TQXSlab &operator=(const TQXSlab &) = delete;
    ~TQXSlab() { Release(); }

    template <class... Args> T *Make(Args &&...args)
    {
        Slot *place;
        if (!FFree.empty()) {
            place = FFree.back();
            FFree.pop_back();
            QX_SLAB_UNPOISON(place, sizeof(Slot));
        } else {
            if (FBlocks.empty() || FUsed == BlockSize) {
                FBlocks.push_back(std::make_unique_for_overwrite<Slot[]>(BlockSize));
                FUsed = 0;
            }
            place = &FBlocks.back()[FUsed++];
        }
        return ::new (static_cast<void *>(place)) T(std::forward<Args>(args)...);
    }

    void Free(T *object)
    {
        object->~T();
        Slot *place = reinterpret_cast<Slot *>(object);
        FFree.push_back(place);
        QX_SLAB_POISON(place, sizeof(Slot));
    }

    // Gives every block back. Objects still made from them must have been destroyed (their
    // places are simply dropped).
    void Release()
    {
        for (auto &block : FBlocks)
            QX_SLAB_UNPOISON(block.get(), sizeof(Slot) * BlockSize);
        FBlocks.clear();
        FFree.clear();
        FUsed = 0;
    }

private:
    struct Slot {
        alignas(T) std::byte bytes[sizeof(T)];
    };

    std::vector<std::unique_ptr<Slot[]>> FBlocks;
    std::vector<Slot *> FFree;
    std::size_t FUsed = 0;  // places taken in the last block
};

} // namespace QXGrids
