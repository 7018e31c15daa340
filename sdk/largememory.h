#pragma once

#include <cstddef>
#include <new>

// Memory for the readers' large buffers. Each fresh 4 KB page costs a fault when first written, and a
// tree built from a few megabytes touches tens of thousands of them; blocks from here are aligned to
// huge pages and advised to take them where the system offers them.
namespace corvane::sdk::detail {

// Requests from this size on are served by AllocateLarge.
constexpr std::size_t kLargeBlock = std::size_t{2} << 20;

// At least bytes, aligned for any type; throws std::bad_alloc.
void* AllocateLarge(std::size_t bytes);
// Releases a block of AllocateLarge, given the same size.
void FreeLarge(void* block, std::size_t bytes) noexcept;

// Faults in the pages of [block, block + bytes) with one call when they are not in memory yet, as in a
// block fresh from the system: that costs about half of what a fault per page costs as writing reaches
// them. Memory the process already has is left as it is. Only advice, for blocks of some pages.
void PrefaultFresh(void* block, std::size_t bytes) noexcept;

// Standard allocator that hands large arrays to AllocateLarge.
template <class T> class LargeAllocator
{
public:
    using value_type = T;

    LargeAllocator() noexcept = default;
    template <class U> LargeAllocator(const LargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(bytes >= kLargeBlock ? AllocateLarge(bytes) : ::operator new(bytes));
    }
    void deallocate(T* block, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kLargeBlock) {
            FreeLarge(block, bytes);
        } else {
            ::operator delete(block);
        }
    }

    template <class U> friend bool operator==(const LargeAllocator&, const LargeAllocator<U>&) noexcept
    {
        return true;
    }
};

} // namespace corvane::sdk::detail
