/*
 * Declares the settings groups a grid view holds for display, selection, editing, sorting,
 * filtering, grouping, focus, hovering and fixed columns and rows. Most derive from
 * TQXGridViewOptions, which keeps a non-owning pointer to the grid and gives subclasses Refresh,
 * Invalidate and a Store helper that reports whether a value changed. The two fixed-area classes
 * derive from TQXPersistent directly and carry their own grid pointer instead. Every class
 * publishes its values through Q_PROPERTY so the meta-object system can read and write them by
 * name. Copying is deleted throughout, so values move between instances only through Assign.
 */
#pragma once

// The option groups of a grid view, each owned by the grid. What a change does is said per
// property: refresh (the layout runs again), repaint (drawn again), or nothing (stored only).
// Colours are published as QColor and held as TQXColor.

#include "GridEnums.h"

#include <qxgrids/common/Persistent.h>
#include <qxgrids/drawing/Fill.h>
#include <qxgrids/drawing/Stroke.h>
#include <qxgrids/model/ItemModel.h>
#include <qxgrids/styles/ViewStyles.h>

#include <QColor>
#include <QObject>

#include <memory>

namespace QXGrids {

// Only pointers to the grid are held in this header, so a forward declaration is enough.
class TQXGridView;

// The base of the option groups: the grid they belong to, and the two ways a change reaches it.
class TQXGridViewOptions : public TQXPersistent {
    // Q_GADGET gives the class a static meta-object for its properties without making it a
    // QObject, so it has no signals and no parent-child ownership.
    Q_GADGET
public:
    // The owner is stored as given; nothing here checks it for null, and the options never delete
    // it.
    explicit TQXGridViewOptions(TQXGridView *owner) : FOwner(owner) {}
    // Copying is deleted so an options object is never duplicated with the same owner pointer;
    // subclasses holding unique_ptr members could not be copied anyway, and values are transferred
    // with Assign instead.
    TQXGridViewOptions(const TQXGridViewOptions &) = delete;
    TQXGridViewOptions &operator=(const TQXGridViewOptions &) = delete;
    TQXGridView *GetOwner() const { return FOwner; }

protected:
    void Refresh();     // the grid lays out again
    void Invalidate();  // the grid repaints

    // Stores the value; true when it changed.
    template <class T>
    static bool Store(T &field, const T &value)
    {
        // Comparison uses T's operator==, so T must provide one; returning early leaves the field
        // untouched, which lets a caller skip notifying the grid when a value is set to what it
        // already holds.
        if (field == value)
            return false;
        field = value;
        return true;
    }

