/*
 * Builds a single read-only table with one row per style entry that has a property: its name,
 * description, value kind, library default and, for enumerations, its QMetaEnum. Rows keep the
 * order of the add calls, and that order is what All and Names return. RowOfEntry maps an entry
 * ordinal to its row. Two hashes map a name to the same row index, one by exact name and one by
 * case-folded name.
 */
#include "StyleEntryTable_p.h"

#include <qxgrids/drawing/DrawingEnums.h>

#include <QHash>

#include <array>
#include <vector>

namespace QXGrids {

namespace {

struct Table {
    std::vector<TQXStyleEntryInfo> Rows;
    std::array<int, kStyleEntryCount> RowOfEntry;  // -1 for entries without a property
    QHash<QString, int> ByName;                    // exact names
    QHash<QString, int> ByFoldedName;              // case-folded names

    // The row index comes from the order of the add calls, not from the entry ordinal. For
    // example, ICON_INDEX is the 21st add, so it lands in row 20, and RowOfEntry[ICON_INDEX]
    // records 20.
    Table()
    {
        using K = TQXStyleValueKind;
        const QMetaEnum visibility = QMetaEnum::fromType<TQXVisibility>();
        const QMetaEnum alignment = QMetaEnum::fromType<TQXAlignment>();
        const QMetaEnum iconLocation = QMetaEnum::fromType<TQXIconLocation>();
        const QMetaEnum contentFit = QMetaEnum::fromType<TQXContentFit>();
        const QMetaEnum selectionDisplay = QMetaEnum::fromType<TQXSelectionDisplay>();
        // Rows that pass no default get 0 and an empty QMetaEnum. Defaults are passed by the
        // enumeration rows and by IconIndex (-1) and IconPadding (2). Both alignment rows share
        // one meta-enum.
        auto add = [this](TQXGridViewStyleEntry entry, const char *name, K kind, const char *description,
                          int def = 0, QMetaEnum metaEnum = {}) {
            Rows.push_back({entry, QString::fromLatin1(name), QString::fromLatin1(description), kind, def, metaEnum});
        };
        add(VISIBILITY_STYLE, "Visibility", K::Enumeration, "Visibility", Visible, visibility);
        add(BACKGROUND_STYLE, "Background", K::Fill, "Background fill");
        add(SELECTED_BACKGROUND, "SelectedBackground", K::Fill, "Selected background fill");
        add(BORDER_LEFT, "BorderLeft", K::Stroke, "Border left stroke");
        add(BORDER_RIGHT, "BorderRight", K::Stroke, "Border right stroke");
        add(BORDER_TOP, "BorderTop", K::Stroke, "Border top stroke");
        add(BORDER_BOTTOM, "BorderBottom", K::Stroke, "Border bottom stroke");
        add(FONT_STYLE, "Font", K::Font, "Font");
        add(FOREGROUND_STYLE, "Foreground", K::Fill, "Foreground fill");
        add(SELECTED_FOREGROUND, "SelectedForeground", K::Fill, "Selected foreground fill");
        add(DISABLED_FOREGROUND, "DisabledForeground", K::Fill, "Disabled foreground fill");
        add(TEXT_ALIGNMENT, "TextAlignment", K::Enumeration, "Text alignment", AlignNear, alignment);
        add(LINE_ALIGNMENT, "LineAlignment", K::Enumeration, "Line alignment", AlignCenter, alignment);
        add(NUMBER_FORMAT, "NumberFormat", K::String, "Number format");
        add(PREFIX_STYLE, "Prefix", K::String, "Prefix");
        add(POSTFIX_STYLE, "Postfix", K::String, "Postfix");
        add(PADDING_LEFT, "PaddingLeft", K::Integer, "Padding left");
        add(PADDING_RIGHT, "PaddingRight", K::Integer, "Padding right");
        add(PADDING_TOP, "PaddingTop", K::Integer, "Padding top");
        add(PADDING_BOTTOM, "PaddingBottom", K::Integer, "Padding bottom");
        add(ICON_INDEX, "IconIndex", K::Integer, "Icon index", -1);
        add(ICON_LOCATION, "IconLocation", K::Enumeration, "Icon location", IconLeft, iconLocation);
        add(ICON_OFFSET, "IconOffset", K::Integer, "Icon offset to location");
        add(ICON_PADDING, "IconPadding", K::Integer, "Icon padding", 2);
        add(CONTENT_FIT, "ContentFit", K::Enumeration, "Cpntent fit style", FitAuto, contentFit);
        add(BUTTON_WIDTH, "ButtonWidth", K::Integer, "Button width");
        add(SELECTION_DISPLAY, "SelectionDisplay", K::Enumeration, "Selection display", SelectMask, selectionDisplay);
        add(SELECTION_MASK_BACKGROUND, "SelectionMaskBackground", K::Fill, "Selection mask background fill");
        add(SELECTION_MASK_BORDER, "SelectionMaskBorder", K::Stroke, "Selection mask border stroke");
        add(HOVERED_MASK_BACKGROUND, "HoveredMaskBackground", K::Fill, "Hovered mask background fill");
        add(HOVERED_MASK_BORDER, "HoveredMaskBorder", K::Stroke, "Hovered mask border stroke");
        add(FIGURE_BACKGROUND, "FigureBackground", K::Fill, "Figure Background fill");
        add(FIGURE_BORDER, "FigureBorder", K::Stroke, "Figure Border stroke");
        add(FIGURE_DISABLED_BACKGROUND, "FigureDisabledBackground", K::Fill, "Figure Disabled Background fill");

        // Filling with -1 first keeps entries that have no row unmapped, so Of returns null for
        // them. If an entry or name were added twice, the later row would overwrite the earlier
        // one in RowOfEntry and in both hashes.
        RowOfEntry.fill(-1);
        for (int i = 0; i < int(Rows.size()); ++i) {
            RowOfEntry[Rows[i].Entry] = i;
            ByName.insert(Rows[i].Name, i);
            // Stored keys and lookup keys are folded the same way, so a case-insensitive search is
            // a single hash lookup. For example, "ICONINDEX" and "IconIndex" both fold to the same
            // key and find row 20.
            ByFoldedName.insert(Rows[i].Name.toCaseFolded(), i);
        }
    }
};

const Table &TheTable()
{
    // A function-local static is built on first use, with initialisation that is thread-safe under
    // the language rules. After that it is only read, so the span from All and the pointers from
    // Of and Find remain valid for the rest of the program.
    static const Table table;
    return table;
}

} // namespace

std::span<const TQXStyleEntryInfo> TQXStyleEntryTable::All() { return TheTable().Rows; }

const TQXStyleEntryInfo *TQXStyleEntryTable::Of(TQXGridViewStyleEntry entry)
{
    const Table &t = TheTable();
    // The range check comes before indexing, so an ordinal outside the array is never used as an
    // index. An in-range entry without a row also yields null.
    if (entry < 0 || entry >= kStyleEntryCount || t.RowOfEntry[entry] < 0)
        return nullptr;
    return &t.Rows[t.RowOfEntry[entry]];
}

const TQXStyleEntryInfo *TQXStyleEntryTable::Find(const QString &name, Qt::CaseSensitivity cs)
{
    const Table &t = TheTable();
    // value(..., -1) gives -1 on a miss, which becomes null below.
    const int row = cs == Qt::CaseSensitive ? t.ByName.value(name, -1) : t.ByFoldedName.value(name.toCaseFolded(), -1);
    return row < 0 ? nullptr : &t.Rows[row];
}

QStringList TQXStyleEntryTable::Names()
{
    QStringList names;
    for (const TQXStyleEntryInfo &info : All())
        names << info.Name;
    return names;
}

} // namespace QXGrids
