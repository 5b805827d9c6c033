#pragma once

// The one table of cell editor and cell renderer kinds a grid can make by name ("text",
// "number", "bar", ...), as stored column settings and design tools name them. The grid's own
// area knows no concrete kind: the areas that bring editors and renderers fill the table
// through the controls' set-up (never through static initialisers, which a static library
// drops when nothing else refers to them).

#include <QString>

#include <functional>

class QObject;

namespace QXGrids {

class TQXGridCellEditor;
class TQXGridCellRenderer;

class TQXGridFactories {
public:
    // Each makes a new component with the given owner (which frees it).
    using CellEditorFactory = std::function<TQXGridCellEditor *(QObject *owner)>;
    using CellRendererFactory = std::function<TQXGridCellRenderer *(QObject *owner)>;

    // Kinds are compared ignoring case; registering a kind again replaces its factory, and an
    // empty factory removes the kind.
    static void RegisterCellEditor(const QString &kind, CellEditorFactory factory);
    static void RegisterCellRenderer(const QString &kind, CellRendererFactory factory);
    static bool HasCellEditor(const QString &kind);
    static bool HasCellRenderer(const QString &kind);

    // A new editor or renderer of the kind; nil for a kind nobody registered.
    static TQXGridCellEditor *CreateCellEditor(QObject *owner, const QString &kind);
    static TQXGridCellRenderer *CreateCellRenderer(QObject *owner, const QString &kind);
};

} // namespace QXGrids
