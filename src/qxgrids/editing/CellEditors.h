#pragma once

// The text cell editors an application gives a data column (TQXGridDataColumn::SetEditor). Each
// edits through an in-place control of InplaceEditors.h, made on first use; the grid's edit
// controller parents, sizes and focuses it. The column-owned variants are in
// InternalCellEditors.h.
//
//   class                     edits through                    kind name   button
//   TQXLineCellEditor         one line                         "text"      none
//   TQXMultiLineCellEditor    wrapped lines, growing with them "memo"      none
//   TQXButtonCellEditor       one line                         "text"      ellipsis
//   TQXImageCellEditor        one line                         "image"     none
//   TQXCheckCellEditor        one line                         "check"     none
//   TQXRadioCellEditor        one line                         "radio"     none
//   TQXProxyCellEditor        nothing: stands for another editor
//
// Values show as their text form (nothing for an empty or null value) and come back as the
// text, a string value. Keys the grid moves, commits and cancels with are handed back to it
// (TQXGridCellEditor::SendKeyToGrid); the rest act in the control.

#include "InplaceEditors.h"

#include <qxgrids/grid/CellEditor.h>

#include <QPointer>

namespace QXGrids {

// What the line and multi-line editors share: the control's life, the value, the change and
// start notices. A subclass makes the control (CreateEdit) and decides which keys are the grid's.
class TQXTextControlCellEditor : public TQXGridCellEditor {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment Alignment READ GetAlignment WRITE SetAlignment)
    Q_PROPERTY(QColor Color READ GetColor WRITE SetColor)
public:
    explicit TQXTextControlCellEditor(QObject *owner = nullptr);
    ~TQXTextControlCellEditor() override;

    QColor GetBackColor() const override { return GetColor(); }
    void InitEditor() override;
    void SetReadOnly(bool value) override;
    // The control must exist (InitEditor); it takes the column's font and input method.
    void SetEditIndex(const TQXGridCellIndex &index) override;
    void SetParent(QWidget *parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    // Always shown: an editor is hidden by zero bounds, so it keeps the focus.
    void SetVisible(bool value) override;
    bool CanFocus() const override;
    void SetFocus() override;
    void BeginEdit() override;
    void EndEdit() override;
    bool GetEditing() const override { return FWidget && FControl->GetEditing(); }
    bool GetEdited() const override { return FWidget && FModified; }
    void SetEditValue(const TQXValue &value) override;
    TQXValue GetEditValue() const override;
    void Commit() override {}
    void Reset() override;
    void Clear() override;

    // Applied to the control when it is made and whenever they change.
    Qt::Alignment GetAlignment() const;
    void SetAlignment(Qt::Alignment value);
    QColor GetColor() const;
    void SetColor(const QColor &value);

    // Nil until InitEditor (and after the grid holding it destroyed it).
    TQXGridInplaceControl *GetControl() const { return FWidget ? FControl : nullptr; }

protected:
    virtual TQXGridInplaceControl *CreateEdit() = 0;
    virtual void ApplyAlignment(Qt::Alignment value) = 0;
    virtual void StartHandler();
    virtual void ChangeHandler();
    virtual void KeyDownHandler(int &key, TShiftState shift) = 0;
    virtual void KeyPressHandler(QChar &) {}

    // The key goes to the grid and ends there.
    void HandBack(int &key, TShiftState shift);
    // The grid sees the key; the control still acts on it unless the grid used it up or hid
    // this editor meanwhile (Backspace deletes and the clipboard keys copy and paste here).
    void HandBackAndPassOn(int &key, TShiftState shift);
    // Delete without Ctrl: a prepared editor starts with all selected, which Delete then clears.
    void DeleteKey(int &key);
    // The keys both tables treat alike; true when the key was one of them.
    bool CommonKey(int &key, TShiftState shift);

    TQXGridInplaceControl *FControl = nullptr;
    QPointer<QWidget> FWidget;  // the control; its parent grid may destroy it first
    TQXValue FValue;
    bool FModified = false;

private:
    void ForgetControl();

    Qt::Alignment FAlignment = Qt::AlignLeft;
    QColor FColor;
    int FHides = 0;  // EndEdit calls: tells whether handing a key back hid the editor
};

class TQXLineCellEditor : public TQXTextControlCellEditor {
    Q_OBJECT
public:
    explicit TQXLineCellEditor(QObject *owner = nullptr) : TQXTextControlCellEditor(owner) {}

