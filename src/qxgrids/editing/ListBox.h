#pragma once

// A list of strings drawn by the library (TQXSimpleListBox) and the drop-down it opens in
// (TQXSimpleInList), the list of the list cell editor.
//
// The box shows ItemCount rows of ItemHeight pixels from TopRow, one pixel (PRows) below its
// top; a vertical scroll bar appears when there are more items than rows. One row may be
// selected (ItemIndex, -1 for none); CurIndex is the row the keys move from, framed while
// nothing is selected. The pointer selects the row it moves over, a button held or not.
//
//   geometry   ItemHeight = the font's text height + 2; with rows to show the box is that many
//              rows high, else 12 pixels; it is as wide as its longest item needs and at least
//              as wide as the control it drops down from together with that control's button
//   keys       Up/Down one row, Page Up/Page Down ItemCount rows, Home/End the first and last
//   wheel      one row per notch

#include <qxgrids/host/DropDownWindow.h>
#include <qxgrids/host/HostWindow.h>

#include <QStringList>

#include <algorithm>
#include <functional>

namespace QXGrids {

class TQXSimpleListBox : public TQXCustomControl {
    Q_OBJECT
public:
    explicit TQXSimpleListBox(QWidget *parent = nullptr);

    // Setting the items drops the selection and scrolls to the top.
    const QStringList &GetItems() const { return FItems; }
    void SetItems(const QStringList &value);
    int GetCount() const { return int(FItems.size()); }

    // Clamped to -1 .. count - 1; a row becomes CurIndex too and is scrolled into view.
    int GetItemIndex() const { return FSelIndex; }
    void SetItemIndex(int value);
    int GetCurIndex() const { return FCurIndex; }
    // Rows shown (8 at first; never below 0).
    int GetItemCount() const { return FItemCount; }
    void SetItemCount(int value);
    int GetItemHeight() const { return FItemHeight; }
    // The first row shown: 0 .. count - ItemCount.
    int GetTopRow() const { return FTopRow; }
    void SetTopRow(int value);
    // The width of the edit button beside the control the list drops down from.
    int GetButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value) { FButtonWidth = std::max(0, value); }
    bool GetCaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }

    // Selects the first item starting with text (ignoring case unless CaseSensitive); when
    // none does, selects nothing if failToNone, else keeps the selection.
    void Locate(const QString &text, bool failToNone);

    // The box's size for the rows and items it has, dropping down from a control parentWidth
    // wide.
    QSize CalcSize(int parentWidth) const;
    // The row at client y (-1: none), and a row's rectangle in client coordinates.
    int RowAt(int y) const;
    QRect RowRect(int row) const;

    static constexpr int PRows = 1;  // pixels above the first row

    // The selection moved.
    std::function<void()> OnChange;

protected:
    void KeyDown(int &key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, QPoint angleDelta, QPoint pixelDelta, QPoint pos) override;
    void Scrolled(Qt::Orientation bar, TQXScrollCode code, int trackPos) override;
    void Paint(QPainter &painter, const QRect &clip) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Select(int row);
    void MakeVisible(int row);
    void UpdateScrollBar();
    void MeasureRows();
    int MaxTopRow() const { return std::max(0, GetCount() - FItemCount); }

    QStringList FItems;
    int FCurIndex = -1;
    int FSelIndex = -1;
    int FItemCount = 8;
    int FItemHeight = 0;
    int FTopRow = 0;
    int FButtonWidth = 0;
    bool FCaseSensitive = false;
    int FWheelRest = 0;  // eighths of a degree turned short of a notch
};

// The list box in its drop-down window. A release inside the list asks to close accepting;
// a press outside closes without accepting (the window replays it where it went). The wheel
// scrolls the list wherever the pointer is.
class TQXSimpleInList : public TQXDropDownWindow {
    Q_OBJECT
public:
    // owner: the control the list drops down from.
    explicit TQXSimpleInList(QWidget *owner);

    TQXSimpleListBox *GetListBox() const { return FListBox; }
    // The window's size: the list box's for its owner's width, and the frame.
    QSize CalcSize() const;
    using TQXDropDownWindow::DropDown;
    // Opens at CalcSize below the anchor (above when there is no room below).
    void DropDown(const QRect &anchor);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    TQXSimpleListBox *FListBox;
};

} // namespace QXGrids