    // Non-owning back pointer through which Refresh and Invalidate reach the grid; GetOwner
    // exposes it as is.
    TQXGridView *FOwner;
};

// Layout settings for columns, rows, header, footer and scroll bars. The movable and resizable
// flags are plain stores both through their inline setters and through their MEMBER properties,
// which write the field directly; the width, fit style, row height and scroll bar values go
// through out-of-line setters instead.
class TQXGridDisplayOptions : public TQXGridViewOptions {
    Q_GADGET
    Q_PROPERTY(bool ColumnMovable MEMBER FColumnMovable)
    Q_PROPERTY(bool ColumnResizable MEMBER FColumnResizable)
    Q_PROPERTY(int DefaultColumnWidth READ GetDefaultColumnWidth WRITE SetDefaultColumnWidth)
    Q_PROPERTY(QXGrids::TQXGridFitStyle FitStyle READ GetFitStyle WRITE SetFitStyle)
    Q_PROPERTY(bool RowResizable MEMBER FRowResizable)
    Q_PROPERTY(int DefaultRowHeight READ GetDefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(bool HeaderResizable MEMBER FHeaderResizable)
    Q_PROPERTY(bool FooterResizable MEMBER FFooterResizable)
    Q_PROPERTY(bool HScrollBar READ GetHScrollBar WRITE SetHScrollBar)
    Q_PROPERTY(bool VScrollBar READ GetVScrollBar WRITE SetVScrollBar)

public:
    using TQXGridViewOptions::TQXGridViewOptions;
    QString ClassName() const override { return QStringLiteral("TQXGridDisplayOptions"); }
    void Assign(const TQXPersistent &source) override;

    bool GetColumnMovable() const { return FColumnMovable; }
    void SetColumnMovable(bool value) { FColumnMovable = value; }
    bool GetColumnResizable() const { return FColumnResizable; }
    void SetColumnResizable(bool value) { FColumnResizable = value; }
    // The grid's default width of new columns; stored only.
    int GetDefaultColumnWidth() const;
    void SetDefaultColumnWidth(int value);
    TQXGridFitStyle GetFitStyle() const { return FFitStyle; }
    void SetFitStyle(TQXGridFitStyle value);
    bool GetRowResizable() const { return FRowResizable; }
    void SetRowResizable(bool value) { FRowResizable = value; }
    // 0 means measured; negative values count as 0.
    int GetDefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int value);
    bool GetHeaderResizable() const { return FHeaderResizable; }
    void SetHeaderResizable(bool value) { FHeaderResizable = value; }
    bool GetFooterResizable() const { return FFooterResizable; }
    void SetFooterResizable(bool value) { FFooterResizable = value; }
    bool GetHScrollBar() const { return FHScrollBar; }
    void SetHScrollBar(bool value);
    bool GetVScrollBar() const { return FVScrollBar; }
    void SetVScrollBar(bool value);

private:
    // Defaults: columns can be moved and resized, rows, header and footer cannot be resized, no
    // fit style is applied, and both scroll bars are on.
    bool FColumnMovable = true;
    bool FColumnResizable = true;
    TQXGridFitStyle FFitStyle = TQXGridFitStyle::FitNone;
    bool FRowResizable = false;
    int FDefaultRowHeight = 0;
    bool FHeaderResizable = false;
    bool FFooterResizable = false;
    bool FHScrollBar = true;
    bool FVScrollBar = true;
};

// How the user selects and how selections are drawn: a fill of MaskColor at MaskAlpha over the
// selected cells, and a one-pixel border at MaskBorderAlpha. Alphas are clamped to 0..255.
class TQXGridSelectOptions : public TQXGridViewOptions {
    Q_GADGET
    Q_PROPERTY(QXGrids::TQXGridSelectionMode Mode READ GetMode WRITE SetMode)
    Q_PROPERTY(QXGrids::TQXGridSelectionStyle Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(QColor MaskColor READ GetMaskQColor WRITE SetMaskQColor)
    Q_PROPERTY(int MaskAlpha READ GetMaskAlpha WRITE SetMaskAlpha)
    Q_PROPERTY(int MaskBorderAlpha READ GetMaskBorderAlpha WRITE SetMaskBorderAlpha)

public:
    explicit TQXGridSelectOptions(TQXGridView *owner);
    QString ClassName() const override { return QStringLiteral("TQXGridSelectOptions"); }
    void Assign(const TQXPersistent &source) override;

    // Changing either clears the grid's selections.
    TQXGridSelectionMode GetMode() const { return FMode; }
    void SetMode(TQXGridSelectionMode value);
    TQXGridSelectionStyle GetStyle() const { return FStyle; }
    void SetStyle(TQXGridSelectionStyle value);
    TQXColor GetMaskColor() const { return FMaskColor; }
    void SetMaskColor(TQXColor value);
    int GetMaskAlpha() const { return FMaskAlpha; }
    void SetMaskAlpha(int value);
    int GetMaskBorderAlpha() const { return FMaskBorderAlpha; }
    void SetMaskBorderAlpha(int value);

    // Returns a borrowed pointer into a unique_ptr owned here; callers must not delete it, and it
    // dangles once this options object is destroyed.
    TQXFill *GetMaskFill() const { return FMaskFill.get(); }
    TQXStroke *GetMaskStroke() const { return FMaskStroke.get(); }

private:
    // The QColor converters are private because only the property system uses them; SetMaskQColor
    // forwards to SetMaskColor, so a write by property name has exactly the effect of a direct
    // call.
    QColor GetMaskQColor() const { return FMaskColor.ToQColor(); }
    void SetMaskQColor(const QColor &value) { SetMaskColor(TQXColor::FromQColor(value)); }
    void MaskChanged();

    // Selection starts as SelectExtended in SelectBlock style; MaskAlpha starts at 47 and
    // MaskBorderAlpha at 95, both inside 0..255.
    TQXGridSelectionMode FMode = SelectExtended;
    TQXGridSelectionStyle FStyle = SelectBlock;
    TQXColor FMaskColor{30, 144, 255};
    int FMaskAlpha = 47;
    int FMaskBorderAlpha = 95;
    // Held through unique_ptr, so each options object has its own fill and stroke, and they are
    // destroyed with it.
    std::unique_ptr<TQXFill> FMaskFill;
    std::unique_ptr<TQXStroke> FMaskStroke;
};

// What users may change: rows updated, appended, inserted or deleted, and how editors start
// and rows commit. Every setter only stores its value.
class TQXGridEditOptions : public TQXGridViewOptions {
    Q_GADGET
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Editable READ GetEditable WRITE SetEditable)
    Q_PROPERTY(bool Appendable READ GetAppendable WRITE SetAppendable)
    Q_PROPERTY(bool Insertable READ GetInsertable WRITE SetInsertable)
    Q_PROPERTY(bool Deletable READ GetDeletable WRITE SetDeletable)
    Q_PROPERTY(bool EditWhenFocused READ GetEditWhenFocused WRITE SetEditWhenFocused)
    Q_PROPERTY(bool CommitWhenNoEdit READ GetCommitWhenNoEdit WRITE SetCommitWhenNoEdit)
    Q_PROPERTY(bool CommitWhenExitLastCell READ GetCommitWhenExitLastCell WRITE SetCommitWhenExitLastCell)
    Q_PROPERTY(bool CrossWhenExitLastCell READ GetCrossWhenExitLastCell WRITE SetCrossWhenExitLastCell)
    Q_PROPERTY(bool ValidateOnEdited READ GetValidateOnEdited WRITE SetValidateOnEdited)
    Q_PROPERTY(bool HintOnError READ GetHintOnError WRITE SetHintOnError)
    Q_PROPERTY(QString DeleteRowsMessage READ GetDeleteRowsMessage WRITE SetDeleteRowsMessage)
    Q_PROPERTY(bool DeleteRowsConfirm READ GetDeleteRowsConfirm WRITE SetDeleteRowsConfirm)
    Q_PROPERTY(bool EditWhenClickFocused READ GetEditWhenClickFocused WRITE SetEditWhenClickFocused)

public:
    explicit TQXGridEditOptions(TQXGridView *owner);
    QString ClassName() const override { return QStringLiteral("TQXGridEditOptions"); }
    void Assign(const TQXPersistent &source) override;

    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool GetEditable() const { return FEditable; }
    void SetEditable(bool value) { FEditable = value; }
    bool GetAppendable() const { return FAppendable; }
    void SetAppendable(bool value) { FAppendable = value; }
    bool GetInsertable() const { return FInsertable; }
    void SetInsertable(bool value) { FInsertable = value; }
    bool GetDeletable() const { return FDeletable; }
    void SetDeletable(bool value) { FDeletable = value; }
    bool GetEditWhenFocused() const { return FEditWhenFocused; }
    void SetEditWhenFocused(bool value) { FEditWhenFocused = value; }
    bool GetCommitWhenNoEdit() const { return FCommitWhenNoEdit; }
    void SetCommitWhenNoEdit(bool value) { FCommitWhenNoEdit = value; }
    bool GetCommitWhenExitLastCell() const { return FCommitWhenExitLastCell; }
    void SetCommitWhenExitLastCell(bool value) { FCommitWhenExitLastCell = value; }
    bool GetCrossWhenExitLastCell() const { return FCrossWhenExitLastCell; }
    void SetCrossWhenExitLastCell(bool value) { FCrossWhenExitLastCell = value; }
    bool GetValidateOnEdited() const { return FValidateOnEdited; }
    void SetValidateOnEdited(bool value) { FValidateOnEdited = value; }
    bool GetHintOnError() const { return FHintOnError; }
    void SetHintOnError(bool value) { FHintOnError = value; }
    // Returns by value; QString is implicitly shared, so the copy is cheap until one side changes
    // it.
    QString GetDeleteRowsMessage() const { return FDeleteRowsMessage; }
    void SetDeleteRowsMessage(const QString &value) { FDeleteRowsMessage = value; }
    bool GetDeleteRowsConfirm() const { return FDeleteRowsConfirm; }
    void SetDeleteRowsConfirm(bool value) { FDeleteRowsConfirm = value; }
    bool GetEditWhenClickFocused() const { return FEditWhenClickFocused; }
    void SetEditWhenClickFocused(bool value) { FEditWhenClickFocused = value; }

private:
    // By default rows can be edited and appended but not inserted or deleted, validation runs on
    // edit, errors show a hint, and deletions ask for confirmation.
    bool FReadOnly = false;
    bool FEditable = true;
    bool FAppendable = true;
    bool FInsertable = false;
    bool FDeletable = false;
    bool FEditWhenFocused = false;
    bool FCommitWhenNoEdit = false;
    bool FCommitWhenExitLastCell = false;
    bool FCrossWhenExitLastCell = false;
    bool FValidateOnEdited = true;
    bool FHintOnError = true;
    QString FDeleteRowsMessage;
    bool FDeleteRowsConfirm = true;
    bool FEditWhenClickFocused = false;
};

class TQXGridSortingOptions : public TQXGridViewOptions {
    Q_GADGET
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(QXGrids::TQXGridSortStyle Style READ GetStyle WRITE SetStyle)
    Q_PROPERTY(bool HandleVisible READ GetHandleVisible WRITE SetHandleVisible)
    Q_PROPERTY(QColor HandleColor READ GetHandleQColor WRITE SetHandleQColor)
    Q_PROPERTY(QColor HandleNoneColor READ GetHandleNoneQColor WRITE SetHandleNoneQColor)

public:
    using TQXGridViewOptions::TQXGridViewOptions;
    QString ClassName() const override { return QStringLiteral("TQXGridSortingOptions"); }
    void Assign(const TQXPersistent &source) override;

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value);                 // refresh
    TQXGridSortStyle GetStyle() const { return FStyle; }
    void SetStyle(TQXGridSortStyle value);       // refresh
    bool GetHandleVisible() const { return FHandleVisible; }
    void SetHandleVisible(bool value);           // repaint
    TQXColor GetHandleColor() const { return FHandleColor; }
    void SetHandleColor(TQXColor value);         // repaint
    TQXColor GetHandleNoneColor() const { return FHandleNoneColor; }
    void SetHandleNoneColor(TQXColor value);     // repaint

private:
    // Same pattern as the selection options: the property writes route through SetHandleColor and
    // SetHandleNoneColor, so a write by name behaves exactly like a call to the TQXColor setter.
    QColor GetHandleQColor() const { return FHandleColor.ToQColor(); }
    void SetHandleQColor(const QColor &value) { SetHandleColor(TQXColor::FromQColor(value)); }
    QColor GetHandleNoneQColor() const { return FHandleNoneColor.ToQColor(); }
    void SetHandleNoneQColor(const QColor &value) { SetHandleNoneColor(TQXColor::FromQColor(value)); }

