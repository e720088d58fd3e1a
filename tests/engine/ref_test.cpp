/*
 * Checks when reference-counted objects die: draining the pool frees one that nothing else holds,
 * while a RefPtr keeps another alive until it lets go.
 */
#include <gtest/gtest.h>

#include "engine/Ref.h"

namespace {
struct Probe : eng::Ref {
    explicit Probe(bool* dead) : dead_(dead) {}
    ~Probe() override { *dead_ = true; }
    bool* dead_;
};
}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    bool deadA = false, deadB = false;
    auto* a = eng::makeAutoreleased<Probe>(&deadA);
    eng::RefPtr<Probe> b(eng::makeAutoreleased<Probe>(&deadB));
    EXPECT_TRUE(eng::AutoreleasePool::S().contains(a));
    eng::AutoreleasePool::S().drain();
    EXPECT_TRUE(deadA);
    EXPECT_FALSE(deadB);
    // Only b holds it once the pool has let go.
    EXPECT_EQ(b->getReferenceCount(), 1u);
    b.reset();
    EXPECT_TRUE(deadB);
}
