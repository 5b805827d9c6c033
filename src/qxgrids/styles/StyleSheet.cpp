/*
 * Builds style sheets made of a grid-wide bag and 16 region bags, and the process-wide default
 * sheet. The constructor copies every bag from the default sheet once Default() has published it
 * through gDefaultSheet. Default() fills its sheet before publishing it, so the default itself
 * starts empty and is then given the built-in look by FillDefaults. Listener and update calls go
 * first to the inherited container and then to each region bag in GetRegions order. SetFileName
 * loads only when AutoLoad is on, and Load always raises, so an auto-loaded name is never kept.
 */
#include "StyleSheet.h"

#include <qxgrids/common/Exceptions.h>

#include <atomic>
#include <utility>

namespace QXGrids {

namespace {

// Set once the default sheet is complete; sheets created from then on start as its copy.
std::atomic<TQXGridStyleSheet *> gDefaultSheet{nullptr};

} // namespace

TQXGridStyleSheet::TQXGridStyleSheet(QObject *owner)
    : TQXGridStyleContainer(owner),
      FPanel(this, QStringLiteral("panel")),
      FIndicator(this, QStringLiteral("indicator")),
      FCheckBar(this, QStringLiteral("checkBar")),
      FStatesBar(this, QStringLiteral("statesBar")),
      FBody(this, QStringLiteral("body")),
      FBodyEmpty(this, QStringLiteral("bodyEmpty")),
      FFixedCols(this, QStringLiteral("fixedCols")),
      FFixedColsBar(this, QStringLiteral("fixedColsBar")),
      FFixedRows(this, QStringLiteral("fixedRows")),
      FFixedRowsBar(this, QStringLiteral("fixedRowsBar")),
      FHeader(this, QStringLiteral("header")),
      FFooter(this, QStringLiteral("footer")),
      FHeaderGroup(this, QStringLiteral("headerGroup")),
      FFooterGroup(this, QStringLiteral("footerGroup")),
      FRowGroupHeader(this, QStringLiteral("rowGroupHeader")),
      FRowGroupFooter(this, QStringLiteral("rowGroupFooter"))
{
    // The acquire load pairs with the release store in Default(), so a sheet that sees the pointer
    // also sees the default's filled bags. While the default sheet itself is being constructed the
    // pointer is still null, so it copies nothing.
    if (TQXGridStyleSheet *source = gDefaultSheet.load(std::memory_order_acquire)) {
        GetStyles().Assign(source->GetStyles());
        // Both arrays come from GetRegions, so index i names the bag of the same role on both
        // sheets; for example, index 0 is the panel on each.
        const auto from = source->GetRegions();
        const auto to = GetRegions();
        for (int i = 0; i < RegionCount; ++i)
            to[i]->Assign(*from[i]);
    }
}

TQXGridStyleSheet::~TQXGridStyleSheet() { Dispose(); }

std::array<TQXGridStyleBag *, TQXGridStyleSheet::RegionCount> TQXGridStyleSheet::GetRegions()
{
    // The constructor's copy loop and the listener and update loops all rely on this order, and on
    // the array holding exactly RegionCount bags.
    return {&FPanel,        &FIndicator,   &FCheckBar,  &FStatesBar,  &FBody,        &FBodyEmpty,
            &FFixedCols,    &FFixedColsBar, &FFixedRows, &FFixedRowsBar, &FHeader,    &FFooter,
            &FHeaderGroup,  &FFooterGroup, &FRowGroupHeader, &FRowGroupFooter};
}

// --- Listeners and updates ----------------------------------------------------------------------

void TQXGridStyleSheet::AddListener(TQXGridViewStyleChangeListener *listener)
{
    // The grid-wide bag is registered first, then each region bag, so one listener hears changes
    // of all 17 bags, each with its own bag as sender.
    TQXGridStyleContainer::AddListener(listener);
    for (TQXGridStyleBag *bag : GetRegions())
        bag->AddListener(listener);
}

void TQXGridStyleSheet::RemoveListener(TQXGridViewStyleChangeListener *listener)
{
    TQXGridStyleContainer::RemoveListener(listener);
    for (TQXGridStyleBag *bag : GetRegions())
        bag->RemoveListener(listener);
}

void TQXGridStyleSheet::BeginUpdate()
{
    // Every bag gets its own bracket, and both BeginUpdate and EndUpdate walk the bags in the same
    // order, container first.
    TQXGridStyleContainer::BeginUpdate();
    for (TQXGridStyleBag *bag : GetRegions())
        bag->BeginUpdate();
}

void TQXGridStyleSheet::EndUpdate()
{
    TQXGridStyleContainer::EndUpdate();
    for (TQXGridStyleBag *bag : GetRegions())
        bag->EndUpdate();
}

// --- File ---------------------------------------------------------------------------------------

void TQXGridStyleSheet::SetFileName(const QString &value)
{
    // An unchanged name returns at once and does not load again, even when AutoLoad is on.
    if (FFileName == value)
        return;
    // With AutoLoad off, or when the name is being cleared, the name is stored without any load.
    if (!FAutoLoad || value.isEmpty()) {
        FFileName = value;
        return;
    }
    // A name that fails to load is not kept.
    const QString previous = std::exchange(FFileName, value);
    // The new name is in place while Load runs. Since Load raises EInvalidOperation, the catch
    // restores the previous name and rethrows, so with AutoLoad on a non-empty name never sticks.
    try {
        Load(value);
    } catch (...) {
        FFileName = previous;
        throw;
    }
}

void TQXGridStyleSheet::Load(const QString &fileName)
{
    // Raises for every name before touching any bag, so the sheet is left as it was.
    throw EInvalidOperation(QStringLiteral("Loading a style sheet from a file is not supported: ") + fileName);
}

// --- The default sheet --------------------------------------------------------------------------

TQXGridStyleSheet *TQXGridStyleSheet::Default()
{
    // Built on first use, never during static initialisation (fonts need the application), and
    // never freed: grids and copies of it share its graphic objects until the process ends.
    static TQXGridStyleSheet *const sheet = [] {
        // Built with a null owner. During this construction gDefaultSheet is still null, so the
        // sheet starts empty rather than copying itself.
        auto *s = new TQXGridStyleSheet(nullptr);
        s->setObjectName(QStringLiteral("DefaultStyleSheet"));
        FillDefaults(*s);
        // Published only after FillDefaults, so sheets created later copy a complete look. Sheets
        // created before this point start without the default's values.
        gDefaultSheet.store(s, std::memory_order_release);
        return s;
    }();
    return sheet;
}

// Every region bag except the footer-group bag gets values of its own here; the footer-group bag
// is left without any.
void TQXGridStyleSheet::FillDefaults(TQXGridStyleSheet &sheet)
{
    // Right and bottom borders with one stroke for both, a region's usual frame.
    auto frame = [](TQXGridStyleBag &bag, TQXStroke *stroke) {
        // The same stroke object goes to both borders, so one pen serves the right and bottom
        // lines.
        bag.SetBorderRight(stroke);
        bag.SetBorderBottom(stroke);
    };
    auto cellBag = [&frame](TQXGridStyleBag &bag, TQXFill *background) {
        bag.SetBackground(background);
        // Each cell region gets a fresh pen from its own bag, so the six cell regions do not share
        // one stroke object.
        frame(bag, bag.CreatePen(TQXColor(0xFF999999u)));
    };

    TQXGridStyleBag &grid = sheet.GetStyles();
    // The grid-wide bag sets all four borders explicitly to null and sets the padding to 2 on each
    // side.
    grid.SetBackground(TQXFill::White());
    grid.SetBorderLeft(nullptr);
    grid.SetBorderTop(nullptr);
    grid.SetBorderRight(nullptr);
    grid.SetBorderBottom(nullptr);
    grid.SetForeground(TQXFill::Black());
    grid.SetFont(grid.CreateFont(QStringLiteral("Tahoma"), 9));
    grid.SetPaddingLeft(2);
    grid.SetPaddingRight(2);
    grid.SetPaddingTop(2);
    grid.SetPaddingBottom(2);
    grid.SetHoveredMaskBackground(TQXFill::White());
    grid.SetFigureBackground(grid.CreateBrush(TQXColor(0xFF008800u)));
    grid.SetFigureBorder(nullptr);

    TQXGridStyleBag &panel = sheet.GetPanel();
    panel.SetBackground(panel.CreateBrush(TQXColor(0xFFCCCCCCu)));
    frame(panel, panel.CreatePen(TQXColor(0xFF777777u)));

    cellBag(sheet.GetBody(), TQXFill::White());
    cellBag(sheet.GetBodyEmpty(), TQXFill::LightGray());
    cellBag(sheet.GetFixedCols(), TQXFill::Fixed());
    cellBag(sheet.GetFixedRows(), TQXFill::Fixed());
    cellBag(sheet.GetFixedColsBar(), TQXFill::LightGray());
    cellBag(sheet.GetFixedRowsBar(), TQXFill::LightGray());

    // Captions: side paddings of 2 (padding entries optional), text alignment, centred lines.
    auto text = [](TQXGridStyleBag &bag, TQXAlignment textAlignment, bool paddings) {
        if (paddings) {
            bag.SetPaddingLeft(2);
            bag.SetPaddingRight(2);
        }
        bag.SetTextAlignment(textAlignment);
        bag.SetLineAlignment(AlignCenter);
    };

    // The header and the header group differ only in their gradient colours and their text
    // alignment: near for the header, centred for the group.
    auto header = [&](TQXGridStyleBag &bag, TQXColor top, TQXColor bottom, TQXAlignment textAlignment) {
        bag.SetBackground(bag.CreateLinearBrush(top, bottom, 90));
        bag.SetHoveredMaskBackground(bag.CreateBrush(TQXColor(0x88F0E68Cu)));
        frame(bag, TQXStroke::Gray());
        text(bag, textAlignment, true);
    };
    header(sheet.GetHeader(), TQXColor(0x88FFFFFFu), TQXColor(0x88CCCCCCu), AlignNear);
    header(sheet.GetHeaderGroup(), TQXColor(0x88DDDDDDu), TQXColor(0x88AAAAAAu), AlignCenter);

    // The footer frames its right and top edges instead of using frame, and clears its left and
    // bottom borders.
    TQXGridStyleBag &footer = sheet.GetFooter();
    footer.SetBackground(footer.CreateBrush(TQXColor(0xFFEEEEEEu)));
    footer.SetBorderRight(TQXStroke::Gray());
    footer.SetBorderTop(TQXStroke::Gray());
    footer.SetBorderLeft(nullptr);
    footer.SetBorderBottom(nullptr);
    text(footer, AlignFar, true);

    auto groupRow = [&](TQXGridStyleBag &bag, TQXFill *background, TQXFill *foreground, TQXAlignment textAlignment) {
        bag.SetBackground(background);
        frame(bag, TQXStroke::DimGray());
        bag.SetForeground(foreground);
        // Group rows pass false, so they set no paddings of their own, unlike the header, footer,
        // indicator and states bar.
        text(bag, textAlignment, false);
    };
    groupRow(sheet.GetRowGroupHeader(), TQXFill::Gray(), TQXFill::White(), AlignNear);
    TQXGridStyleBag &groupFooter = sheet.GetRowGroupFooter();
    groupRow(groupFooter, groupFooter.CreateBrush(TQXColor(0xFFEEEEEEu)), TQXFill::Black(), AlignFar);

    TQXGridStyleBag &indicator = sheet.GetIndicator();
    indicator.SetBackground(indicator.CreateLinearBrush(TQXColor(0xFFE5E5E5u), TQXColor(0xFFFFFFFFu), 180));
    frame(indicator, TQXStroke::Gray());
    text(indicator, AlignCenter, true);

    // The check bar gets a background and a frame but no text alignment, unlike the states bar
    // below.
    TQXGridStyleBag &checkBar = sheet.GetCheckBar();
    checkBar.SetBackground(checkBar.CreateBrush(TQXColor(0xFFFFFFFFu)));
    frame(checkBar, TQXStroke::Gray());

    TQXGridStyleBag &statesBar = sheet.GetStatesBar();
    statesBar.SetBackground(statesBar.CreateBrush(TQXColor(0xFFFFFFFFu)));
    frame(statesBar, TQXStroke::Gray());
    text(statesBar, AlignCenter, true);
}

} // namespace QXGrids