    // Sorting starts enabled in SortExclusive style with the handle shown.
    bool FEnabled = true;
    TQXGridSortStyle FStyle = SortExclusive;
    bool FHandleVisible = true;
    TQXColor FHandleColor{0, 0, 0};
    TQXColor FHandleNoneColor{128, 128, 128};
};

class TQXGridFilteringOptions : public TQXGridViewOptions {
    Q_GADGET
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(bool AlwaysHandleVisible READ GetAlwaysHandleVisible WRITE SetAlwaysHandleVisible)
    Q_PROPERTY(QColor HandleColor READ GetHandleQColor WRITE SetHandleQColor)
    Q_PROPERTY(QColor HandleBorderColor READ GetHandleBorderQColor WRITE SetHandleBorderQColor)
    Q_PROPERTY(int DropDownCount MEMBER FDropDownCount)

public:
    using TQXGridViewOptions::TQXGridViewOptions;
    QString ClassName() const override { return QStringLiteral("TQXGridFilteringOptions"); }
    void Assign(const TQXPersistent &source) override;

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value);                   // refresh
    bool GetAlwaysHandleVisible() const { return FAlwaysHandleVisible; }
    void SetAlwaysHandleVisible(bool value);       // repaint
    TQXColor GetHandleColor() const { return FHandleColor; }
    void SetHandleColor(TQXColor value);           // repaint
    TQXColor GetHandleBorderColor() const { return FHandleBorderColor; }
    void SetHandleBorderColor(TQXColor value);     // repaint
    // Rows a filter drop-down shows at once; stored only.
    int GetDropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }

