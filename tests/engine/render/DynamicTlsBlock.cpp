// Loaded at run time by LeakCheckTlsTest: a library with a small thread-local block of its own, as the
// GL driver's LLVM library has (24 bytes, so each thread's copy is one small heap chunk).

namespace {

struct Block {
    void* first = nullptr;
    void* second = nullptr;
    void* third = nullptr;
};

thread_local Block block;

}  // namespace

// The calling thread's copy, allocated on its first call.
extern "C" __attribute__((visibility("default"))) void* dynamicTlsBlock() { return &block; }
