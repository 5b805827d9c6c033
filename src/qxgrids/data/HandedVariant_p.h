#pragma once

#include <QVariant>

#include <new>

namespace QXGrids {

// A variant handed out by a model or a query that the caller reads once and drops. A reader
// that takes the content over, or reads a type that sits inside the variant with nothing to
// free (numbers, Booleans, dates), marks it spent; a spent variant is let go without its
// destructor, which would only cost an out-of-line call per cell and, for a string taken over,
// a second one through the type's interface. Anything not marked is destroyed as usual.
class HandedVariant {
public:
    // `answer()` builds the variant in place (no move, so no second destructor either).
    template <class Answer>
    explicit HandedVariant(Answer &&answer)
    {
        new (FBytes) QVariant(answer());
    }
    HandedVariant(const HandedVariant &) = delete;
    HandedVariant &operator=(const HandedVariant &) = delete;
    ~HandedVariant()
    {
        if (!FSpent)
            Get().~QVariant();
    }

    QVariant &Get() { return *std::launder(reinterpret_cast<QVariant *>(FBytes)); }
    QVariant::Private &Data() { return Get().data_ptr(); }
    // Only for content held inside the variant (not shared) that has nothing left to free.
    void Spend() { FSpent = true; }

private:
    alignas(QVariant) unsigned char FBytes[sizeof(QVariant)];
    bool FSpent = false;
};

} // namespace QXGrids
