// Reference counting: objects die with their last holder, and a watching object hears when it
// is down to a single holder.
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

using engine::Ptr;
using engine::Ref;

class Watched : public Ref {
public:
    Watched(int& heard, bool& destroyed) : heard_(heard), destroyed_(destroyed) { watchLastHolder(); }
    ~Watched() override { destroyed_ = true; }

private:
    void lastHolderLeft() const override { ++heard_; }
    int& heard_;
    bool& destroyed_;
};

TEST(RefTest, AWatchedObjectHearsEachTimeItIsDownToOneHolder) {
    int heard = 0;
    bool destroyed = false;
    Ptr<Watched> cache(new Watched(heard, destroyed));
    {
        Ptr<Watched> sprite = cache;
        Ptr<Ref> generic(cache.get());  // a holder of any type counts the same
        EXPECT_EQ(heard, 0);
        generic.reset();
        EXPECT_EQ(heard, 0) << "two holders are left";
    }
    EXPECT_EQ(heard, 1);
    Ptr<Watched> again = cache;
    again.reset();
    EXPECT_EQ(heard, 2);
    cache.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(heard, 2) << "dying is not being down to one";
}

}  // namespace
