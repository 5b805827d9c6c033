#pragma once

// The columns of a grid view.
//
// Sections: TQXGridColumn (a node of the column tree: place, indices, widths, header, styles);
// TQXGridDataColumn (a column bound to a data field); TQXGridDerivedColumn (a column with an
// expression of its own). Groups and the tree's collections are in ColumnGroup.h.
//
// Columns are components: their QObject parent is the form that owns the grid, not the grid.
// A column joins a tree when a group's collection inserts it and reports its changes to the
// tree's grid from then on: structural changes (Changed(true)) make the grid recompute every
// column index, the others (Changed(false)) only repaint.

#include "ColumnFilter.h"
#include "ColumnHeader.h"

#include <qxgrids/data/DataTypes.h>
#include <qxgrids/host/HostWindow.h>
#include <qxgrids/expressions/Validation.h>
#include <qxgrids/model/ItemModel.h>
#include <qxgrids/styles/DynamicStyle.h>

#include <QPointer>
#include <QRect>
#include <QStringList>

#include <memory>

class QMenu;

namespace QXGrids {

class TQXGridCellEditor;
class TQXGridCellRenderer;
class TQXGridColumnGroup;
class TQXGridView;
class TQXImageList;

// ============================================================================================
// TQXGridColumn
// ============================================================================================
class TQXGridColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
    Q_PROPERTY(bool Visible READ GetVisible WRITE SetVisible)
    Q_PROPERTY(bool Resizable READ GetResizable WRITE SetResizable)
    Q_PROPERTY(bool Movable READ GetMovable WRITE SetMovable)
    Q_PROPERTY(bool Focusable READ GetFocusable WRITE SetFocusable)
public:
    ~TQXGridColumn() override;

    // --- Place in the tree -------------------------------------------------------------------
    // The grid of the tree the column is in; nil outside a tree.
    virtual TQXGridView *GetGrid() const;
    virtual QString GetDisplayName() const;
    // The holding group; nil for a top-level column (held by the root group) and outside a tree.
    TQXGridColumnGroup *GetGroup() const;
    // The holding group, the root group included.
    TQXGridColumnGroup *GetParentGroup() const { return FGroup; }
    // The outermost ancestor below the root group, or the column itself when it is top-level.
    TQXGridColumn *GetRoot() const;
    // The unit laid side by side in a data row that holds this column (see ResetColumnIndices).
    TQXGridColumn *GetDataRoot() const { return FDataRoot; }
    int GetIndex() const { return FIndex; }                // among all children of the group
    int GetDisplayIndex() const { return FDisplayIndex; }  // among the visible ones; -1 hidden
    // Root.DisplayIndex x 1000000 + DataRoot.DisplayIndex x 10000 + DisplayIndex: the order
    // selections and the clipboard sort columns by.
    qint64 GetDistance() const;
    int GetLevel() const { return FLevel; }  // stacking level below the top-level column

    // Moves the column to newIndex (clamped) inside its group; false when it stays.
    bool Move(int newIndex);
    // The column's horizontal offset inside its top-level column: the sum of the GroupOffset
    // of the column and of its enclosing groups below the top-level column.
    int GetOffset(const TQXGridColumn *ancestor = nullptr) const;

    // --- Geometry (written by the width distribution and the row layout) ------------------------
    int GetGroupWidth() const { return FGroupWidth; }
    void SetGroupWidth(int value) { FGroupWidth = value; }
    int GetGroupOffset() const { return FGroupOffset; }
    void SetGroupOffset(int value) { FGroupOffset = value; }
    // Relative to the parent group's cell.
    const QRect &GetLayoutRect() const { return FLayoutRect; }
    void SetLayoutRect(const QRect &value) { FLayoutRect = value; }

