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
//
// Dispatch also survives a listener that destroys the list, usually by destroying the source
// that holds it: every running dispatch holds a Watch on the stack, the destructor marks the
// watches, and each dispatch then stops without touching the list again. Notify returns false in
// that case, so that the source stops touching its own members too. A source that makes several
// notifications in a row can hold a Watch of its own across them.
template <class Listener>
class TQXListenerList {
public:
    // Tells whether the list still exists, across calls that may destroy it. Watches nest on the
    // stack; while one lives, removed listeners leave holes that the last one compacts.
    class Watch {
    public:
// The list keeps the address of this stack object until the destructor takes it back, or the
// list is destroyed first (and then never reads it); GCC cannot see the second case.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit Watch(TQXListenerList &list) : FList(&list), FOuter(list.FWatches) { list.FWatches = this; }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
        ~Watch()
        {
            if (FList != nullptr)
                FList->Unwatch(this);
        }
        Watch(const Watch &) = delete;
        Watch &operator=(const Watch &) = delete;
        bool Alive() const { return FList != nullptr; }

    private:
        friend class TQXListenerList;
        TQXListenerList *FList;  // nil once the list is destroyed
        Watch *FOuter;           // the watch that was innermost before this one
    };

    TQXListenerList() = default;
    // Running dispatches point into the list, so it stays where it is.
    TQXListenerList(const TQXListenerList &) = delete;
    TQXListenerList &operator=(const TQXListenerList &) = delete;
    ~TQXListenerList()
    {
        for (Watch *watch = FWatches; watch != nullptr; watch = watch->FOuter)
            watch->FList = nullptr;
    }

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
        if (FWatches != nullptr) {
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
    // registered when its turn comes. Returns false when a listener destroyed the list.
    template <class Fn>
    bool Notify(Fn &&fn)
    {
        const std::size_t count = FItems.size();
        const Watch watch(*this);
        for (std::size_t i = 0; i < count; ++i) {
            if (Listener *l = FItems[i]) {
                fn(*l);
                if (!watch.Alive())
                    return false;
            }
        }
        return true;
    }

    // A snapshot of the registered listeners.
    std::vector<Listener *> Items() const
    {
        std::vector<Listener *> items;
        std::copy_if(FItems.begin(), FItems.end(), std::back_inserter(items), [](auto *l) { return l != nullptr; });
        return items;
    }

private:
    void Unwatch(Watch *watch)
    {
        // Watches live on the stack, so the innermost one ends first.
        FWatches = watch->FOuter;
        if (FWatches == nullptr && FHoles) {
            std::erase(FItems, nullptr);
            FHoles = false;
        }
    }

    std::vector<Listener *> FItems;
    Watch *FWatches = nullptr;  // the innermost live watch, or nil
    bool FHoles = false;        // slots cleared while watched, to compact afterwards
};

} // namespace QXGrids