private:
    QColor GetHandleQColor() const { return FHandleColor.ToQColor(); }
    void SetHandleQColor(const QColor &value) { SetHandleColor(TQXColor::FromQColor(value)); }
    QColor GetHandleBorderQColor() const { return FHandleBorderColor.ToQColor(); }
    void SetHandleBorderQColor(const QColor &value) { SetHandleBorderColor(TQXColor::FromQColor(value)); }

    // Filtering starts enabled with AlwaysHandleVisible off; the drop-down count starts at 8.
    bool FEnabled = true;
    bool FAlwaysHandleVisible = false;
    TQXColor FHandleColor{255, 165, 0};
    TQXColor FHandleBorderColor{139, 69, 19};
    int FDropDownCount = 8;
};

// Every change tells the grid (GroupingOptionsChanged); Enabled and Prompt also refresh it.
class TQXGridGroupingOptions : public TQXGridViewOptions {
    Q_GADGET
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(QString Prompt READ GetPrompt WRITE SetPrompt)
    Q_PROPERTY(bool Expaneded READ GetExpaneded WRITE SetExpaneded)

public:
    using TQXGridViewOptions::TQXGridViewOptions;
    QString ClassName() const override { return QStringLiteral("TQXGridGroupingOptions"); }
    void Assign(const TQXPersistent &source) override;