    // --- Published ---------------------------------------------------------------------------
    TQXGridColumnHeader *GetHeader() const;
    void SetHeader(const TQXGridColumnHeader &value);  // copies
    TQXGridViewStyles *GetStyles() const { return FStyles.get(); }
    void SetStyles(const TQXGridViewStyles &value);  // copies; structural
    int GetWidth() const { return FWidth; }
    void SetWidth(int value);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool value);
    bool GetResizable() const { return FResizable; }
    void SetResizable(bool value);
    bool GetMovable() const { return FMovable; }
    void SetMovable(bool value);
    bool GetFocusable() const { return FFocusable; }
    void SetFocusable(bool value);
    TQXGridCellRenderer *GetHeaderRenderer() const;
    void SetHeaderRenderer(TQXGridCellRenderer *value);

    // --- Change reports ----------------------------------------------------------------------
    // Tells the grid: structural (indices are recomputed) or a repaint of this column.
    virtual void Changed(bool structural);
    virtual void StyleChanged();
    virtual void HeaderChanged(TQXGridColumnHeader *sender);

protected:
    explicit TQXGridColumn(QObject *owner);
    // Makes the header; called once, on the first use of the header.
    virtual std::unique_ptr<TQXGridColumnHeader> CreateHeader() = 0;
    // Takes the column out of its tree (which tells the grid). The most-derived destructor runs
    // it first, while every part of the column is alive; it runs once.
    void Dispose();
    // Changes a Boolean property and reports the change when it differs.
    void SetFlag(bool &field, bool value, bool structural);

private:
    friend class TQXGridColumnCollection;
    friend class TQXGridColumnGroup;
    friend class TQXGridRootColumn;
    friend class TQXGridView;

    TQXGridColumnGroup *FGroup = nullptr;
    int FIndex = -1;
    int FDisplayIndex = -1;
    std::unique_ptr<TQXGridViewStyles> FStyles;  // "columnStyles"
    int FGroupWidth = -1;
    int FGroupOffset = -1;
    QRect FLayoutRect;
    TQXGridColumn *FDataRoot = nullptr;
    int FLevel = 0;
    mutable std::unique_ptr<TQXGridColumnHeader> FHeader;
    int FWidth = 100;
    bool FVisible = true;
    bool FResizable = true;
    bool FMovable = true;
    bool FFocusable = true;
    QPointer<TQXGridCellRenderer> FHeaderRenderer;
    TQXStyleChangeForwarder FStyleListener;
    bool FDisposed = false;
};

// ============================================================================================
// TQXGridDataColumn: a column bound to a data field, by name or else by position.
// ============================================================================================
class TQXGridDataColumn : public TQXGridColumn {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ GetFieldName WRITE SetFieldName)
    Q_PROPERTY(int FieldIndex READ GetFieldIndex WRITE SetFieldIndex)
    Q_PROPERTY(QXGrids::TQXGridCellButton Button READ GetButton WRITE SetButton)
    Q_PROPERTY(bool AlwaysShowButton READ GetAlwaysShowButton WRITE SetAlwaysShowButton)
    Q_PROPERTY(bool AlwaysShowEditButton READ GetAlwaysShowEditButton WRITE SetAlwaysShowEditButton)
    Q_PROPERTY(bool Editable READ GetEditable WRITE SetEditable)
    Q_PROPERTY(bool Sortable READ GetSortable WRITE SetSortable)
    Q_PROPERTY(QXGrids::TQXImeMode ImeMode READ GetImeMode WRITE SetImeMode)
    Q_PROPERTY(QString ImeName READ GetImeName WRITE SetImeName)
    Q_PROPERTY(QVariant DefaultValue READ GetDefaultVariant WRITE SetDefaultVariant)
    Q_PROPERTY(bool AutoEdit READ GetAutoEdit WRITE SetAutoEdit)
    Q_PROPERTY(QStringList LookupValues READ GetLookupValues WRITE SetLookupValues)
    Q_PROPERTY(QStringList LookupLabels READ GetLookupLabels WRITE SetLookupLabels)
    Q_PROPERTY(QXGrids::TQXLookupCase LookupCase READ GetLookupCase WRITE SetLookupCase)
    Q_PROPERTY(bool LookupDisplay READ GetLookupDisplay WRITE SetLookupDisplay)
    Q_PROPERTY(bool Required READ GetRequired WRITE SetRequired)
