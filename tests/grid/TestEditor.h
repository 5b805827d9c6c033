#pragma once

#include <qxgrids/grid/CellEditor.h>
#include <qxgrids/grid/GridView.h>

#include <QRect>
#include <QStringList>
#include <QWidget>

namespace QXTest {

// An editor without a window control that keeps what the controller does to it, and types
// as a line editor does: the first key asks to start, then every change is reported.
class StubEditor : public QXGrids::TQXGridCellEditor {
public:
    using TQXGridCellEditor::TQXGridCellEditor;

    QString GetDisplayName() const override { return QStringLiteral("text"); }
    void InitEditor() override { ++inits; }
    void SetReadOnly(bool value) override { readOnly = value; }
    void SetParent(QWidget *value) override { parentWidget = value; }
    void SetBounds(int left, int top, int width, int height) override { bounds = QRect(left, top, width, height); }
    void SetVisible(bool value) override { visible = value; }
    bool CanFocus() const override { return true; }
    void SetFocus() override { ++focused; }
    void BeginEdit() override
    {
        editing = true;
        edited = false;
        text = value.ToString();
    }
    void EndEdit() override { editing = false; }
    bool GetEditing() const override { return editing; }
    bool GetEdited() const override { return edited; }
    void SetEditValue(const QXGrids::TQXValue &v) override { value = v; }
    QXGrids::TQXValue GetEditValue() const override { return QXGrids::TQXValue(text); }
    void Commit() override { value = QXGrids::TQXValue(text); }
    void Reset() override
    {
        text = value.ToString();
        edited = false;
    }
    void Clear() override { text.clear(); }
    bool NeedMask() const override { return needMask; }

    // A keystroke: asks to start when not editing; a read-only or inactive editor takes nothing.
    void Type(const QString &typed) { Input(typed, false); }
    // Selects all and types over it.
    void Retype(const QString &typed) { Input(typed, true); }
    void Input(const QString &typed, bool replace)
    {
        if (!editing)
            DoStart(GetEditIndex());
        if (!editing || readOnly)
            return;
        text = replace ? typed : text + typed;
        edited = true;
        DoChanged(GetEditIndex());
    }

    bool editing = false, edited = false, readOnly = false, visible = false, needMask = false;
    int inits = 0, focused = 0;
    QRect bounds;
    QWidget *parentWidget = nullptr;
    QXGrids::TQXValue value;
    QString text;
};

// Writes the grid's edit events into `log` as "start(row,field)", "edit(row,field,value)",
// "cancel(row,field)", "commit(row,field,value)" and "complete(row,field)".
inline void RecordEdits(QXGrids::TQXGridView *grid, QStringList &log)
{
    using namespace QXGrids;
    const auto entry = [&log](const char *what, const TQXGridCellIndex &i, const TQXValue &v = TQXValue()) {
        QString line = QStringLiteral("%1(%2,%3").arg(QLatin1String(what)).arg(i.ItemIndex).arg(i.GetFieldName());
        if (!v.IsEmpty())
            line += QLatin1Char(',') + v.ToString();
        log << line + QLatin1Char(')');
    };
    grid->OnEditStart = [entry](TQXGridView *, const TQXGridCellIndex &i) { entry("start", i); };
    grid->OnEdit = [entry](TQXGridView *, const TQXGridCellIndex &i, const TQXValue &v) { entry("edit", i, v); };
    grid->OnEditCancel = [entry](TQXGridView *, const TQXGridCellIndex &i) { entry("cancel", i); };
    grid->OnEditCommit = [entry](TQXGridView *, const TQXGridCellIndex &i, const TQXValue &v) { entry("commit", i, v); };
    grid->OnEditComplete = [entry](TQXGridView *, const TQXGridCellIndex &i) { entry("complete", i); };
}

} // namespace QXTest