    // Used by FPrompt's member initializer, so every instance starts with this text and setting it
    // again restores the default.
    static QString DefaultPrompt();

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // The hint the group-by panel shows while nothing is grouped.
    const QString &GetPrompt() const { return FPrompt; }
    // GetPrompt hands back a reference to FPrompt, so what it refers to changes when SetPrompt
    // runs and dangles once the object is destroyed; copy it to keep it.
    void SetPrompt(const QString &value);
    // Whether new groups start expanded.
    bool GetExpaneded() const { return FExpaneded; }
    void SetExpaneded(bool value);
    // Summarizing has a getter and setter but no Q_PROPERTY, so it cannot be read or written by
    // property name.
    bool GetSummarizing() const { return FSummarizing; }
    void SetSummarizing(bool value);

private:
    void Changed(bool refresh);

    // Grouping starts enabled with new groups expanded and summarizing on.
    bool FEnabled = true;
    QString FPrompt = DefaultPrompt();
    bool FExpaneded = true;
    bool FSummarizing = true;
};

// The focused cell's frame: a two-pixel stroke of MaskColor at MaskAlpha. MaskAlpha is kept as
// given (values beyond 255 included) and clamped only when the stroke is made.
class TQXGridFocusOptions : public TQXGridViewOptions {
    Q_GADGET
    Q_PROPERTY(bool MaskVisible READ GetMaskVisible WRITE SetMaskVisible)
    Q_PROPERTY(QColor MaskColor READ GetMaskQColor WRITE SetMaskQColor)
    Q_PROPERTY(int MaskAlpha READ GetMaskAlpha WRITE SetMaskAlpha)

public:
    explicit TQXGridFocusOptions(TQXGridView *owner);
    QString ClassName() const override { return QStringLiteral("TQXGridFocusOptions"); }
    void Assign(const TQXPersistent &source) override;

