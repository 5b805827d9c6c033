/*
 * Keeps a table in memory column by column: each TCellColumn stores its cells in blocks of
 * parallel arrays of kinds and 8-byte payloads, plus strings once any text arrives. Every row edit
 * visits each TCellColumn, then updates the TQXRunningSum of each numeric field by removing the
 * old value and adding the new one, and only then sends the matching Do notification. InsertRow
 * and UpdateRow undo the columns they already changed when one fails, so cells, row count and sums
 * stay in step. GetSum reads the running sum, recomputing it from every row when its dropped
 * rounding grows too large.
 */
#include "SimpleDataProvider.h"

#include <qxgrids/common/Exceptions.h>

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace QXGrids {

namespace {

// Commas and semicolons both separate, so "a;b,c" gives three items; the expression is static, so
// it is compiled once.
QStringList SplitList(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    return text.split(separators);
}

} // namespace

TQXSimpleDataProvider::TQXSimpleDataProvider(QObject *owner) : TQXGridDataProvider(owner) {}

TQXSimpleDataProvider::~TQXSimpleDataProvider() { Dispose(); }

void TQXSimpleDataProvider::RowError(int row)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Row %1 is invalid index.").arg(row));
}

void TQXSimpleDataProvider::ColumnError(int column)
{
    throw EArgumentOutOfRangeException(QStringLiteral("Column %1 is invalid index.").arg(column));
}

inline void TQXSimpleDataProvider::CheckRow(int row) const
{
    // Casting to unsigned makes a negative row huge, so one comparison rejects both -1 and
    // FRowCount.
    if (unsigned(row) >= unsigned(FRowCount)) [[unlikely]]
        RowError(row);
}

inline void TQXSimpleDataProvider::CheckColumn(int column) const
{
    if (unsigned(column) >= unsigned(FColumnCount)) [[unlikely]]
        ColumnError(column);
}

QString TQXSimpleDataProvider::GetFieldName(int column) const
{
    // Out of range gives an empty name rather than raising, unlike CheckColumn.
    return column >= 0 && column < FFields.size() ? FFields[column] : QString();
}

