#pragma once

// The lookup cell editor ("lookup"): a line editor over a column whose stored values have
// labels (TQXGridDataColumn::LookupValues and LookupLabels). The cell shows the label of its
// value; what is typed or picked comes back as the value whose label (or which value itself)
// it is, matched ignoring letter case, and as an unassigned value when it is neither.
//
// The drop-down button opens a small read-only grid of two columns, "Name" (the label, or the
// value where labels run out) and "Value" (empty where values run out), one row per position;
// Enter or a click on a row writes that row's Name into the edit. Alt+Down and Alt+Up open and
// accept it, Escape closes it leaving the text, and typing that starts the edit opens it.

#include <qxgrids/controls/GridInList.h>
#include <qxgrids/editing/CellEditors.h>
#include <qxgrids/editing/InternalCellEditors.h>

#include <QPointer>

namespace QXGrids {

class TQXGridLookupList : public TQXGridInplaceEditor {
    Q_OBJECT
public:
    explicit TQXGridLookupList(QWidget *parent = nullptr);
    ~TQXGridLookupList() override;

    // The rows of the drop-down, filled from these each time it opens.
    void SetLookup(const QStringList &values, const QStringList &labels);
    const QStringList &GetValues() const { return FValues; }
    const QStringList &GetLabels() const { return FLabels; }
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = std::max(0, value); }
    bool GetHeaderVisible() const { return FHeaderVisible; }
    void SetHeaderVisible(bool value) { FHeaderVisible = value; }
    // The cell the control is centred in (parent coordinates): the table opens below it.
    void SetCellBounds(const QRect &value) { FCellBounds = value; }

    // The drop-down grid, made on first use.
    TQXGridInList *GetList();
    bool IsDroppedDown() const { return FList && FList->IsListing(); }
    // Opens on the row whose Name or Value is the text (the first row otherwise).
    void DropDown();
    // Accepting writes the focused row's Name (when the edit can be modified).
    void CloseUp(bool accept);
    QRect DropDownAnchor() const;

    std::function<void()> OnDropDown;
    std::function<void()> OnCloseUp;

    // The drop-down sits this far left of the edit.
    static constexpr int ListOffset = 4;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class TDropDown;
    bool ListKey(QKeyEvent *event);

    QStringList FValues;
    QStringList FLabels;
    int FDropDownCount = 8;
    bool FHeaderVisible = true;
    QRect FCellBounds;
    QPointer<TQXGridInList> FList;
};

class TQXLookupCellEditor : public TQXLineCellEditor {
    Q_OBJECT
    Q_PROPERTY(bool HeaderVisible READ GetHeaderVisible WRITE SetHeaderVisible)
    Q_PROPERTY(int DropDownCount READ GetDropDownCount WRITE SetDropDownCount)
public:
    explicit TQXLookupCellEditor(QObject *owner = nullptr) : TQXLineCellEditor(owner) {}
    ~TQXLookupCellEditor() override;

    QString GetDisplayName() const override;  // "lookup"
    bool HasButton() const override { return true; }
    void InitEditor() override;
    // The control takes the column's lookup values and labels.
    void SetEditIndex(const TQXGridCellIndex &index) override;
    void SetBounds(int left, int top, int width, int height) override;
    void EndEdit() override;
    // Shows the label of the value; gives back the value of the label or value typed.
    void SetEditValue(const TQXValue &value) override;
    TQXValue GetEditValue() const override;
    void Reset() override;

    bool GetHeaderVisible() const { return FHeaderVisible; }
    void SetHeaderVisible(bool value);
    // Rows of the open table (8; negative values become 0).
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);

    TQXGridLookupList *GetLookupControl() const { return static_cast<TQXGridLookupList *>(GetControl()); }

    // The label shown for a value, and the value of a typed text (unassigned when the text is
    // neither a label nor a value), ignoring letter case.
    static QString LabelOf(const TQXValue &value, const QStringList &values, const QStringList &labels);
    static TQXValue ValueOf(const QString &text, const QStringList &values, const QStringList &labels);

protected:
    TQXGridInplaceControl *CreateEdit() override;
    void DoButtonClicked(const TQXGridCellIndex &index) override;
    void StartHandler() override;
    // After the line editor's keys: a key that moved the grid's focus off the cell accepts the
    // open table's row.
    void KeyDownHandler(int &key, TShiftState shift) override;

private:
    const TQXGridDataColumn *Column() const { return FEditIndex.GetDataColumn(); }
    QString Shown(const TQXValue &value) const;

    bool FHeaderVisible = true;
    int FDropDownCount = 8;
};

class TQXInternalLookupCellEditor : public TQXInternalCellEditor<TQXLookupCellEditor> {
    Q_OBJECT
public:
    using TQXInternalCellEditor::TQXInternalCellEditor;
};

// Puts "lookup" into the grid's factory table; the controls' set-up calls it.
void RegisterLookupCellEditor();

} // namespace QXGrids