    QString GetDisplayName() const override;  // "text"
    // One text line high, centred in the rectangle.
    void SetBounds(int left, int top, int width, int height) override;
    bool NeedMask() const override { return true; }

protected:
    TQXGridInplaceControl *CreateEdit() override;
    void ApplyAlignment(Qt::Alignment value) override;
    void KeyDownHandler(int &key, TShiftState shift) override;
    // Enter while editing goes to the grid.
    void KeyPressHandler(QChar &key) override;
};

// Grows over the cells below and beside as its text needs more room (never shrinks below its
// cell, never past the grid's client area).
class TQXMultiLineCellEditor : public TQXTextControlCellEditor {
    Q_OBJECT
public:
    explicit TQXMultiLineCellEditor(QObject *owner = nullptr) : TQXTextControlCellEditor(owner) {}

    QString GetDisplayName() const override;  // "memo"
    void CheckBounds(QRect &rect) override;
    void BeginEdit() override;

protected:
    TQXGridInplaceControl *CreateEdit() override;
    void ApplyAlignment(Qt::Alignment value) override;
    void ChangeHandler() override;
    void KeyDownHandler(int &key, TShiftState shift) override;

private:
    // The size the text wants at this position, within the grid's client area less 2.
    QSize WantedSize(const QPoint &at) const;
    void RequestSize();
};

// A line editor with an ellipsis button; a click calls ButtonClicked(), which a subclass fills
// (a dialog that picks the value, say).
class TQXButtonCellEditor : public TQXLineCellEditor {
    Q_OBJECT
public:
    explicit TQXButtonCellEditor(QObject *owner = nullptr) : TQXLineCellEditor(owner) {}

    bool HasButton() const override { return true; }
    TQXGridEditButton GetButton() const override { return ButtonEllipsis; }
    using TQXLineCellEditor::ButtonClicked;

protected:
    void DoButtonClicked(const TQXGridCellIndex &) override { ButtonClicked(); }
    virtual void ButtonClicked() {}
};

// Line editors under the kind names of the image, check and radio columns.
class TQXImageCellEditor : public TQXLineCellEditor {
    Q_OBJECT
public:
    explicit TQXImageCellEditor(QObject *owner = nullptr) : TQXLineCellEditor(owner) {}
    QString GetDisplayName() const override;  // "image"
};

class TQXCheckCellEditor : public TQXLineCellEditor {
    Q_OBJECT
public:
    explicit TQXCheckCellEditor(QObject *owner = nullptr) : TQXLineCellEditor(owner) {}
    QString GetDisplayName() const override;  // "check"
};

class TQXRadioCellEditor : public TQXLineCellEditor {
    Q_OBJECT
public:
    explicit TQXRadioCellEditor(QObject *owner = nullptr) : TQXLineCellEditor(owner) {}
    QString GetDisplayName() const override;  // "radio"
};

// Stands for an editor chosen elsewhere (a design tool's "custom" choice); it edits nothing and
// is never a cell's active editor.
class TQXProxyCellEditor : public TQXGridCellEditor {
    Q_OBJECT
public:
    explicit TQXProxyCellEditor(QObject *owner = nullptr) : TQXGridCellEditor(owner) {}

    QString GetDisplayName() const override { return QString(); }
    // Not owned; forgotten when destroyed. A different editor refreshes the owning grid.
    TQXGridCellEditor *GetEditor() const { return FEditor.data(); }
    void SetEditor(TQXGridCellEditor *value);

    void InitEditor() override {}
    void SetReadOnly(bool) override {}
    void SetParent(QWidget *) override {}
    void SetBounds(int, int, int, int) override {}
    void SetVisible(bool) override {}
    bool CanFocus() const override { return false; }
    void SetFocus() override {}
    void BeginEdit() override {}
    void EndEdit() override {}
    bool GetEditing() const override { return false; }
    bool GetEdited() const override { return false; }
    void SetEditValue(const TQXValue &) override {}
    TQXValue GetEditValue() const override { return TQXValue(); }
    void Commit() override {}
    void Reset() override {}
    void Clear() override {}

private:
    QPointer<TQXGridCellEditor> FEditor;
};

// Puts the editor kinds the grid makes by name (TQXGridView::CreateCellEditor) into the grid's
// factory table: "text", "list", "date" and "number". Called once by the controls' set-up; calling it again does no harm.
void RegisterCellEditors();

} // namespace QXGrids
