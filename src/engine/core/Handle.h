#pragma once
// Weak handles between objects. A handle names its target by a slot and a generation; when the
// target is destroyed the slot's generation moves on, so every handle to it reads as empty.
// Game code keeps handles, never raw pointers, across frames.

#include <cstdint>
#include <type_traits>

namespace engine {

class Identity;

/// The process-wide table behind every handle.
class HandleTable {
public:
    struct Key {
        std::uint32_t slot = 0;  // 0 is never used, so a default key is empty
        std::uint32_t generation = 0;
    };
    static Key acquire(Identity* target);
    static void release(Key key);
    static Identity* resolve(Key key);
};

/// Base of everything a handle can name (scene objects and components). Gives each a unique,
/// never reused instance identifier.
class Identity {
public:
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    /// Unique for the whole run; never reused.
    int instanceId() const { return instanceId_; }
    HandleTable::Key handleKey() const { return key_; }

protected:
    Identity();
    virtual ~Identity();

private:
    HandleTable::Key key_;
    int instanceId_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) key_ = static_cast<const Identity*>(target)->handleKey();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    /// The target, or nullptr once it has been destroyed.
    T* get() const {
        Identity* id = HandleTable::resolve(key_);
        return id ? static_cast<T*>(id) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { key_ = {}; }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    HandleTable::Key key_;
};

}  // namespace engine
