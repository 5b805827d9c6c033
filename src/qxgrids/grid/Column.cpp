/*
 * Implements grid columns. The base keeps its place in a column group, its header, styles, width
 * and flags, and funnels every change into Changed, which tells the owning grid either that the
 * layout changed or that only this column needs drawing. Data columns add a field binding to the
 * data provider, lookup value and label lists, a renderer that records them, an editor and a
 * footer. Derived columns add an expression, a value type and a renderer they delete themselves. A
 * column reaches its grid only through its group, so a column outside any group has no grid, and
 * its changes go nowhere.
 */
#include "Column.h"

#include "CellEditor.h"
#include "CellRenderer.h"
#include "ColumnGroup.h"
#include "GridView.h"

#include <qxgrids/data/DataProvider.h>

#include <QMenu>

namespace QXGrids {

// --- TQXGridColumn -------------------------------------------------------------------------------

TQXGridColumn::TQXGridColumn(QObject *owner)
    : QObject(owner),
      FStyles(std::make_unique<TQXGridViewStyles>(this, QStringLiteral("columnStyles"))),
      FStyleListener([this] { StyleChanged(); })
{
    // Any single style edit redraws only this column; the listener is removed in the destructor
    // before the FStyles member is destroyed.
    FStyles->AddListener(&FStyleListener);
}

TQXGridColumn::~TQXGridColumn()
{
    Dispose();
    FStyles->RemoveListener(&FStyleListener);
}

void TQXGridColumn::Dispose()
{
    // Derived destructors call Dispose before the base destructor does, so the second call must do
    // nothing.
    if (FDisposed)
        return;
    FDisposed = true;
    if (FGroup != nullptr)
        FGroup->GetColumns()->Remove(this);
}

TQXGridView *TQXGridColumn::GetGrid() const
{
    return FGroup != nullptr ? FGroup->GetGrid() : nullptr;
}

QString TQXGridColumn::GetDisplayName() const
{
    return GetHeader()->GetDisplayName();
}

TQXGridColumnGroup *TQXGridColumn::GetGroup() const
{
    // The root group that holds the top-level columns is not reported, so a top-level column has
    // no group here although FGroup is set; GetGrid still goes through FGroup.
    return FGroup != nullptr && qobject_cast<TQXGridRootColumn *>(FGroup) == nullptr ? FGroup : nullptr;
}

TQXGridColumn *TQXGridColumn::GetRoot() const
{
    const TQXGridColumn *column = this;
    // Climbs through GetGroup, which stops below the root group, so the result is the top-level
    // column that contains this one, or this column itself.
    while (TQXGridColumnGroup *group = column->GetGroup())
        column = group;
    return const_cast<TQXGridColumn *>(column);
}

qint64 TQXGridColumn::GetDistance() const
{
    const qint64 dataRoot = FDataRoot != nullptr ? FDataRoot->FDisplayIndex : -1;
    // Packs three display positions into one sort key: root 2, data root 3 and own position 5 give
    // 2*1000000 + 3*10000 + 5 = 2003005; with no data root the middle term is -10000, giving
    // 1990005.
    return qint64(GetRoot()->FDisplayIndex) * 1000000 + dataRoot * 10000 + FDisplayIndex;
}

bool TQXGridColumn::Move(int newIndex)
{
    if (FGroup == nullptr)
        return false;
    // The target is clamped into the group's positions, so 9 in a group of 4 becomes 3; an empty
    // group gives 0.
    newIndex = std::clamp(newIndex, 0, std::max(0, FGroup->Count() - 1));
    const int index = FGroup->GetColumns()->IndexOf(this);
    if (newIndex == index)
        return false;
    FGroup->GetColumns()->Move(index, newIndex);
    return true;
}

// The offset inside the top-level column, whatever the ancestor given: the top-level column's
// own GroupOffset is no part of it (the width distribution never sets one).
int TQXGridColumn::GetOffset(const TQXGridColumn *) const
{
    int offset = 0;
    // A leaf at offset 20 inside a group at offset 40 within a top-level column gives 60.
    for (const TQXGridColumn *column = this; column->GetGroup() != nullptr; column = column->GetGroup())
        offset += column->FGroupOffset;
    return offset;
}

TQXGridColumnHeader *TQXGridColumn::GetHeader() const
{
    // The header is made on first use through the virtual CreateHeader, which cannot be called
    // from the base constructor; const_cast lets the const getter make it, and the OnChanged hook
    // turns header edits into a redraw of this column.
    if (!FHeader) {
        auto *self = const_cast<TQXGridColumn *>(this);
        FHeader = self->CreateHeader();
        FHeader->OnChanged = [self](TQXGridColumnHeader *sender) { self->HeaderChanged(sender); };
    }
    return FHeader.get();
}

void TQXGridColumn::SetHeader(const TQXGridColumnHeader &value)
{
    // Copies into the existing header object rather than replacing it.
    GetHeader()->Assign(value);
}

void TQXGridColumn::SetStyles(const TQXGridViewStyles &value)
{
    FStyles->Assign(value);
    // Assigning whole styles always reports a structural change, even when the values were equal.
    Changed(true);
}

void TQXGridColumn::SetWidth(int value)
{
    if (FWidth != value) {
        FWidth = value;
        Changed(true);
    }
}

// Shared setter for the flags: nothing is reported when the value is unchanged, and only
// visibility is structural.
void TQXGridColumn::SetFlag(bool &field, bool value, bool structural)
{
    if (field != value) {
        field = value;
        Changed(structural);
    }
}

void TQXGridColumn::SetVisible(bool value) { SetFlag(FVisible, value, true); }
void TQXGridColumn::SetResizable(bool value) { SetFlag(FResizable, value, false); }
void TQXGridColumn::SetMovable(bool value) { SetFlag(FMovable, value, false); }
void TQXGridColumn::SetFocusable(bool value) { SetFlag(FFocusable, value, false); }

TQXGridCellRenderer *TQXGridColumn::GetHeaderRenderer() const { return FHeaderRenderer.data(); }

void TQXGridColumn::SetHeaderRenderer(TQXGridCellRenderer *value)
{
    if (FHeaderRenderer != value) {
        FHeaderRenderer = value;
        Changed(false);
    }
}

void TQXGridColumn::Changed(bool structural)
{
    // Silent without a grid or while the grid is being destroyed; a structural change passes nil,
    // any other change passes this column.
    if (TQXGridView *grid = GetGrid(); grid != nullptr && !grid->IsDestroying())
        grid->ColumnsChanged(structural ? nullptr : this);
}

void TQXGridColumn::StyleChanged() { Changed(false); }

void TQXGridColumn::HeaderChanged(TQXGridColumnHeader *) { Changed(false); }

namespace {

// The first entry equal to the text ignoring case, as lookup lists search; -1 when none is.
int IndexOfText(const QStringList &list, const QString &text)
{
    // Linear scan; when the list holds duplicates the first match wins.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace

// --- TQXGridDataColumn ---------------------------------------------------------------------------

TQXGridDataColumn::TQXGridDataColumn(QObject *owner)
    : TQXGridColumn(owner), FFooter(std::make_unique<TQXGridColumnFooter>(this))
{
    FFooter->OnChanged = [this](TQXGridColumnFooter *sender) { FooterChanged(sender); };
}

TQXGridDataColumn::~TQXGridDataColumn()
{
    Dispose();
    if (FRenderer)
        FRenderer->RemoveColumn(this);
}

std::unique_ptr<TQXGridColumnHeader> TQXGridDataColumn::CreateHeader()
{
    return std::make_unique<TQXGridColumnHeader>(this);
}

QString TQXGridDataColumn::GetDisplayName() const
{
    return GetHeader()->GetDisplayName();
}

TQXGridValueType TQXGridDataColumn::GetValueType() const
{
    const TQXGridView *grid = GetGrid();
    TQXGridDataProvider *data = grid != nullptr ? grid->GetDataProvider() : nullptr;
    // Without a provider, or with a negative data index, the column reports text.
    if (data == nullptr || FDataIndex < 0)
        return ValueTypeText;
    return data->GetValueType(FDataIndex);
}

bool TQXGridDataColumn::GetLookupValue(const TQXValue &source, TQXValue &value) const
{
    // value is set to the source first, so on every false return the caller holds the unchanged
    // source.
    value = source;
    if (FLookupValues.isEmpty() || FLookupLabels.isEmpty())
        return false;
    // Values and labels pair by position: values {"1","2"} with labels {"One","Two"} map "2" to
    // "Two", while a value with no label at its position gives false.
    const int at = IndexOfText(FLookupValues, source.ToString());
    if (at < 0 || at >= FLookupLabels.size())
        return false;
    value = TQXValue(FLookupLabels.at(at));
    return true;
}

TQXValue TQXGridDataColumn::GetSourceValue(const TQXValue &lookup) const
{
    const QString text = lookup.ToString();
    // A label match is tried first, then a stored value, both ignoring case, so text that already
    // is a stored value comes back in the stored spelling; no match gives an empty TQXValue.
    const int label = IndexOfText(FLookupLabels, text);
    if (label >= 0 && label < FLookupValues.size())
        return TQXValue(FLookupValues.at(label));
    const int value = IndexOfText(FLookupValues, text);
    if (value >= 0)
        return TQXValue(FLookupValues.at(value));
    return TQXValue();
}

void TQXGridDataColumn::SetFieldName(const QString &value)
{
    if (FFieldName == value)
        return;
    // While designing, a caption that showed the field name follows it.
    const TQXGridView *grid = GetGrid();
    // Checked before FFieldName is replaced, because the comparison needs the old name.
    if (grid != nullptr && grid->IsDesignTime() && GetHeader()->GetCaption() == FFieldName)
        GetHeader()->SetCaption(value);
    FFieldName = value;
    Changed(true);
}

void TQXGridDataColumn::SetFieldIndex(int value)
{
    if (FFieldIndex != value) {
        FFieldIndex = value;
        Changed(true);
    }
}

void TQXGridDataColumn::SetButton(TQXGridCellButton value)
{
    if (FButton != value) {
        FButton = value;
        Changed(false);
    }
}

void TQXGridDataColumn::SetImeMode(TQXImeMode value)
{
    if (FImeMode != value) {
        FImeMode = value;
        Changed(false);
    }
}

void TQXGridDataColumn::SetImeName(const QString &value)
{
    if (FImeName != value) {
        FImeName = value;
        Changed(false);
    }
}

TQXGridCellRenderer *TQXGridDataColumn::GetRenderer() const { return FRenderer.data(); }

void TQXGridDataColumn::SetRenderer(TQXGridCellRenderer *value)
{
    if (FRenderer == value)
        return;
    // The old renderer drops this column before the new one records it, so each renderer's list
    // names only the columns using it; the destructor removes the column from it in the same way.
    if (FRenderer)
        FRenderer->RemoveColumn(this);
    FRenderer = value;
    if (value != nullptr)
        value->AddColumn(this);
    Changed(false);
}

TQXGridCellEditor *TQXGridDataColumn::GetEditor() const { return FEditor.data(); }

// Stored without telling the grid and without any registration with the editor.
void TQXGridDataColumn::SetEditor(TQXGridCellEditor *value) { FEditor = value; }

void TQXGridDataColumn::SetLookupValues(const QStringList &value)
{
    // The list is replaced and reported as structural even when it is equal; GetLookupValue pairs
    // values and labels by position, so setting one list without the other can change the mapping.
    FLookupValues = value;
    Changed(true);
}

void TQXGridDataColumn::SetLookupLabels(const QStringList &value)
{
    FLookupLabels = value;
    Changed(true);
}

void TQXGridDataColumn::SetLookupCase(TQXLookupCase value)
{
    if (FLookupCase != value) {
        FLookupCase = value;
        Changed(true);
    }
}

QMenu *TQXGridDataColumn::GetPopupMenu() const { return FPopupMenu.data(); }

void TQXGridDataColumn::SetPopupMenu(QMenu *value) { FPopupMenu = value; }

TQXGridCellRenderer *TQXGridDataColumn::GetFooterRenderer() const { return FFooterRenderer.data(); }

void TQXGridDataColumn::SetFooterRenderer(TQXGridCellRenderer *value)
{
    if (FFooterRenderer != value) {
        FFooterRenderer = value;
        Changed(false);
    }
}

void TQXGridDataColumn::FooterChanged(TQXGridColumnFooter *) { Changed(false); }

// --- TQXGridDerivedColumn ------------------------------------------------------------------------

TQXGridDerivedColumn::TQXGridDerivedColumn(QObject *owner)
    : TQXGridColumn(owner), FFooter(std::make_unique<TQXGridColumnFooter>(this))
{
    // Footer edits redraw this column; the hook is cleared in the destructor before the footer
    // member is destroyed.
    FFooter->OnChanged = [this](TQXGridColumnFooter *) { Changed(false); };
}

TQXGridDerivedColumn::~TQXGridDerivedColumn()
{
    Dispose();
    FFooter->OnChanged = nullptr;
    // Unlike a data column, a derived column deletes whatever renderer it still refers to.
    delete FRenderer.data();
}

std::unique_ptr<TQXGridColumnHeader> TQXGridDerivedColumn::CreateHeader()
{
    return std::make_unique<TQXGridColumnHeader>(this);
}

void TQXGridDerivedColumn::SetExpression(const QString &value)
{
    if (FExpression != value) {
        FExpression = value;
        Changed(false);
    }
}

void TQXGridDerivedColumn::SetValueType(TQXGridValueType value)
{
    if (FValueType != value) {
        FValueType = value;
        Changed(false);
    }
}

TQXGridCellRenderer *TQXGridDerivedColumn::GetRenderer() const { return FRenderer.data(); }

void TQXGridDerivedColumn::SetRenderer(TQXGridCellRenderer *value)
{
    if (FRenderer == value)
        return;
    // The previous renderer is deleted before the new one is stored, and the column is not added
    // to the renderer's column list, so the renderer's Changed does not reach this column.
    delete FRenderer.data();
    FRenderer = value;
    Changed(false);
}

TQXGridCellRenderer *TQXGridDerivedColumn::GetFooterRenderer() const { return FFooterRenderer.data(); }

void TQXGridDerivedColumn::SetFooterRenderer(TQXGridCellRenderer *value)
{
    if (FFooterRenderer != value) {
        FFooterRenderer = value;
        Changed(false);
    }
}

} // namespace QXGrids
