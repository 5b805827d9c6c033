#pragma once

#include <algorithm>
#include <vector>

namespace QXGrids {

// The registered listeners of a notification source, in registration order. Not owning.
//
// Dispatch survives listeners that remove themselves or others, or add new ones, while a
// notification runs: a removed listener is not called again (its slot is cleared and the list
// compacted once the outermost dispatch ends), and a listener added during a dispatch first
// hears the next notification.
template <class Listener>
class TQXListenerList {
public:
    // Adds a listener once; nil and listeners already registered are ignored.
    bool Add(Listener *listener)
    {
        if (listener == nullptr || Contains(listener))
            return false;
        FItems.push_back(listener);
        return true;
    }

    // Removes a listener; nil and unknown listeners are ignored.
    bool Remove(Listener *listener)
    {
        if (listener == nullptr)
            return false;
        const auto it = std::find(FItems.begin(), FItems.end(), listener);
        if (it == FItems.end())
            return false;
        if (FDispatching > 0) {
            *it = nullptr;
            FHoles = true;
        } else {
            FItems.erase(it);
        }
        return true;
    }

    bool Contains(const Listener *listener) const
    {
        return listener != nullptr && std::find(FItems.begin(), FItems.end(), listener) != FItems.end();
    }

    int Count() const { return int(std::count_if(FItems.begin(), FItems.end(), [](auto *l) { return l != nullptr; })); }
    bool IsEmpty() const { return Count() == 0; }

    // Calls fn(listener) for every listener registered when the dispatch starts and still
    // registered when its turn comes.
    template <class Fn>
    void Notify(Fn &&fn)
    {
        const std::size_t count = FItems.size();
        ++FDispatching;
        struct Guard {
            TQXListenerList *list;
            ~Guard()
            {
                if (--list->FDispatching == 0 && list->FHoles) {
                    std::erase(list->FItems, nullptr);
                    list->FHoles = false;
                }
            }
        } guard{this};
        for (std::size_t i = 0; i < count; ++i) {
            if (Listener *l = FItems[i])
                fn(*l);
        }
    }

    // A snapshot of the registered listeners.
    std::vector<Listener *> Items() const
    {
        std::vector<Listener *> items;
        std::copy_if(FItems.begin(), FItems.end(), std::back_inserter(items), [](auto *l) { return l != nullptr; });
        return items;
    }

private:
    std::vector<Listener *> FItems;
    int FDispatching = 0;
    bool FHoles = false;
};

} // namespace QXGrids
