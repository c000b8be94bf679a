// How much memory this process holds: resident pages, the peak, and the heap
// bytes in use. Under AddressSanitizer the heap figure comes from its allocator,
// which keeps freed blocks in quarantine: resident size grows there without a
// leak, so flat-memory checks use the heap figure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SORVO_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVO_UNDER_ASAN 1
#endif
#endif

#ifdef SORVO_UNDER_ASAN
// The sanitizer runtime's count of live heap bytes (declared here because GCC
// installs no sanitizer headers).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace sorvo::hardening {

inline constexpr std::int64_t kMiB = 1024 * 1024;

inline bool underAddressSanitizer()
{
#ifdef SORVO_UNDER_ASAN
    return true;
#else
    return false;
#endif
}

// Resident set size now, in bytes.
inline std::int64_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The largest resident set size so far, in bytes.
inline std::int64_t peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::int64_t{usage.ru_maxrss} * 1024;
}

// Heap bytes handed out and not yet freed.
inline std::int64_t heapBytesInUse()
{
#ifdef SORVO_UNDER_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    malloc_trim(0);
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#endif
}

} // namespace sorvo::hardening
