#include "readers/largememory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace corvane::readers::detail {

#if defined(__linux__)

namespace {

// A block starts on a huge-page boundary inside what the C library hands out; the word before it holds
// the address the C library gave.
constexpr std::size_t kHeader = sizeof(void*);

} // namespace

// The memory comes from the C library rather than straight from the system: a process whose allocator
// keeps freed memory then reads its next large file into pages it already has, instead of paying a fault
// for every page again. The advice makes the pages it still has to fault in come as huge pages.
void* AllocateLarge(std::size_t bytes)
{
    // Room to align the start and to round the end up to a whole huge page.
    const std::size_t padded = bytes + 2 * kLargeBlock + kHeader;
    if (padded < bytes) {
        throw std::bad_alloc();
    }
    void* given = std::malloc(padded);
    if (given == nullptr) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(given);
    const std::uintptr_t aligned = (start + kHeader + kLargeBlock - 1) & ~(std::uintptr_t{kLargeBlock} - 1);
    std::memcpy(reinterpret_cast<void*>(aligned - kHeader), &given, sizeof given);
    // Only advice: without huge pages the block still works with ordinary ones.
    madvise(reinterpret_cast<void*>(aligned), (bytes + kLargeBlock - 1) & ~(kLargeBlock - 1), MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void FreeLarge(void* block, std::size_t) noexcept
{
    if (block != nullptr) {
        void* given = nullptr;
        std::memcpy(&given, static_cast<char*>(block) - kHeader, sizeof given);
        std::free(given);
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
