#include "readers/largememory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace corvane::readers::detail {

namespace {

std::size_t RoundUp(std::size_t bytes)
{
    return (bytes + kLargeBlock - 1) & ~(kLargeBlock - 1);
}

} // namespace

#if defined(__linux__)

void* AllocateLarge(std::size_t bytes)
{
    const std::size_t size = RoundUp(bytes);
    if (size < bytes) {
        throw std::bad_alloc();
    }
    // Over-map by one block so that the block starts on a huge-page boundary, then give the slack back.
    const std::size_t mapped = size + kLargeBlock;
    void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + kLargeBlock - 1) & ~(std::uintptr_t{kLargeBlock} - 1);
    if (aligned > start) {
        munmap(area, aligned - start);
    }
    const std::uintptr_t tail = aligned + size;
    if (start + mapped > tail) {
        munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
    }
    // Only advice: without huge pages the block still works with ordinary ones.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* block, std::size_t bytes) noexcept
{
    if (block != nullptr) {
        munmap(block, RoundUp(bytes));
    }
}

#else

void* AllocateLarge(std::size_t bytes)
{
    return ::operator new(bytes);
}

void FreeLarge(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#endif

} // namespace corvane::readers::detail