public:
    explicit TQXGridDataColumn(QObject *owner = nullptr);
    ~TQXGridDataColumn() override;

    QString GetDisplayName() const override;

    // The bound field, resolved by the last index reset; -1 when unbound.
    int GetDataIndex() const { return FDataIndex; }
    // Position in the grid's sort order (-1: not sorted) and direction; plain setters.
    int GetSortOrder() const { return FSortOrder; }
    void SetSortOrder(int value) { FSortOrder = value; }
    TQXGridSortDirection GetSortDirection() const { return FSortDirection; }
    void SetSortDirection(TQXGridSortDirection value) { FSortDirection = value; }
    // The value type the data provider reports for the bound field; text when unbound.
    TQXGridValueType GetValueType() const;
    // The error text of the last failed validation of this column.
    const QString &GetError() const { return FError; }
    void SetError(const QString &value) { FError = value; }

    // Lookup: the label of a stored value, and the stored value of a label (or of a value).
    bool GetLookupValue(const TQXValue &source, TQXValue &value) const;
    TQXValue GetSourceValue(const TQXValue &lookup) const;

    void ValidateInsertRow(TQXExpressionRuntime &runtime) { FValidations.Validate(ValidationModeInsert, runtime); }
    void ValidateUpdateRow(TQXExpressionRuntime &runtime) { FValidations.Validate(ValidationModeUpdate, runtime); }

    // --- Published ---------------------------------------------------------------------------
    TQXGridColumnFooter *GetFooter() const { return FFooter.get(); }
    void SetFooter(const TQXGridColumnFooter &value) { FFooter->Assign(value); }
    const QString &GetFieldName() const { return FFieldName; }
    void SetFieldName(const QString &value);
    int GetFieldIndex() const { return FFieldIndex; }
    void SetFieldIndex(int value);
    TQXGridCellButton GetButton() const { return FButton; }
    void SetButton(TQXGridCellButton value);
    bool GetAlwaysShowButton() const { return FAlwaysShowButton; }
    void SetAlwaysShowButton(bool value) { SetFlag(FAlwaysShowButton, value, false); }
    bool GetAlwaysShowEditButton() const { return FAlwaysShowEditButton; }
    void SetAlwaysShowEditButton(bool value) { SetFlag(FAlwaysShowEditButton, value, false); }
    bool GetEditable() const { return FEditable; }
    void SetEditable(bool value) { SetFlag(FEditable, value, false); }
    bool GetSortable() const { return FSortable; }
    void SetSortable(bool value) { SetFlag(FSortable, value, false); }
    TQXImeMode GetImeMode() const { return FImeMode; }
    void SetImeMode(TQXImeMode value);
    const QString &GetImeName() const { return FImeName; }
    void SetImeName(const QString &value);
    const TQXValue &GetDefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const TQXValue &value) { FDefaultValue = value; }
    TQXGridDynamicStyleCollection *GetDynamicStyles() { return &FDynamicStyles; }
    TQXGridColumnFilterCollection *GetFilters() { return &FFilters; }
    TQXGridCellRenderer *GetRenderer() const;
    // Registers the column with the new renderer and unregisters it from the old one.
    void SetRenderer(TQXGridCellRenderer *value);
    TQXGridCellEditor *GetEditor() const;
    void SetEditor(TQXGridCellEditor *value);
    bool GetAutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool value) { SetFlag(FAutoEdit, value, true); }
    const QStringList &GetLookupValues() const { return FLookupValues; }
    void SetLookupValues(const QStringList &value);
    const QStringList &GetLookupLabels() const { return FLookupLabels; }
    void SetLookupLabels(const QStringList &value);
    TQXLookupCase GetLookupCase() const { return FLookupCase; }
    void SetLookupCase(TQXLookupCase value);
    bool GetLookupDisplay() const { return FLookupDisplay; }
    void SetLookupDisplay(bool value) { SetFlag(FLookupDisplay, value, true); }
    bool GetRequired() const { return FRequired; }
    void SetRequired(bool value) { SetFlag(FRequired, value, false); }
    TQXGridValidationCollection *GetValidations() { return &FValidations; }
    QMenu *GetPopupMenu() const;
    void SetPopupMenu(QMenu *value);
    // Not owned; the image list must outlive the column's use of it.
    TQXImageList *GetImageList() const { return FImageList; }
    void SetImageList(TQXImageList *value) { FImageList = value; }
    TQXGridCellRenderer *GetFooterRenderer() const;
    void SetFooterRenderer(TQXGridCellRenderer *value);

    virtual void FooterChanged(TQXGridColumnFooter *sender);

