/*
 * The container keeps one bag and forwards listener registration and update brackets to it. Each
 * listener is also remembered in the container's own list, so that Dispose can later reach the
 * listeners that are also container listeners.
 */
#include "StyleContainer.h"

namespace QXGrids {

TQXGridStyleContainer::TQXGridStyleContainer(QObject *owner)
    : QObject(owner), FStyles(this, QStringLiteral("default"))
{
}

TQXGridStyleContainer::~TQXGridStyleContainer() { Dispose(); }

void TQXGridStyleContainer::Dispose()
{
    if (FDisposed)
        return;
    FDisposed = true;
    // Only container listeners hear Dispose; plain style listeners are skipped. The flag is set
    // first, so any later call returns at once, including one made from inside a listener.
    FListeners.Notify([this](TQXGridViewStyleChangeListener &listener) {
        if (auto *containerListener = dynamic_cast<TQXGridStyleContainerListener *>(&listener))
            containerListener->Dispose(this);
    });
}

void TQXGridStyleContainer::AssignBag(TQXGridStyleBag &bag, const TQXGridStyleBag *value)
{
    // Assign first drops this bag's own values, so assigning a bag to itself would lose them
    // before they could be copied.
    if (value == &bag)
        return;
    if (value == nullptr)
        bag.Clear();
    else
        bag.Assign(*value);
}

void TQXGridStyleContainer::SetStyles(const TQXGridStyleBag *styles) { AssignBag(FStyles, styles); }

void TQXGridStyleContainer::AddListener(TQXGridViewStyleChangeListener *listener)
{
    // Registering on the bag delivers change notices, including the immediate STYLE_ALL when no
    // update is open. The container list serves only Dispose.
    FStyles.AddListener(listener);
    FListeners.Add(listener);
}

void TQXGridStyleContainer::RemoveListener(TQXGridViewStyleChangeListener *listener)
{
    FStyles.RemoveListener(listener);
    FListeners.Remove(listener);
}

void TQXGridStyleContainer::BeginUpdate() { FStyles.BeginUpdate(); }

void TQXGridStyleContainer::EndUpdate() { FStyles.EndUpdate(); }

} // namespace QXGrids
