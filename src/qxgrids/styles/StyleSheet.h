#pragma once

#include "StyleContainer.h"

#include <array>

namespace QXGrids {

// ============================================================================================
// TQXGridStyleSheet: the look of a whole grid, one bag per region beside the grid-wide bag
// (the inherited Styles). Grids link their parts' bags to the sheet's before painting; a grid
// without a sheet of its own uses Default().
//
// Region bags are owned and named: Panel "panel", Indicator "indicator", CheckBar "checkBar",
// StatesBar "statesBar", Body "body", BodyEmpty "bodyEmpty", FixedCols "fixedCols",
// FixedColsBar "fixedColsBar", FixedRows "fixedRows", FixedRowsBar "fixedRowsBar", Header
// "header", Footer "footer", HeaderGroup "headerGroup", the footer-group bag "footerGroup"
// (read-only access, never linked into a grid), RowGroupHeader "rowGroupHeader",
// RowGroupFooter "rowGroupFooter". A region setter copies the given bag's own values (graphic
// objects shared, not copied); null clears the region; the region's own bag does nothing.
//
// Listeners and update brackets cover the grid-wide bag and all 16 region bags: a listener
// hears each bag's changes with that bag as sender.
//
// A sheet created while the default sheet exists starts as a copy of it: each bag is assigned
// from the default's bag of the same role, sharing the default's graphic objects (which live
// as long as the process).
// ============================================================================================
class TQXGridStyleSheet : public TQXGridStyleContainer {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ GetFileName WRITE SetFileName)
    Q_PROPERTY(bool AutoLoad READ GetAutoLoad WRITE SetAutoLoad)

public:
    explicit TQXGridStyleSheet(QObject *owner = nullptr);
    ~TQXGridStyleSheet() override;

    // The library's default sheet: created on first use with the built-in look, and kept for
    // the life of the process. Never call it before a QGuiApplication exists.
    static TQXGridStyleSheet *Default();

    const QString &GetFileName() const { return FFileName; }
    // Stores the name; when it changes to a non-empty name while AutoLoad is on, loads it, and
    // a load error propagates and keeps the previous name.
    void SetFileName(const QString &value);
    bool GetAutoLoad() const { return FAutoLoad; }
    void SetAutoLoad(bool value) { FAutoLoad = value; }
    // Loading a sheet from a file is not available: raises EInvalidOperation
    // "Loading a style sheet from a file is not supported: <fileName>", changing nothing.
    void Load(const QString &fileName);

    TQXGridStyleBag &GetPanel() { return FPanel; }
    void SetPanel(const TQXGridStyleBag *value) { AssignBag(FPanel, value); }
    TQXGridStyleBag &GetIndicator() { return FIndicator; }
    void SetIndicator(const TQXGridStyleBag *value) { AssignBag(FIndicator, value); }
    TQXGridStyleBag &GetCheckBar() { return FCheckBar; }
    void SetCheckBar(const TQXGridStyleBag *value) { AssignBag(FCheckBar, value); }
    TQXGridStyleBag &GetStatesBar() { return FStatesBar; }
    void SetStatesBar(const TQXGridStyleBag *value) { AssignBag(FStatesBar, value); }
    TQXGridStyleBag &GetBody() { return FBody; }
    void SetBody(const TQXGridStyleBag *value) { AssignBag(FBody, value); }
    TQXGridStyleBag &GetBodyEmpty() { return FBodyEmpty; }
    void SetBodyEmpty(const TQXGridStyleBag *value) { AssignBag(FBodyEmpty, value); }
    TQXGridStyleBag &GetFixedCols() { return FFixedCols; }
    void SetFixedCols(const TQXGridStyleBag *value) { AssignBag(FFixedCols, value); }
    TQXGridStyleBag &GetFixedColsBar() { return FFixedColsBar; }
    void SetFixedColsBar(const TQXGridStyleBag *value) { AssignBag(FFixedColsBar, value); }
    TQXGridStyleBag &GetFixedRows() { return FFixedRows; }
    void SetFixedRows(const TQXGridStyleBag *value) { AssignBag(FFixedRows, value); }
    TQXGridStyleBag &GetFixedRowsBar() { return FFixedRowsBar; }
    void SetFixedRowsBar(const TQXGridStyleBag *value) { AssignBag(FFixedRowsBar, value); }
    TQXGridStyleBag &GetHeader() { return FHeader; }
    void SetHeader(const TQXGridStyleBag *value) { AssignBag(FHeader, value); }
    TQXGridStyleBag &GetFooter() { return FFooter; }
    void SetFooter(const TQXGridStyleBag *value) { AssignBag(FFooter, value); }
    TQXGridStyleBag &GetHeaderGroup() { return FHeaderGroup; }
    void SetHeaderGroup(const TQXGridStyleBag *value) { AssignBag(FHeaderGroup, value); }
    TQXGridStyleBag &GetFooterGroup() { return FFooterGroup; }
    TQXGridStyleBag &GetRowGroupHeader() { return FRowGroupHeader; }
    void SetRowGroupHeader(const TQXGridStyleBag *value) { AssignBag(FRowGroupHeader, value); }
    TQXGridStyleBag &GetRowGroupFooter() { return FRowGroupFooter; }
    void SetRowGroupFooter(const TQXGridStyleBag *value) { AssignBag(FRowGroupFooter, value); }

    static constexpr int RegionCount = 16;
    // The region bags in the order above (panel first, row-group footer last).
    std::array<TQXGridStyleBag *, RegionCount> GetRegions();

    void AddListener(TQXGridViewStyleChangeListener *listener) override;
    void RemoveListener(TQXGridViewStyleChangeListener *listener) override;
    void BeginUpdate() override;
    void EndUpdate() override;

private:
    // Gives a sheet the built-in look.
    static void FillDefaults(TQXGridStyleSheet &sheet);

    QString FFileName;
    bool FAutoLoad = false;
    TQXGridStyleBag FPanel;
    TQXGridStyleBag FIndicator;
    TQXGridStyleBag FCheckBar;
    TQXGridStyleBag FStatesBar;
    TQXGridStyleBag FBody;
    TQXGridStyleBag FBodyEmpty;
    TQXGridStyleBag FFixedCols;
    TQXGridStyleBag FFixedColsBar;
    TQXGridStyleBag FFixedRows;
    TQXGridStyleBag FFixedRowsBar;
    TQXGridStyleBag FHeader;
    TQXGridStyleBag FFooter;
    TQXGridStyleBag FHeaderGroup;
    TQXGridStyleBag FFooterGroup;
    TQXGridStyleBag FRowGroupHeader;
    TQXGridStyleBag FRowGroupFooter;
};

} // namespace QXGrids
