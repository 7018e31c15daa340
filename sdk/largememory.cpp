#include "sdk/largememory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace corvane::sdk::detail {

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

void PrefaultFresh(void* block, std::size_t bytes) noexcept
{
#if defined(MADV_POPULATE_WRITE)
    // Below this many pages the calls cost more than the faults they save.
    constexpr std::uintptr_t kFewestPages = 3;
    static const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t to = (start + bytes) & ~(pageSize - 1);
    if (to <= from || to - from < kFewestPages * pageSize) {
        return;
    }
    // The block's last page tells: memory the process had and used is in memory, fresh memory is not.
    unsigned char resident = 0;
    if (mincore(reinterpret_cast<void*>(to - pageSize), pageSize, &resident) == 0 && (resident & 1) == 0) {
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    }
#else
    (void)block;
    (void)bytes;
#endif
}

#else

void PrefaultFresh(void*, std::size_t) noexcept {}

void* AllocateLarge(std::size_t bytes)
{
    return ::operator new(bytes);
}

void FreeLarge(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#endif

} // namespace corvane::sdk::detail
