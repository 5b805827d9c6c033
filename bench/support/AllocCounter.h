#pragma once

#include <cstddef>
#include <cstdint>

// Counts every heap allocation of the process (malloc, calloc, realloc, aligned forms, and so
// operator new) and the bytes in use, for the "no allocation" and bytes-per-row figures.
namespace QXBench {

std::uint64_t AllocationCount();
std::int64_t BytesInUse();

// Allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : FStart(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - FStart; }

private:
    std::uint64_t FStart;
};

} // namespace QXBench
