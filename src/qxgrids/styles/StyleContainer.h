#pragma once

#include "StyleBag.h"

#include <qxgrids/common/ListenerList.h>

#include <QObject>

namespace QXGrids {

class TQXGridStyleContainer;

// A style listener that also hears when a container it listens to goes away.
class TQXGridStyleContainerListener : public TQXGridViewStyleChangeListener {
public:
    virtual void Dispose(TQXGridStyleContainer *sender) = 0;
};

// A component holding one style bag ("default") outside a grid. Listeners are registered on
// the bag and remembered here, so that container listeners hear Dispose when it is destroyed
// (for example view styles referencing a style object drop the reference then).
class TQXGridStyleContainer : public QObject {
    Q_OBJECT

public:
    explicit TQXGridStyleContainer(QObject *owner = nullptr);
    ~TQXGridStyleContainer() override;

    TQXGridStyleBag &GetStyles() { return FStyles; }
    const TQXGridStyleBag &GetStyles() const { return FStyles; }
    // Copies the given bag's own values; null clears the bag; the bag itself does nothing.
    void SetStyles(const TQXGridStyleBag *styles);

    virtual void AddListener(TQXGridViewStyleChangeListener *listener);
    virtual void RemoveListener(TQXGridViewStyleChangeListener *listener);
    virtual void BeginUpdate();
    virtual void EndUpdate();

protected:
    // Copies value's own values into bag; null clears bag; bag itself does nothing.
    static void AssignBag(TQXGridStyleBag &bag, const TQXGridStyleBag *value);

    // Tells every container listener that this container goes away. Runs once; the most
    // derived destructor calls it first, while every bag is still alive, so that a listener
    // may still unregister itself through RemoveListener.
    void Dispose();

private:
    bool FDisposed = false;
    TQXListenerList<TQXGridViewStyleChangeListener> FListeners;
    TQXGridStyleBag FStyles;
};

// A style set defined once and shared by reference (TQXGridViewStyles::SetReference).
class TQXGridStyleObject : public TQXGridStyleContainer {
    Q_OBJECT

public:
    using TQXGridStyleContainer::TQXGridStyleContainer;
};

} // namespace QXGrids
