#pragma once
// The registered controller of a class, reached as `GUIManager::Instance`. Two patterns:
// "first wins" (claimFirst sets it only while it is empty) and "last wins" (claimLast always sets
// it). It holds a weak handle, so it reads as empty once the object is destroyed or its scene unloaded.

#include "engine/core/Handle.h"

namespace engine {

template <class T>
class InstanceSlot {
public:
    T* get() const { return handle_.get(); }
    T* operator->() const { return handle_.get(); }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool operator==(const T* p) const { return handle_.get() == p; }

    /// Registers `self` unless another live instance is registered; true when `self` is now the one.
    bool claimFirst(T* self) {
        if (!handle_) handle_ = self;
        return handle_.get() == self;
    }
    /// Registers `self` unconditionally.
    void claimLast(T* self) { handle_ = self; }
    /// Clears the registration if `self` holds it.
    void release(const T* self) {
        if (handle_.get() == self) handle_.reset();
    }
    void reset() { handle_.reset(); }

private:
    Handle<T> handle_;
};

}  // namespace engine
