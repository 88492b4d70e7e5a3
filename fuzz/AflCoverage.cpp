// Edge coverage for AFL++ from GCC's own instrumentation. The fuzz build compiles the
// program's code with -fsanitize-coverage=trace-pc, which calls this function at the
// start of every basic block; it records the edge from the previous block in AFL++'s
// shared map the way AFL++'s own instrumentation does (a hash of the block's address,
// xor the previous one shifted). AFL++'s runtime (afl-compiler-rt.o) sets up the map,
// the fork server and the persistent loop, and its driver (libAFLDriver.a) feeds the
// inputs to LLVMFuzzerTestOneInput.
//
// (AFL++'s GCC plugin would do the same inline, but Debian's build of it refuses the
// installed compiler; clang cannot build these sources, whose literals are compiled to
// CP932 by -fexec-charset.)
#include <cstdint>

extern "C" {

extern uint8_t* __afl_area_ptr;

namespace {
thread_local uint32_t t_previous = 0;
constexpr uint32_t kMapMask = (1u << 16) - 1; // AFL++'s default map of 64 KiB
} // namespace

__attribute__((no_sanitize_coverage, no_sanitize("address", "undefined")))
void __sanitizer_cov_trace_pc()
{
    const uint64_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    const uint32_t current = uint32_t((pc ^ (pc >> 17)) * 0x9E3779B97F4A7C15ull >> 40) & kMapMask;
    ++__afl_area_ptr[current ^ t_previous];
    t_previous = current >> 1;
}

} // extern "C"
