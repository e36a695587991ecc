#pragma once
// Intrusive reference counting for engine objects (nodes, actions, textures...).
// Game code holds Ptr<T>; it never retains or releases by hand.
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() const { ++refs_; }
    void release() const {
        if (--refs_ == 0) delete this;
        else if (refs_ == 1 && watchesLastHolder_) lastHolderLeft();
    }
    int refCount() const { return refs_; }

protected:
    // From now on lastHolderLeft() runs whenever all holders but one have let go: the one
    // left may be a cache that can now drop the object.
    void watchLastHolder() { watchesLastHolder_ = true; }
    virtual void lastHolderLeft() const {}

private:
    mutable int refs_ = 0;
    bool watchesLastHolder_ = false;
};

template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) { if (p_) p_->retain(); }
    Ptr(const Ptr& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ptr() { if (p_) p_->release(); }

    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Builds a T and runs its init(args...); null when init fails.
template <class T, class... Args>
Ptr<T> makeInit(Args&&... args) {
    Ptr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) return nullptr;
    return p;
}

}  // namespace engine