    bool GetMaskVisible() const { return FMaskVisible; }
    void SetMaskVisible(bool value);  // repaint
    TQXColor GetMaskColor() const { return FMaskColor; }
    void SetMaskColor(TQXColor value);
    int GetMaskAlpha() const { return FMaskAlpha; }
    void SetMaskAlpha(int value);
    // Borrowed pointer to the stroke owned by FMaskStroke; there is no fill in this group, only
    // the stroke.
    TQXStroke *GetMaskStroke() const { return FMaskStroke.get(); }

private:
    QColor GetMaskQColor() const { return FMaskColor.ToQColor(); }
    void SetMaskQColor(const QColor &value) { SetMaskColor(TQXColor::FromQColor(value)); }
    void MaskChanged();

    bool FMaskVisible = true;
    TQXColor FMaskColor{51, 51, 51};
    // Starts fully opaque at 255, whereas the hovering mask starts at 31 and the selection mask at
    // 47.
    int FMaskAlpha = 255;
    std::unique_ptr<TQXStroke> FMaskStroke;
};

// The hovered cell's look: a fill and a one-pixel stroke of MaskColor at MaskAlpha, which is
// kept as given and clamped only when they are made.
class TQXGridHoveringOptions : public TQXGridViewOptions {
    Q_GADGET
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(bool MaskVisible READ GetMaskVisible WRITE SetMaskVisible)
    Q_PROPERTY(QColor MaskColor READ GetMaskQColor WRITE SetMaskQColor)
    Q_PROPERTY(int MaskAlpha READ GetMaskAlpha WRITE SetMaskAlpha)

public:
    explicit TQXGridHoveringOptions(TQXGridView *owner);
    QString ClassName() const override { return QStringLiteral("TQXGridHoveringOptions"); }
    void Assign(const TQXPersistent &source) override;

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value);      // refresh
    bool GetMaskVisible() const { return FMaskVisible; }
    void SetMaskVisible(bool value);  // repaint
    TQXColor GetMaskColor() const { return FMaskColor; }
    void SetMaskColor(TQXColor value);
    int GetMaskAlpha() const { return FMaskAlpha; }
    void SetMaskAlpha(int value);
    TQXFill *GetMaskFill() const { return FMaskFill.get(); }
    TQXStroke *GetMaskStroke() const { return FMaskStroke.get(); }

private:
    QColor GetMaskQColor() const { return FMaskColor.ToQColor(); }
    void SetMaskQColor(const QColor &value) { SetMaskColor(TQXColor::FromQColor(value)); }
    void MaskChanged();

    bool FEnabled = true;
    bool FMaskVisible = true;
    TQXColor FMaskColor{82, 146, 247};
    // Starts at 31, lighter than the selection mask's 47 and far below the focus mask's 255.
    int FMaskAlpha = 31;
    std::unique_ptr<TQXFill> FMaskFill;
    std::unique_ptr<TQXStroke> FMaskStroke;
};

// Columns kept at the left while the others scroll, with a bar after them.
class TQXGridFixedCols : public TQXPersistent {
    Q_GADGET
    Q_PROPERTY(int Count READ GetCount WRITE SetCount)
    Q_PROPERTY(bool Focusable READ GetFocusable WRITE SetFocusable)
    Q_PROPERTY(bool Editable MEMBER FEditable)
    Q_PROPERTY(int BarWidth READ GetBarWidth WRITE SetBarWidth)

public:
    // Derives from TQXPersistent rather than TQXGridViewOptions, so it has no Refresh or
    // Invalidate helpers and reaches the grid only through FGrid.
    explicit TQXGridFixedCols(TQXGridView *grid);
    ~TQXGridFixedCols() override;
    TQXGridFixedCols(const TQXGridFixedCols &) = delete;
    TQXGridFixedCols &operator=(const TQXGridFixedCols &) = delete;
    QString ClassName() const override { return QStringLiteral("TQXGridFixedCols"); }
    void Assign(const TQXPersistent &source) override;