int TQXSimpleDataProvider::GetFieldIndex(const QString &fieldName) const
{
    // Searching from the end means that when names repeat (case ignored) the last such field is
    // found.
    for (int i = int(FFields.size()) - 1; i >= 0; --i)
        if (FFields[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TQXGridValueType TQXSimpleDataProvider::GetValueType(int column) const
{
    return column >= 0 && column < FTypes.size() ? FTypes[column] : ValueTypeText;
}

// --- The cells of a field -------------------------------------------------------------------

namespace {

// The eight bytes a value keeps in its cell beside its kind; nothing for empty, null and text.
quint64 PayloadOf(const TQXValue &value)
{
    // Doubles and date-times keep their bits unchanged; text keeps 0 here because its string lives
    // in Texts.
    switch (value.Kind()) {
    case TQXValueKind::Boolean: return value.AsBoolean() ? 1 : 0;
    case TQXValueKind::Integer:
    case TQXValueKind::Int64: return quint64(value.AsInt64());
    case TQXValueKind::Double: return std::bit_cast<quint64>(value.AsDouble());
    case TQXValueKind::Currency: return quint64(value.AsCurrency().Scaled);
    case TQXValueKind::DateTime: return std::bit_cast<quint64>(value.AsDateTime().Days);
    default: return 0;
    }
}

} // namespace

void TQXSimpleDataProvider::TCellColumn::Set(int row, const TQXValue &value)
{
    const bool text = value.IsString();
    // The strings arrays are made at the first text only, so a column that never holds text has no
    // QString slots; MakeTexts runs before any cell changes, so its failure changes nothing here.
    if (text && !FTexts)
        MakeTexts();
    TBlock &block = Block(row);
    const std::size_t at = std::size_t(Offset(row));
    if (text)
        block.Texts[at] = value.StringRef();
    else if (block.Kinds[at] == TQXValueKind::String)
        block.Texts[at] = QString();
    block.Bits[at] = PayloadOf(value);
    block.Kinds[at] = value.Kind();
}

void TQXSimpleDataProvider::TCellColumn::Append(const TQXValue &value)
{
    // The row is added empty first; if Set then fails while making room for texts, Resize drops
    // that row again, so the column keeps its old size.
    PushEmpty();
    try {
        Set(FSize - 1, value);
    } catch (...) {
        Resize(FSize - 1);
        throw;
    }
}

// Room is made in every array of the block before any of them grows, so a failed allocation
// leaves the column as it was. Blocks after the first are made at their full size; the first
// grows as rows come, so that a small table stays small.
void TQXSimpleDataProvider::TCellColumn::PushEmpty()
{
    // An offset of 0 means the next row starts a new block, which also holds for a column with no
    // rows.
    if (Offset(FSize) == 0) {
        TBlock block;
        if (!FBlocks.empty()) {
            block.Kinds.reserve(BlockRows);
            block.Bits.reserve(BlockRows);
            if (FTexts)
                block.Texts.reserve(BlockRows);
        }
        FBlocks.push_back(std::move(block));
    }
    TBlock &block = FBlocks.back();
    const std::size_t n = block.Kinds.size();
    // Every array's capacity is checked, since each may differ; room doubles from 8, giving 8, 16,
    // 32 and so on.
    if (n == block.Kinds.capacity() || n == block.Bits.capacity() || (FTexts && n == block.Texts.capacity())) {
        const std::size_t room = std::max<std::size_t>(2 * n, 8);
        block.Kinds.reserve(room);
        block.Bits.reserve(room);
        if (FTexts)
            block.Texts.reserve(room);
    }
    // With room reserved above, these push_backs do not reallocate, so the arrays cannot end up
    // with different lengths.
    block.Kinds.push_back(TQXValueKind::Empty);
    block.Bits.push_back(0);
    if (FTexts)
        block.Texts.emplace_back();
    ++FSize;
}

// From the first text on, every block carries strings, so that moving a cell never allocates.
void TQXSimpleDataProvider::TCellColumn::MakeTexts()
{
    for (TBlock &block : FBlocks) {
        // Texts gets the same capacity and length as Kinds, so every existing cell has an empty
        // string beside it.
        block.Texts.reserve(block.Kinds.capacity());
        block.Texts.resize(block.Kinds.size());
    }
    FTexts = true;
}

void TQXSimpleDataProvider::TCellColumn::Resize(int rows)
{
    if (rows >= FSize) {
        while (FSize < rows)
            PushEmpty();
        return;
    }
    // Blocks needed, rounded up: with rows equal to BlockRows + 1 two blocks stay, and the last
    // keeps one cell.
    const std::size_t blocks = std::size_t(rows + BlockRows - 1) >> BlockShift;
    FBlocks.erase(FBlocks.begin() + std::ptrdiff_t(blocks), FBlocks.end());
    if (blocks > 0) {
        TBlock &last = FBlocks.back();
        const std::size_t keep = std::size_t(rows) - ((blocks - 1) << BlockShift);
        last.Kinds.resize(keep);
        last.Bits.resize(keep);
        if (FTexts)
            last.Texts.resize(keep);
    }
    FSize = rows;
}

void TQXSimpleDataProvider::TCellColumn::Clear()
{
    FBlocks.clear();
    FSize = 0;
    // Resetting FTexts means a cleared column once again keeps no strings until its next text.
    FTexts = false;
}

void TQXSimpleDataProvider::TCellColumn::MoveCell(TBlock &from, int a, TBlock &to, int b) noexcept
{
    // No allocation happens here: kinds and bits are plain copies, and a moved QString takes the
    // other's data.
    to.Kinds[std::size_t(b)] = from.Kinds[std::size_t(a)];
    to.Bits[std::size_t(b)] = from.Bits[std::size_t(a)];
    if (FTexts)
        to.Texts[std::size_t(b)] = std::move(from.Texts[std::size_t(a)]);
}

void TQXSimpleDataProvider::TCellColumn::Move(int from, int to) noexcept
{
    MoveCell(Block(from), Offset(from), Block(to), Offset(to));
}

// The cells from `row` on move down one, the last block first: within a block all at once,
// and each block's first cell from the end of the block before it.
void TQXSimpleDataProvider::TCellColumn::Insert(int row)
{
    PushEmpty();
    const int rowBlock = row >> BlockShift;
    // Going from the last block back means each cell is moved before its slot is overwritten.
    for (int b = int(FBlocks.size()) - 1; b >= rowBlock; --b) {
        TBlock &block = FBlocks[std::size_t(b)];
        const std::ptrdiff_t first = b == rowBlock ? Offset(row) : 0;
        std::move_backward(block.Kinds.begin() + first, block.Kinds.end() - 1, block.Kinds.end());
        std::move_backward(block.Bits.begin() + first, block.Bits.end() - 1, block.Bits.end());
        if (FTexts)
            std::move_backward(block.Texts.begin() + first, block.Texts.end() - 1, block.Texts.end());
        if (b > rowBlock)
            MoveCell(FBlocks[std::size_t(b - 1)], BlockRows - 1, block, 0);
    }
    TBlock &block = Block(row);
    const std::size_t at = std::size_t(Offset(row));
    // The freed cell at row becomes Empty, with any string in it released.
    block.Kinds[at] = TQXValueKind::Empty;
    block.Bits[at] = 0;
    if (FTexts)
        block.Texts[at] = QString();
}

// The cells after `row` move up one, the first block first; each block's last cell comes from
// the start of the block after it. The last cell, left unused, goes.
void TQXSimpleDataProvider::TCellColumn::Remove(int row) noexcept
{
    const int rowBlock = row >> BlockShift;
    for (int b = rowBlock; b < int(FBlocks.size()); ++b) {
        TBlock &block = FBlocks[std::size_t(b)];
        const std::ptrdiff_t first = b == rowBlock ? Offset(row) : 0;
        std::move(block.Kinds.begin() + first + 1, block.Kinds.end(), block.Kinds.begin() + first);
        std::move(block.Bits.begin() + first + 1, block.Bits.end(), block.Bits.begin() + first);
        if (FTexts)
            std::move(block.Texts.begin() + first + 1, block.Texts.end(), block.Texts.begin() + first);
        // The next block's first cell fills this block's last slot before that block shifts its
        // own cells up.
        if (std::size_t(b) + 1 < FBlocks.size())
            MoveCell(FBlocks[std::size_t(b) + 1], 0, block, BlockRows - 1);
    }
    // When the new size is a multiple of BlockRows, the last block, now empty, is erased.
    Resize(FSize - 1);  // shrinking allocates nothing
}

// --- Cells --------------------------------------------------------------------------------------

namespace {

// TQXRunningSum::Add and Remove, with the cells of numeric columns (integers and doubles)
// handed straight to the sum's typed entries, which is what Add does with them.
inline void ApplyToSum(TQXRunningSum &sum, const TQXValue &value, bool add)
{
    switch (value.Kind()) {
    case TQXValueKind::Integer:
        add ? sum.AddInteger(value.AsInt64()) : sum.RemoveInteger(value.AsInt64());
        break;
    case TQXValueKind::Double:
        add ? sum.AddNumber(value.AsDouble()) : sum.RemoveNumber(value.AsDouble());
        break;
    default:
        add ? sum.Add(value) : sum.Remove(value);
        break;
    }
}

} // namespace

void TQXSimpleDataProvider::SetData(int row, int column, const TQXValue &value)
{
    CheckRow(row);
    CheckColumn(column);
    TCellColumn &cells = FColumns[std::size_t(column)];
    // The old value is read before Set, for the sum; an equal value returns early with no notice
    // sent.
    const TQXValue stored = cells.Get(row);
    if (TQXValue::Equals(stored, value))
        return;
    // Set comes before the sum changes, so if it fails the sum still matches the cells.
    cells.Set(row, value);
    // Only numeric fields keep a running sum.
    if (FTypes[column] == ValueTypeNumeric) {
        ApplyToSum(FSums[std::size_t(column)], stored, false);
        ApplyToSum(FSums[std::size_t(column)], value, true);
    }
    DoValueChanged(row, column);
}

TQXValueList TQXSimpleDataProvider::GetRow(int row) const
{
    CheckRow(row);
    TQXValueList values;
    values.reserve(FColumnCount);
    for (const TCellColumn &cells : FColumns)
        values.append(cells.Get(row));
    return values;
}

// The given values fill the first fields, the rest stay empty. A failure leaves every column as
// it was.
void TQXSimpleDataProvider::InsertRow(int row, const TQXValueList &values)
{
    if (row < 0 || row > FRowCount)
        RowError(row);
    // Values beyond the field count are ignored; fields beyond the values get Empty.
    const int given = std::min(int(values.size()), FColumnCount);
    const bool appending = row == FRowCount;
    int done = 0;
    try {
        for (; done < FColumnCount; ++done) {
            TCellColumn &cells = FColumns[std::size_t(done)];
            if (appending) {
                cells.Append(done < given ? values[done] : TQXValue());
            } else {
                cells.Insert(row);
                if (done < given) {
                    try {
                        cells.Set(row, values[done]);
                    } catch (...) {
                        // Insert made room but Set failed, so this column's new cell is removed
                        // before the failure is passed on.
                        cells.Remove(row);
                        throw;
                    }
                }
            }
        }
    } catch (...) {
        // Only columns 0 to done-1 are undone; column done has already been put back by Append or
        // the inner catch.
        for (int c = 0; c < done; ++c) {
            if (appending)
                FColumns[std::size_t(c)].Resize(FRowCount);
            else
                FColumns[std::size_t(c)].Remove(row);
        }
        throw;
    }
    // The row count and sums change only once every column holds the row; Empty cells add nothing,
    // so only given values are added.
    ++FRowCount;
    for (int c = 0; c < given; ++c)
        if (FTypes[c] == ValueTypeNumeric)
            ApplyToSum(FSums[std::size_t(c)], values[c], true);
    DoRowInserted(row);
}

// All or nothing: a column taking its first text needs room for texts, and should that fail,
// the columns already written get their old values back (a column that held a text has the
// room). The sums change once every column has taken its value.
void TQXSimpleDataProvider::UpdateRow(int row, const TQXValueList &values)
{
    CheckRow(row);
    // An empty list sets every field to Empty; otherwise only the first count fields change, so
    // with 5 fields and 2 values fields 2 to 4 keep their cells.
    const int count = values.isEmpty() ? FColumnCount : std::min(FColumnCount, int(values.size()));
    const auto valueOf = [&values](int c) { return values.isEmpty() ? TQXValue() : values[c]; };
    TQXValueList stored;
    stored.reserve(count);
    // Old values are copied first, both to undo a failed write and to take them out of the sums.
    for (int c = 0; c < count; ++c)
        stored.append(FColumns[std::size_t(c)].Get(row));
    int done = 0;
    try {
        for (; done < count; ++done)
            FColumns[std::size_t(done)].Set(row, valueOf(done));
    } catch (...) {
        for (int c = 0; c < done; ++c)
            FColumns[std::size_t(c)].Set(row, stored[c]);
        throw;
    }
    for (int c = 0; c < count; ++c) {
        if (FTypes[c] == ValueTypeNumeric) {
            ApplyToSum(FSums[std::size_t(c)], stored[c], false);
            ApplyToSum(FSums[std::size_t(c)], valueOf(c), true);
        }
    }
    DoRowUpdated(row);
}

void TQXSimpleDataProvider::RemoveRow(int row)
{
    // An empty table ignores the call; otherwise a bad row raises.
    if (FRowCount == 0)
        return;
    CheckRow(row);
    // Sums are updated while the row still holds its values, before the cells move up.
    RemoveFromSums(row);
    for (TCellColumn &cells : FColumns)
        cells.Remove(row);
    --FRowCount;
    DoRowRemoved(row);
}

// The listed rows that exist go in one pass (duplicates and indices out of range are ignored);
// the rows after each one move up in order.
void TQXSimpleDataProvider::RemoveRows(const QList<int> &rows)
{
    std::vector<bool> doomed(std::size_t(FRowCount), false);
    bool any = false;
    for (int row : rows) {
        if (row >= 0 && row < FRowCount) {
            doomed[std::size_t(row)] = true;
            any = true;
        }
    }
    if (!any)
        return;
    int kept = 0;
    for (int row = 0; row < FRowCount; ++row) {
        if (doomed[std::size_t(row)]) {
            // A listed row's values leave the sums while its cells are still in place; later moves
            // overwrite them, or Resize drops them.
            RemoveFromSums(row);
            continue;
        }
        if (kept != row)
            for (TCellColumn &cells : FColumns)
                cells.Move(row, kept);
        ++kept;
    }
    for (TCellColumn &cells : FColumns)
        cells.Resize(kept);
    FRowCount = kept;
    // Listeners get the list as passed, duplicates and out-of-range indices included.
    DoRowsRemoved(rows);
}

void TQXSimpleDataProvider::ClearRows()
{
    for (TCellColumn &cells : FColumns)
        cells.Clear();
    FRowCount = 0;
    for (TQXRunningSum &sum : FSums)
        sum.Clear();
    // One reset notice covers the whole clear.
    DoReset();
}

int TQXSimpleDataProvider::CompareValue(int field, int row1, int row2) const
{
    CheckRow(row1);
    CheckRow(row2);
    CheckColumn(field);
    // Two texts compare in place, by the rule TQXValue::Compare has for them (ordinal, by UTF-16
    // code unit); other cells are made into values, which copies nothing shared.
    const TCellColumn &cells = FColumns[std::size_t(field)];
    // Two texts are compared without building values; the result is folded to -1, 0 or 1.
    if (cells.Kind(row1) == TQXValueKind::String && cells.Kind(row2) == TQXValueKind::String) {
        const int c = cells.Text(row1).compare(cells.Text(row2), Qt::CaseSensitive);
        return (c > 0) - (c < 0);
    }
    return TQXValue::Compare(cells.Get(row1), cells.Get(row2));
}

bool TQXSimpleDataProvider::EqualsValue(int field, int row1, int row2) const
{
    return CompareValue(field, row1, row2) == 0;
}

TQXValue TQXSimpleDataProvider::GetSum(int field) const
{
    // A field that is not numeric, or lies outside the fields (read as text), has no sum and gives
    // Empty.
    if (GetValueType(field) != ValueTypeNumeric)
        return TQXValue();
    return SettledSum(field).Value();
}

TQXValue TQXSimpleDataProvider::GetRangeSum(int field, std::span<const int> rows) const
{
    if (GetValueType(field) != ValueTypeNumeric)
        return TQXValue();
    // Reached only for an existing numeric field, since GetValueType reads any other column as
    // text.
    CheckColumn(field);
    const TCellColumn &cells = FColumns[std::size_t(field)];
    TQXRunningSum sum;
    for (int row : rows) {
        // Rows may repeat and each is counted; the first bad row raises and no sum is returned.
        CheckRow(row);
        ApplyToSum(sum, cells.Get(row), true);
    }
    return sum.Value();
}

bool TQXSimpleDataProvider::GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const
{
    // Every row is checked before the keys are filled, so a bad row raises without writing keys.
    CheckColumn(field);
    for (int row : rows)
        CheckRow(row);
    // CompareValue is TQXValue::Compare of the stored values, which is what the keys keep.
    const TCellColumn &cells = FColumns[std::size_t(field)];
    keys.SetCells(rows.size(), [&](std::size_t k) { return cells.Get(rows[k]); });
    return true;
}

void TQXSimpleDataProvider::RemoveFromSums(int row)
{
    for (int i = 0; i < FColumnCount; ++i)
        if (FTypes[i] == ValueTypeNumeric)
            ApplyToSum(FSums[std::size_t(i)], FColumns[std::size_t(i)].Get(row), false);
}

const TQXRunningSum &TQXSimpleDataProvider::SettledSum(int column) const
{
    TQXRunningSum &sum = FSums[std::size_t(column)];
    // The stored sum is rebuilt in place only when its dropped rounding exceeds half an ulp;
    // Settle then forgets that loss.
    if (sum.NeedsRecompute()) {
        sum.Clear();
        const TCellColumn &cells = FColumns[std::size_t(column)];
        for (int row = 0; row < FRowCount; ++row)
            ApplyToSum(sum, cells.Get(row), true);
        sum.Settle();
    }
    return sum;
}

// New fields: empty cells in every row, made before any field list changes.
void TQXSimpleDataProvider::InsertFieldSlots(int column, int count)
{
    std::vector<TCellColumn> added(static_cast<std::size_t>(count));
    // Each new column gets FRowCount empty cells before it joins FColumns.
    for (TCellColumn &cells : added)
        cells.Resize(FRowCount);
    FColumns.insert(FColumns.begin() + column, std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    FColumnCount += count;
}

void TQXSimpleDataProvider::InsertColumns(int column, const QStringList &fieldNames,
                                          const QList<TQXGridValueType> &valueTypes)
{
    if (column < 0 || column > FColumnCount)
        ColumnError(column);
    if (fieldNames.isEmpty())
        return;
    for (int i = 0; i < fieldNames.size(); ++i) {
        // Missing value types default to text.
        const TQXGridValueType type = i < valueTypes.size() ? valueTypes[i] : ValueTypeText;
        FFields.insert(column + i, fieldNames[i]);
        FTypes.insert(column + i, type);
    }
    FSums.insert(FSums.begin() + column, std::size_t(fieldNames.size()), TQXRunningSum());
    InsertFieldSlots(column, int(fieldNames.size()));
}

void TQXSimpleDataProvider::InsertColumns(int column, int count, const QString &fieldNames, const QString &valueTypes)
{
    if (column < 0 || column > FColumnCount)
        ColumnError(column);
    if (count <= 0)
        return;
    const QStringList names = SplitList(fieldNames);
    // More names than count are allowed; the extra ones are ignored.
    if (names.size() < count)
        throw EArgumentException(QStringLiteral("headers count must be larger than or equals to count."));
    // Names are checked before any list changes, so a blank name raises with the table as it was.
    for (int i = 0; i < count; ++i)
        if (names[i].trimmed().isEmpty())
            throw Exception(QStringLiteral("Field name should not be empty[%1]: %2").arg(i).arg(names[i]));
    const QStringList types = SplitList(valueTypes);
    TQXGridValueType previous = ValueTypeText;
    for (int i = 0; i < count; ++i) {
        // A missing type code repeats the previous one: types "n" for three columns make all three
        // numeric, while an unknown code gives text.
        TQXGridValueType type = previous;
        if (i < types.size()) {
            const QString code = types[i].toLower().trimmed();
            type = code == QLatin1String("n")   ? ValueTypeNumeric
                   : code == QLatin1String("d") ? ValueTypeDateTime
                   : code == QLatin1String("b") ? ValueTypeBool
                                                : ValueTypeText;
        }
        FFields.insert(column + i, names[i]);
        FTypes.insert(column + i, type);
        previous = type;
    }
    FSums.insert(FSums.begin() + column, std::size_t(count), TQXRunningSum());
    InsertFieldSlots(column, count);
}

void TQXSimpleDataProvider::RemoveColumns(int column, int count)
{
    CheckColumn(column);
    // The first column must exist; count is then clipped to the columns from there on, and a count
    // below 1 changes nothing.
    count = std::min(count, FColumnCount - column);
    if (count < 1)
        return;
    FColumns.erase(FColumns.begin() + column, FColumns.begin() + column + count);
    FColumnCount -= count;
    FFields.remove(column, count);
    FTypes.remove(column, count);
    FSums.erase(FSums.begin() + column, FSums.begin() + column + count);
}

} // namespace QXGrids