protected:
    std::unique_ptr<TQXGridColumnHeader> CreateHeader() override;

private:
    friend class TQXGridColumnGroup;

    QVariant GetDefaultVariant() const { return FDefaultValue.ToVariant(); }
    void SetDefaultVariant(const QVariant &value) { FDefaultValue = TQXValue::FromVariant(value); }

    int FDataIndex = -1;
    int FSortOrder = -1;
    TQXGridSortDirection FSortDirection = SortAscending;
    TQXGridDynamicStyleCollection FDynamicStyles;
    TQXGridColumnFilterCollection FFilters{this};
    QString FError;
    std::unique_ptr<TQXGridColumnFooter> FFooter;
    QString FFieldName;
    int FFieldIndex = 0;
    TQXGridCellButton FButton = ButtonNone;
    bool FAlwaysShowButton = false;
    bool FAlwaysShowEditButton = false;
    bool FEditable = true;
    bool FSortable = true;
    TQXImeMode FImeMode = TQXImeMode::ImeDontCare;
    QString FImeName;
    QPointer<TQXGridCellRenderer> FFooterRenderer;
    QPointer<TQXGridCellRenderer> FRenderer;
    QPointer<TQXGridCellEditor> FEditor;
    TQXValue FDefaultValue;
    bool FAutoEdit = true;
    TQXLookupCase FLookupCase = LookupSensitive;
    QStringList FLookupValues;
    QStringList FLookupLabels;
    bool FLookupDisplay = false;
    bool FRequired = false;
    TQXGridValidationCollection FValidations;
    QPointer<QMenu> FPopupMenu;
    TQXImageList *FImageList = nullptr;
};

// ============================================================================================
// TQXGridDerivedColumn: a column with an expression of its own and no bound field. It is
// listed, laid out and styled like the other columns; the leaf searches pass over it.
// ============================================================================================
class TQXGridDerivedColumn : public TQXGridColumn {
    Q_OBJECT
    Q_PROPERTY(QString Expression READ GetExpression WRITE SetExpression)
    Q_PROPERTY(QXGrids::TQXGridValueType ValueType READ GetValueType WRITE SetValueType)
    Q_PROPERTY(bool Sortable READ GetSortable WRITE SetSortable)
public:
    explicit TQXGridDerivedColumn(QObject *owner = nullptr);
    ~TQXGridDerivedColumn() override;

    TQXGridColumnFooter *GetFooter() const { return FFooter.get(); }
    void SetFooter(const TQXGridColumnFooter &value) { FFooter->Assign(value); }
    const QString &GetExpression() const { return FExpression; }
    void SetExpression(const QString &value);
    TQXGridValueType GetValueType() const { return FValueType; }
    void SetValueType(TQXGridValueType value);
    bool GetSortable() const { return FSortable; }
    void SetSortable(bool value) { SetFlag(FSortable, value, false); }
    TQXGridDynamicStyleCollection *GetDynamicStyles() { return &FDynamicStyles; }
    TQXGridColumnFilterCollection *GetFilters() { return &FFilters; }
    // The column owns its renderer: setting another one destroys the previous one.
    TQXGridCellRenderer *GetRenderer() const;
    void SetRenderer(TQXGridCellRenderer *value);
    TQXGridCellRenderer *GetFooterRenderer() const;
    void SetFooterRenderer(TQXGridCellRenderer *value);

protected:
    std::unique_ptr<TQXGridColumnHeader> CreateHeader() override;

private:
    std::unique_ptr<TQXGridColumnFooter> FFooter;
    TQXGridValueType FValueType = ValueTypeText;
    QString FExpression;
    bool FSortable = true;
    QPointer<TQXGridCellRenderer> FFooterRenderer;
    TQXGridDynamicStyleCollection FDynamicStyles;
    TQXGridColumnFilterCollection FFilters{this};
    QPointer<TQXGridCellRenderer> FRenderer;  // owned, guarded in case its owner frees it first
};

} // namespace QXGrids