    TQXGridView *GetGrid() const { return FGrid; }
    int GetCount() const { return FCount; }
    void SetCount(int value);  // >= 0; refresh
    bool GetFocusable() const { return FFocusable; }
    void SetFocusable(bool value);  // refresh
    bool GetEditable() const { return FEditable; }
    void SetEditable(bool value) { FEditable = value; }
    int GetBarWidth() const { return FBarWidth; }
    void SetBarWidth(int value);  // >= 0; refresh
    // A const getter that returns a mutable pointer: edits through it go straight to the owned
    // styles, while SetStyles copies a value in.
    TQXGridViewStyles *GetStyles() const { return FStyles.get(); }
    void SetStyles(const TQXGridViewStyles &value);  // copies; refresh when columns are fixed
    TQXGridViewStyles *GetBarStyles() const { return FBarStyles.get(); }
    void SetBarStyles(const TQXGridViewStyles &value);

private:
    void StylesAssigned();

    // Non-owning pointer to the grid, stored from the constructor argument.
    TQXGridView *FGrid;
    int FCount = 0;
    bool FFocusable = false;
    bool FEditable = false;
    // No columns are fixed at first, and the bar after them starts 3 wide.
    int FBarWidth = 3;
    std::unique_ptr<TQXGridViewStyles> FStyles;     // "fixedColStyles"
    std::unique_ptr<TQXGridViewStyles> FBarStyles;  // "fixedColBarStyles"
};

// Rows kept at the top while the others scroll. Count and Focusable pass the fixed-row settings
// to the item source; the exceptions also ask the grid to rebuild its items.
class TQXGridFixedRows : public TQXPersistent {
    Q_GADGET
    Q_PROPERTY(int Count READ GetCount WRITE SetCount)
    Q_PROPERTY(bool ExceptFromFiltering READ GetExceptFromFiltering WRITE SetExceptFromFiltering)
    Q_PROPERTY(bool ExceptFromSorting READ GetExceptFromSorting WRITE SetExceptFromSorting)
    Q_PROPERTY(bool Focusable READ GetFocusable WRITE SetFocusable)
    Q_PROPERTY(bool Editable MEMBER FEditable)
    Q_PROPERTY(int BarHeight READ GetBarHeight WRITE SetBarHeight)

public:
    // Like the fixed columns, this derives from TQXPersistent and keeps its own grid pointer in
    // FGrid.
    explicit TQXGridFixedRows(TQXGridView *grid);
    ~TQXGridFixedRows() override;
    TQXGridFixedRows(const TQXGridFixedRows &) = delete;
    TQXGridFixedRows &operator=(const TQXGridFixedRows &) = delete;
    QString ClassName() const override { return QStringLiteral("TQXGridFixedRows"); }
    void Assign(const TQXPersistent &source) override;

    TQXGridView *GetGrid() const { return FGrid; }
    int GetCount() const { return FCount; }
    void SetCount(int value);  // >= 0
    bool GetExceptFromFiltering() const { return FExceptFromFiltering; }
    void SetExceptFromFiltering(bool value);
    bool GetExceptFromSorting() const { return FExceptFromSorting; }
    void SetExceptFromSorting(bool value);
    bool GetFocusable() const { return FFocusable; }
    void SetFocusable(bool value);
    bool GetEditable() const { return FEditable; }
    void SetEditable(bool value) { FEditable = value; }
    int GetBarHeight() const { return FBarHeight; }
    void SetBarHeight(int value);  // >= 0; refresh when rows are fixed
    TQXGridViewStyles *GetStyles() const { return FStyles.get(); }
    void SetStyles(const TQXGridViewStyles &value);
    TQXGridViewStyles *GetBarStyles() const { return FBarStyles.get(); }
    void SetBarStyles(const TQXGridViewStyles &value);

    // Passes Count and the exceptions to the grid's item source.
    void ApplyToItemSource() const;

private:
    void RefreshWhenShown();

    TQXGridView *FGrid;
    int FCount = 0;
    // Both exceptions start true, and no rows are fixed at first; the bar starts 3 high.
    bool FExceptFromFiltering = true;
    bool FExceptFromSorting = true;
    bool FFocusable = false;
    bool FEditable = false;
    int FBarHeight = 3;
    std::unique_ptr<TQXGridViewStyles> FStyles;     // "fixedRowStyles"
    std::unique_ptr<TQXGridViewStyles> FBarStyles;  // "fixedRowBarStyles"
};

} // namespace QXGrids
