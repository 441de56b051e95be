#pragma once
// The enabled components of one kind (sprites, canvases, cameras, audio sources), for the modules
// that visit them every frame without searching the world. A component adds itself in onEnable and
// removes itself in onDisable; removal moves the last entry into the hole, so order is not kept
// (callers that need an order sort by their own key).

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class ActiveSet {
public:
    /// Adds `item` and remembers its place in `slot` (-1 means "not in the set").
    void insert(T* item, int& slot) {
        if (slot >= 0) return;
        if (items_.capacity() == 0) {  // room for a busy scene, so showing pooled copies never allocates
            items_.reserve(kInitialRoom);
            slots_.reserve(kInitialRoom);
        }
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void erase(int& slot) {
        if (slot < 0 || slot >= static_cast<int>(items_.size())) return;
        std::size_t last = items_.size() - 1;
        items_[slot] = items_[last];
        slots_[slot] = slots_[last];
        *slots_[slot] = slot;
        items_.pop_back();
        slots_.pop_back();
        slot = -1;
    }
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

private:
    static constexpr std::size_t kInitialRoom = 1024;
    std::vector<T*> items_;
    std::vector<int*> slots_;
};

}  // namespace engine
