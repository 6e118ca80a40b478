#include "imaging/codec/detail/guarded_mapping.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace imaging::detail {
namespace {

/// One guarded mapping as the fault handler sees it. It holds atomics only, which the handler may read whenever a
/// fault comes, with no lock.
struct Guarded {
    enum State { Free, Taken, Live };
    std::atomic<int> state{Free};
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::uintptr_t> end{0}; ///< of the last page
    std::atomic<bool> damaged{false};
};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<std::uintptr_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

/// As many as the descriptors that a process may usually have open, each of which a mapped file holds.
constexpr int kMostGuarded = 1024;
Guarded g_guarded[kMostGuarded];

struct sigaction g_previous {
};
std::uintptr_t g_pageSize = 4096;

/// Hands a fault that no guarded mapping owns to the handler that was there before, or to the default action.
void passOn(int signal, siginfo_t* info, void* context)
{
    const auto handler = g_previous.sa_handler;
    if (handler != SIG_DFL && handler != SIG_IGN) {
        if (g_previous.sa_flags & SA_SIGINFO)
            g_previous.sa_sigaction(signal, info, context);
        else
            handler(signal);
        return;
    }
    // The kernel ends a process that ignores a fault, which would otherwise come again at once.
    if (handler == SIG_IGN && info->si_code <= 0)
        return;
    // The signal, blocked while it is handled, is taken with its default action as soon as this returns.
    struct sigaction byDefault {
    };
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
}

void onBusError(int signal, siginfo_t* info, void* context)
{
    const int savedError = errno;
    // A read past the end of a mapped file, or one that the disk could not serve.
    if (info->si_code == BUS_ADRERR || info->si_code == BUS_OBJERR) {
        const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
        for (Guarded& guarded : g_guarded) {
            if (guarded.state.load(std::memory_order_acquire) != Guarded::Live)
                continue;
            const std::uintptr_t end = guarded.end.load(std::memory_order_relaxed);
            if (address < guarded.start.load(std::memory_order_relaxed) || address >= end)
                continue;
            guarded.damaged.store(true, std::memory_order_release);
            // What follows the page is gone too, and reads as zeros from here to the end in one go. The system call
            // itself, as the library's wrapper may not be safe in a signal handler under every build.
            const std::uintptr_t page = address & ~(g_pageSize - 1);
            if (syscall(SYS_mmap, page, end - page, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != -1) {
                errno = savedError;
                return;
            }
            break;
        }
    }
    errno = savedError;
    passOn(signal, info, context);
}

/// Installs the handler once for the whole process, after any that was there before, such as a sanitizer's.
void installHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        g_pageSize = std::uintptr_t(sysconf(_SC_PAGESIZE));
        sigaction(SIGBUS, nullptr, &g_previous);
        struct sigaction ours {
        };
        ours.sa_sigaction = onBusError;
        ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&ours.sa_mask);
        sigaction(SIGBUS, &ours, nullptr);
    });
}

} // namespace

void GuardedMapping::forgetPages() const
{
    if (m_slot >= 0)
        madvise(m_mapped, m_length, MADV_DONTNEED);
}

bool GuardedMapping::overwrite(std::size_t at, const void* bytes, std::size_t length)
{
    if (m_slot < 0 || at > m_length || length > m_length - at)
        return false;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(m_mapped) + at;
    const std::uintptr_t first = start & ~(g_pageSize - 1);
    void* const pages = reinterpret_cast<void*>(first);
    const std::size_t span = start + length - first;
    if (mprotect(pages, span, PROT_READ | PROT_WRITE) != 0)
        return false;
    std::memcpy(reinterpret_cast<void*>(start), bytes, length);
    mprotect(pages, span, PROT_READ);
    return true;
}

GuardedMapping::GuardedMapping(int descriptor, std::size_t length) : m_mapped(MAP_FAILED), m_length(length)
{
    if (length == 0)
        return;
    installHandler();
    m_mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (m_mapped == MAP_FAILED)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(m_mapped);
    for (int slot = 0; slot < kMostGuarded; ++slot) {
        Guarded& guarded = g_guarded[slot];
        int free = Guarded::Free;
        if (!guarded.state.compare_exchange_strong(free, Guarded::Taken, std::memory_order_acquire))
            continue;
        guarded.start.store(start, std::memory_order_relaxed);
        guarded.end.store(start + (length + g_pageSize - 1) / g_pageSize * g_pageSize, std::memory_order_relaxed);
        guarded.damaged.store(false, std::memory_order_relaxed);
        guarded.state.store(Guarded::Live, std::memory_order_release);
        m_slot = slot;
        return;
    }
    munmap(m_mapped, length);
    m_mapped = MAP_FAILED;
}

GuardedMapping::~GuardedMapping()
{
    if (m_slot >= 0)
        g_guarded[m_slot].state.store(Guarded::Free, std::memory_order_release);
    if (m_mapped != MAP_FAILED)
        munmap(m_mapped, m_length);
}

bool GuardedMapping::isDamaged() const
{
    return m_slot >= 0 && g_guarded[m_slot].damaged.load(std::memory_order_acquire);
}

} // namespace imaging::detail
