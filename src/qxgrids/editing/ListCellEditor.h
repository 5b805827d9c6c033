#pragma once

// The list cell editor ("list"): a line editor whose drop-down button opens a list of texts
// (the column's lookup values unless told otherwise) under the cell.
//
// The list opens by the button, by Alt+Down or Alt+Up, and when typing starts the edit. While
// it is open, the text typed selects the first item starting with it; Enter (or a click on an
// item) puts the selected item's text into the edit, Escape puts back the text the edit had
// when the list opened, and the vertical keys, Page Up, Page Down, Home and End move in the
// list. Left or Home at the start of the text (or with Ctrl) and Right or End at its end (or
// with Ctrl) accept before they act. While the list is closed the vertical keys, Page Up,
// Page Down, Home and End go to the grid. The list opens below the cell, or above it when the
// screen has no room below. A press outside closes it without accepting; when that press hits
// the cell's own button the button does not open it again.

#include "CellEditors.h"
#include "InternalCellEditors.h"
#include "ListBox.h"

#include <QPointer>

#include <algorithm>

namespace QXGrids {

class TQXGridInplaceList : public TQXGridInplaceEditor {
    Q_OBJECT
public:
    explicit TQXGridInplaceList(QWidget *parent = nullptr);
    ~TQXGridInplaceList() override;

    const QStringList &GetItems() const { return FItems; }
    void SetItems(const QStringList &value) { FItems = value; }
    // Rows the open list shows at most; never below 1.
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = std::max(1, value); }
    // The cell the control is centred in (parent coordinates): the list opens below it, not
    // below the shorter control. Empty: the control's own rectangle.
    void SetCellBounds(const QRect &value) { FCellBounds = value; }
    // The width of the cell's edit button, which the open list covers too.
    void SetButtonWidth(int value) { FButtonWidth = std::max(0, value); }
    int GetButtonWidth() const { return FButtonWidth; }

    bool IsDroppedDown() const { return FList && FList->IsOpen(); }
    // Fills the list, shows it and selects the item matching the text; nothing when open.
    void DropDown();
    // Accepting puts the selected item's text in (when the edit can be modified); not
    // accepting puts back the text remembered at opening. Nothing when closed.
    void CloseUp(bool accept);
    // The drop-down, made on first use.
    TQXSimpleInList *GetList();
    // Where the list opens from: the cell, from the control's left edge, in global coordinates.
    QRect DropDownAnchor() const;

    std::function<void()> OnDropDown;
    std::function<void(bool accept)> OnCloseUp;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class TDropDown;
    // Keys that act on the list or close it first; true when used up.
    bool ListKey(QKeyEvent *event);
    void ClosedUp(bool accept);
    void Reselect();

    QStringList FItems;
    int FDropDownCount = 8;
    QRect FCellBounds;
    int FButtonWidth = 0;
    QPointer<TQXSimpleInList> FList;
    QString FRemembered;  // the text at opening
};

class TQXListCellEditor : public TQXLineCellEditor {
    Q_OBJECT
    Q_PROPERTY(int DropDownCount READ GetDropDownCount WRITE SetDropDownCount)
public:
    explicit TQXListCellEditor(QObject *owner = nullptr) : TQXLineCellEditor(owner) {}
    ~TQXListCellEditor() override;

    QString GetDisplayName() const override;  // "list"
    bool HasButton() const override { return true; }
    void InitEditor() override;
    // With UseColumnItems the list's items become the column's lookup values.
    void SetEditIndex(const TQXGridCellIndex &index) override;
    // One text line high, as a line editor; the list opens below the whole cell.
    void SetBounds(int left, int top, int width, int height) override;
    // Leaving the cell closes the list without accepting.
    void EndEdit() override;

    // Rows of the open list (8; negative values become 0, the control shows at least one).
    int GetDropDownCount() const;
    void SetDropDownCount(int value);
    bool GetUseColumnItems() const { return FUseColumnItems; }
    void SetUseColumnItems(bool value) { FUseColumnItems = value; }
    // The items of a list that does not take the column's.
    QStringList GetItems() const;
    void SetItems(const QStringList &value);

    TQXGridInplaceList *GetListControl() const { return static_cast<TQXGridInplaceList *>(GetControl()); }

protected:
    TQXGridInplaceControl *CreateEdit() override;
    void DoButtonClicked(const TQXGridCellIndex &index) override;
    // The edit started by typing opens the list.
    void StartHandler() override;
    void KeyDownHandler(int &key, TShiftState shift) override;

private:
    int ButtonWidth() const;

    bool FUseColumnItems = true;
    int FDropDownCount = 8;
    QStringList FItems;
};

class TQXInternalListCellEditor : public TQXInternalCellEditor<TQXListCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

} // namespace QXGrids
