// Counts every allocation of the program by replacing the global operator new and delete, so a
// benchmark can report allocations per frame or per call. Include it from exactly one file of a
// benchmark executable (each benchmark here is one file).
//
// With FRIMBLE_ALLOC_TRACE=1 in the environment, the allocations made inside a bench::TraceScope
// also keep their call stacks; at exit the program prints each distinct stack with its count, most
// frequent first, symbolised by addr2line (the benchmark's own code) or the dynamic symbol table
// (shared libraries). This finds who allocates in a frame that should not.
#pragma once

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace bench {
inline std::atomic<long long> g_allocationCount{0};
// Allocations made since the program started.
inline long long Allocations() {
    return g_allocationCount.load(std::memory_order_relaxed);
}

namespace trace {
constexpr int kDepth = 28;
constexpr int kSlots = 8192;
struct Stack {
    void* frames[kDepth];
    int depth;
    long long count;
};
// Filled only while tracing; a fixed table, so recording a stack never allocates itself.
inline Stack g_stacks[kSlots];
inline std::atomic<bool> g_on{false};
inline std::atomic_flag g_lock = ATOMIC_FLAG_INIT;
inline thread_local bool t_inside = false;
inline long long g_dropped = 0;

inline bool Requested() {
    static const bool requested = [] {
        const char* value = std::getenv("FRIMBLE_ALLOC_TRACE");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return requested;
}

__attribute__((noinline)) inline void Record() {
    if (t_inside)
        return;
    t_inside = true;
    void* frames[kDepth + 2];
    // Drops this function and operator new itself.
    const int got = backtrace(frames, kDepth + 2);
    const int depth = std::max(0, got - 2);
    std::uintptr_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i + 2])) * 1099511628211ull;
    while (g_lock.test_and_set(std::memory_order_acquire)) {
    }
    bool stored = false;
    for (int probe = 0; probe < kSlots && !stored; ++probe) {
        Stack& slot = g_stacks[(hash + static_cast<std::uintptr_t>(probe)) % kSlots];
        if (slot.count == 0) {
            std::memcpy(slot.frames, frames + 2, sizeof(void*) * static_cast<std::size_t>(depth));
            slot.depth = depth;
        } else if (slot.depth != depth || std::memcmp(slot.frames, frames + 2,
                                                      sizeof(void*) * static_cast<std::size_t>(depth)) != 0) {
            continue;
        }
        ++slot.count;
        stored = true;
    }
    if (!stored)
        ++g_dropped;
    g_lock.clear(std::memory_order_release);
    t_inside = false;
}

inline std::string Describe(void* address) {
    static std::map<void*, std::string> known;
    if (auto found = known.find(address); found != known.end())
        return found->second;
    return known[address] = [address]() -> std::string {
        Dl_info info{};
        if (!dladdr(address, &info) || !info.dli_fname)
            return "??";
        Dl_info self{};
        dladdr(reinterpret_cast<void*>(&Record), &self);
        // A return address points after its call; one byte back names the calling line.
        const auto offset =
            reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        if (self.dli_fname && std::strcmp(self.dli_fname, info.dli_fname) == 0) {
            char command[512];
            std::snprintf(command, sizeof command, "addr2line -C -f -i -p -e /proc/%d/exe 0x%lx",
                          static_cast<int>(getpid()), static_cast<unsigned long>(offset));
            std::string text;
            if (FILE* pipe = popen(command, "r")) {
                char line[1024];
                while (std::fgets(line, sizeof line, pipe))
                    text += line;
                pclose(pipe);
            }
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            return text;
        }
        if (info.dli_sname) {
            int status = 0;
            char* name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            std::string text = status == 0 && name ? name : info.dli_sname;
            std::free(name);
            return text + " (" + info.dli_fname + ")";
        }
        return std::string(info.dli_fname);
    }();
}

inline void Print() {
    g_on = false;
    std::vector<const Stack*> stacks;
    for (const Stack& slot : g_stacks)
        if (slot.count)
            stacks.push_back(&slot);
    std::sort(stacks.begin(), stacks.end(),
              [](const Stack* a, const Stack* b) { return a->count > b->count; });
    std::fprintf(stderr, "allocation stacks inside trace scopes: %zu distinct, %lld not kept\n",
                 stacks.size(), g_dropped);
    for (const Stack* stack : stacks) {
        std::fprintf(stderr, "\n%lld allocations:\n", stack->count);
        for (int i = 0; i < stack->depth; ++i)
            std::fprintf(stderr, "  %s\n", Describe(stack->frames[i]).c_str());
    }
}
}  // namespace trace

// Keeps the stacks of the allocations made while it lives, when FRIMBLE_ALLOC_TRACE asks for it.
class TraceScope {
public:
    TraceScope() {
        if (!trace::Requested())
            return;
        static const bool registered = [] {
            // backtrace loads its unwinder on first use; do that outside any recorded stack.
            void* warm[2];
            backtrace(warm, 2);
            std::atexit(&trace::Print);
            return true;
        }();
        (void)registered;
        trace::g_on = true;
    }
    ~TraceScope() { trace::g_on = false; }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;
};
}  // namespace bench

// Out of line, so that the compiler does not pair the malloc and free below with the new and
// delete expressions it inlines them into; GCC still sees a free() of a pointer from operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
__attribute__((noinline)) void* operator new(std::size_t size) {
    bench::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (bench::trace::g_on.load(std::memory_order_relaxed))
        bench::trace::Record();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) {
    return operator new(size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
