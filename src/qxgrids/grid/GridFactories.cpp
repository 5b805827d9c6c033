/*
 * Keeps one table per factory type that maps a case-folded kind name to a factory, and makes
 * components from it on request. Registering fills or empties an entry, and Has and Create fold
 * the name the same way, so "Text" and "text" reach the same entry.
 */
#include "GridFactories.h"

#include <QHash>

namespace QXGrids {

namespace {

template <class Factory>
QHash<QString, Factory> &Table()
{
    // A function-local static, so each factory type gets its own table, built on first use rather
    // than during static initialisation.
    static QHash<QString, Factory> table;
    return table;
}

template <class Factory>
void Register(const QString &kind, Factory factory)
{
    // An empty std::function removes the kind instead of being stored, so no lookup ever finds an
    // empty factory to call.
    if (factory)
        Table<Factory>().insert(kind.toCaseFolded(), std::move(factory));
    else
        Table<Factory>().remove(kind.toCaseFolded());
}

template <class Factory>
auto Create(QObject *owner, const QString &kind) -> decltype(std::declval<Factory>()(owner))
{
    const auto &table = Table<Factory>();
    const auto found = table.constFind(kind.toCaseFolded());
    // Nullptr for an unregistered kind; otherwise the factory's new component, made with the given
    // owner.
    return found != table.constEnd() ? (*found)(owner) : nullptr;
}

} // namespace

void TQXGridFactories::RegisterCellEditor(const QString &kind, CellEditorFactory factory)
{
    Register(kind, std::move(factory));
}

void TQXGridFactories::RegisterCellRenderer(const QString &kind, CellRendererFactory factory)
{
    Register(kind, std::move(factory));
}

bool TQXGridFactories::HasCellEditor(const QString &kind) { return Table<CellEditorFactory>().contains(kind.toCaseFolded()); }

bool TQXGridFactories::HasCellRenderer(const QString &kind)
{
    return Table<CellRendererFactory>().contains(kind.toCaseFolded());
}

TQXGridCellEditor *TQXGridFactories::CreateCellEditor(QObject *owner, const QString &kind)
{
    return Create<CellEditorFactory>(owner, kind);
}

TQXGridCellRenderer *TQXGridFactories::CreateCellRenderer(QObject *owner, const QString &kind)
{
    return Create<CellRendererFactory>(owner, kind);
}

} // namespace QXGrids
