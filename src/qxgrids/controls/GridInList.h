#pragma once

// TQXGridInList: a small read-only grid that drops down from a control (the lookup editor's
// table, the filter chooser). It lives in a drop-down window the control owns; the grid is
// that window's content.
//
//   DropDown(activator, rows) -> CreateDataSource (first time) -> ResetData -> attached
//       -> placed at GetLocation, sized by CalcBounds -> shown -> OnDropDown
//   Enter, a release on the grid        -> OnRequestCloseUp(true)
//   Escape, a press or release outside  -> OnRequestCloseUp(false)
//   the activator answers with CloseUp() (without OnRequestCloseUp the list closes itself)
//   CloseUp -> hidden -> OnCloseUp
//
// Keys typed while open go on to the control that opened the list, except the navigation
// keys, which move the grid's focused row. Each wheel notch scrolls one row.
//
// A subclass that overrides the factories (CreateColumns, CreateDataSource, ResetData,
// GetLocation, CalcBounds) constructs this class with DeferSetUp and calls SetUp() at the end
// of its own constructor.

#include "GridViewImpl.h"

#include <QPointer>

#include <functional>

namespace QXGrids {

class TQXDropDownWindow;

class TQXGridInList : public TQXGridViewImpl {
    Q_OBJECT
public:
    // owner: the control the list drops down from; it owns the window the list lives in.
    explicit TQXGridInList(QWidget *owner);
    ~TQXGridInList() override;

    TQXDropDownWindow *GetWindow() const { return FWindow; }
    // The data shown, owned; nil before the first DropDown.
    TQXGridDataProvider *GetProvider() const { return FProvider.data(); }
    QObject *GetActivator() const { return FActivator.data(); }
    bool IsListing() const { return FListing; }
    // A list-only drop-down closes itself on Escape and keeps open on a release outside.
    bool GetListOnly() const { return FListOnly; }
    void SetListOnly(bool value) { FListOnly = value; }

    // Opens for the activator showing rowCount rows; nothing when open. Qt's popup takes the
    // mouse while open, so capture is always on.
    void DropDown(QObject *activator, int rowCount, bool capture = true);
    void CloseUp();

    std::function<void(bool accept)> OnRequestCloseUp;
    std::function<void()> OnDropDown;
    std::function<void()> OnCloseUp;

    // The width a drop-down grid has.
    static constexpr int ListWidth = 250;

protected:
    TQXGridInList(QWidget *owner, DeferSetUp);
    void CreateElements() override;
    // An in-list never edits: no editor is prepared on its cells, none takes the focus.
    std::unique_ptr<TQXGridEditController> CreateEditController() override;

    virtual void CreateColumns() {}
    // A plain in-memory table without fields, owned by the list.
    virtual TQXGridDataProvider *CreateDataSource();
    // Fills the provider for the next opening (detached meanwhile).
    virtual void ResetData(TQXGridDataProvider *) {}
    // The rectangle the list drops down from, in screen coordinates: the activator's when it
    // is a widget, else the owner's.
    virtual QRect GetLocation() const;
    // The window's size: ListWidth wide, as high as rowCount rows (and the header) need, at
    // least 10, plus the frame.
    virtual QSize CalcBounds(int rowCount, bool headerVisible);

    void RequestCloseUp(bool accept);
    void KeyDown(int &key, TShiftState shift) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, QPoint angleDelta, QPoint pixelDelta, QPoint pos) override;

private:
    class TWindow;
    void ClosedUp();

    TQXDropDownWindow *FWindow = nullptr;  // owns this grid; nil once it is gone
    QPointer<TQXGridDataProvider> FProvider;
    QPointer<QObject> FActivator;
    bool FListing = false;
    bool FListOnly = false;
    int FWheelRest = 0;
};

} // namespace QXGrids
