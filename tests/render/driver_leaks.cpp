// The OpenGL driver and SDL's video layer free a few allocations of their own only after the
// program's exit handlers have torn the driver down (a bare SDL program that opens an offscreen
// context shows the same ones at exit). So the leak check runs once every test is over and every
// object of ours is gone, while the context is still open, and not again at exit: every leak of
// ours is still reported, the driver's exit is not.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class LeakCheckBeforeExit final : public ::testing::Environment {
  public:
    void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_do_leak_check();
#endif
    }
};

[[maybe_unused]] ::testing::Environment* const kLeakCheck =
    ::testing::AddGlobalTestEnvironment(new LeakCheckBeforeExit);

}  // namespace
