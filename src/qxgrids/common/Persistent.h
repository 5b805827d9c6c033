#pragma once

#include <QString>

namespace QXGrids {

// Base of the option objects that can be copied onto each other by Assign. The object being
// assigned to gets the first say; when it does not know the source's class, the source's
// AssignTo is asked, and when neither knows the other an EInvalidOperation
// "Cannot assign a <source> to a <destination>" is raised.
class TQXPersistent {
public:
    virtual ~TQXPersistent() = default;
    virtual void Assign(const TQXPersistent &source);
    virtual QString ClassName() const = 0;

protected:
    virtual void AssignTo(TQXPersistent &dest) const;
    [[noreturn]] void AssignError(const TQXPersistent *source) const;
};

} // namespace QXGrids
