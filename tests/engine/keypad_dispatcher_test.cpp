/*
 * Checks that back and save reach the registered handlers in the order they were added. The
 * KeyWitness objects write to one shared list, so its contents show who heard which key and in
 * what order. One witness can also unregister another from inside its own callback, while the
 * dispatch is still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"

namespace {

// Notes the keys it hears; may unregister another handler when it hears one.
class KeyWitness : public engine::Ref, public engine::KeypadDelegate {
public:
    KeyWitness(std::string name, std::vector<std::string>* heard) : name_(std::move(name)), heard_(heard) {}
    void keyBackClicked() override { hear("back"); }
    void keySaveShortcut() override { hear("save"); }
    engine::Ref* keypadDelegateOwner() override { return this; }

    engine::KeypadDispatcher* dispatcher = nullptr;
    KeyWitness* removes = nullptr;

private:
    void hear(const std::string& key) {
        heard_->push_back(name_ + " " + key);
        // Needs dispatcher to be set whenever removes is.
        if (removes) dispatcher->removeDelegate(removes);
    }
    std::string name_;
    std::vector<std::string>* heard_;
};

TEST(KeypadDispatcher, BackAndSaveReachEveryHandlerStillRegistered) {
    std::vector<std::string> heard;
    engine::KeypadDispatcher keys;
    engine::Ptr<KeyWitness> a(new KeyWitness("a", &heard)), b(new KeyWitness("b", &heard));
    keys.addDelegate(a.get());
    keys.addDelegate(b.get());
    keys.addDelegate(a.get());  // once only

    keys.dispatchBack();
    keys.dispatchSave();
    EXPECT_EQ(heard, (std::vector<std::string>{"a back", "b back", "a save", "b save"}));

    // A handler that takes another away during the key: the other is not called.
    heard.clear();
    a->dispatcher = &keys;
    a->removes = b.get();
    keys.dispatchSave();
    EXPECT_EQ(heard, (std::vector<std::string>{"a save"}));
    // The one reference is the test's own Ptr: being registered adds none.
    EXPECT_EQ(a->refCount(), 1) << "kept alive only while called";
}

}  // namespace
