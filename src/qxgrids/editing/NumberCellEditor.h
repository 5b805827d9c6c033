#pragma once

// The cell editor of number columns ("number"): it edits through the library's number edit
// (TQXGridNumberEditor), integers of at most 10 digits with group separators. A cell's value
// shows as its number (0 for an empty or null value, or a text that reads as no number) and
// comes back as a floating-point value. The grid keeps Tab, Enter, Escape, the vertical keys,
// Insert and F2, and Left and Right at the ends of the text; Backspace, Delete and the
// clipboard keys act in the edit, except that a prepared editor (not yet editing) hands Ctrl+C,
// Ctrl+V and Ctrl+Delete to the grid, which copies, pastes and deletes cells with them.

#include "InternalCellEditors.h"
#include "NumberEdit.h"

#include <qxgrids/grid/CellEditor.h>

#include <QPointer>

namespace QXGrids {

class TQXNumberCellEditor : public TQXGridCellEditor {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)
public:
    explicit TQXNumberCellEditor(QObject *owner = nullptr);
    ~TQXNumberCellEditor() override;

    QString GetDisplayName() const override;  // "number"
    QColor GetBackColor() const override { return GetColor(); }
    void InitEditor() override;
    void SetReadOnly(bool value) override;
    // The control must exist (InitEditor); it takes the column's font.
    void SetEditIndex(const TQXGridCellIndex &index) override;
    void SetParent(QWidget *parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    // Always shown: an editor is hidden by zero bounds, so it keeps the focus.
    void SetVisible(bool value) override;
    bool CanFocus() const override;
    void SetFocus() override;
    void BeginEdit() override;
    void EndEdit() override;
    bool GetEditing() const override { return FControl && FControl->GetEditing(); }
    bool GetEdited() const override { return FControl && FModified; }
    void SetEditValue(const TQXValue &value) override;
    TQXValue GetEditValue() const override;
    void Commit() override {}
    void Reset() override;
    // Empties the edit only where it allows no value (EnableNull), which the grid's does not.
    void Clear() override;

    QColor GetColor() const { return FColor; }
    void SetColor(const QColor &value);

    // Nil until InitEditor (and after the grid holding it destroyed it).
    TQXGridNumberEditor *GetControl() const { return FControl.data(); }
    // The number a cell value shows as.
    static double ToNumber(const TQXValue &value);

protected:
    virtual TQXGridNumberEditor *CreateEdit();
    virtual void StartHandler();
    virtual void ChangeHandler();
    virtual void KeyDownHandler(int &key, TShiftState shift);
    virtual void KeyPressHandler(QChar &key);

private:
    void HandBack(int &key, TShiftState shift);

    QPointer<TQXGridNumberEditor> FControl;  // its parent grid may destroy it first
    TQXValue FValue;
    bool FModified = false;
    QColor FColor;
};

class TQXInternalNumberCellEditor : public TQXInternalCellEditor<TQXNumberCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

} // namespace QXGrids
