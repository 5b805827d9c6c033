#pragma once

#include "DataProvider.h"
#include "RunningSum.h"

#include <bit>
#include <vector>

namespace QXGrids {

// The plain in-memory provider: a table of cell values held row by row, with fields defined in
// code by name and value type. Tracks no row states; always local.
//
// Field names match without regard to letter case and need not be unique (the last one wins).
//
// Sums. Each numeric field (ValueTypeNumeric) keeps a running sum that follows every change of
// the table (SetData, row inserts, updates and removals, clearing), so GetSum costs nothing; it
// never drifts (TQXRunningSum), and on the rare read where it has lost too much to rounding it
// is added up again from the column once. Cells count by AggregateNumber: null and empty count
// nothing, text counts the number it reads as, or 0.
// GetSum and GetRangeSum of a numeric field answer a Double (0.0 when nothing counts), or an
// Int64 for a whole-number sum beyond 2^53 that a Double cannot hold exactly; any other field
// has no sum and answers Empty. TQXOrvoGridDataProvider follows the same rule.
class TQXSimpleDataProvider : public TQXGridDataProvider {
    Q_OBJECT
    Q_PROPERTY(bool Insertable READ GetInsertable WRITE SetInsertable)
    Q_PROPERTY(bool Updatable READ GetUpdatable WRITE SetUpdatable)
    Q_PROPERTY(bool Deletable READ GetDeletable WRITE SetDeletable)
public:
    explicit TQXSimpleDataProvider(QObject *owner = nullptr);
    ~TQXSimpleDataProvider() override;

    int GetRowCount() const override { return FRowCount; }
    int GetFieldCount() const override { return FColumnCount; }
    QStringList GetFieldNames() const override { return FFields; }
    QString GetFieldName(int column) const override;
    int GetFieldIndex(const QString &fieldName) const override;
    TQXGridValueType GetValueType(int column) const override;
    // Final and inline: a caller holding the provider itself reads a cell without an indirect call.
    TQXValue GetData(int row, int column) const final;
    void SetData(int row, int column, const TQXValue &value) override;
    TQXValueList GetRow(int row) const override;
    TQXGridDataRowState GetRowState(int) const override { return RowStateNone; }
    void InsertRow(int row, const TQXValueList &values) override;
    void RemoveRow(int row) override;
    void RemoveRows(const QList<int> &rows) override;
    void UpdateRow(int row, const TQXValueList &values) override;
    bool IsLocal() const override { return true; }
    bool CanUpdateRow(int) const override { return FUpdatable; }
    bool CanAppendRow() const override { return FInsertable; }
    bool CanInsertRow(int) const override { return FInsertable; }
    bool CanDeleteRow(int) const override { return FDeletable; }
    bool CanUpdateField(int) const override { return true; }
    int CompareValue(int field, int row1, int row2) const override;
    bool EqualsValue(int field, int row1, int row2) const override;
    TQXValue GetSum(int field) const override;
    TQXValue GetMax(int) const override { return TQXValue(0); }
    TQXValue GetMin(int) const override { return TQXValue(0); }
    TQXValue GetMean(int) const override { return TQXValue(0); }
    TQXValue GetVar(int) const override { return TQXValue(0); }
    TQXValue GetStdev(int) const override { return TQXValue(0); }
    TQXValue GetRangeSum(int field, std::span<const int> rows) const override;
    bool GetSortKeys(int field, std::span<const int> rows, TQXSortKeys &keys) const override;

    // Inserts fields at `column`, typed by valueTypes (text where none is given).
    void InsertColumns(int column, const QStringList &fieldNames, const QList<TQXGridValueType> &valueTypes);
    // Inserts `count` fields named by a "," or ";" separated list; valueTypes is a list of the
    // same form with "n" (numeric), "d" (date-time), "b" (Boolean) or anything else (text);
    // fields without a type take the type of the field inserted before them.
    void InsertColumns(int column, int count, const QString &fieldNames, const QString &valueTypes);
    void RemoveColumns(int column, int count);
    void ClearRows();

    bool GetInsertable() const { return FInsertable; }
    void SetInsertable(bool value) { FInsertable = value; }
    bool GetUpdatable() const { return FUpdatable; }
    void SetUpdatable(bool value) { FUpdatable = value; }
    bool GetDeletable() const { return FDeletable; }
    void SetDeletable(bool value) { FDeletable = value; }

private:
    // The cells of one field. Rows sit in blocks of BlockRows that never move once made, so
    // appending a row writes each byte once, where a growing array would copy it again at every
    // doubling. A cell is its kind (one byte) and eight bytes of payload (the value; unused for
    // text): nine bytes a cell. A field's strings sit in Texts, which its blocks carry from the
    // first text the field holds on; a cell's string is null unless the cell is text.
    class TCellColumn {
    public:
        int Size() const { return FSize; }
        TQXValueKind Kind(int row) const { return Block(row).Kinds[Offset(row)]; }
        TQXValue Get(int row) const
        {
            const TBlock &block = Block(row);
            const std::size_t at = std::size_t(Offset(row));
            const quint64 bits = block.Bits[at];
            switch (block.Kinds[at]) {
            case TQXValueKind::Empty: break;
            case TQXValueKind::Null: return TQXValue::Null();
            case TQXValueKind::Boolean: return TQXValue(bits != 0);
            case TQXValueKind::Integer: return TQXValue(int(qint64(bits)));
            case TQXValueKind::Int64: return TQXValue(qint64(bits));
            case TQXValueKind::Double: return TQXValue(std::bit_cast<double>(bits));
            case TQXValueKind::Currency: return TQXValue(TQXCurrency::FromScaled(qint64(bits)));
            case TQXValueKind::DateTime: return TQXValue(TQXDateTime(std::bit_cast<double>(bits)));
            case TQXValueKind::String: return TQXValue(block.Texts[at]);
            }
            return TQXValue();
        }
        const QString &Text(int row) const { return Block(row).Texts[Offset(row)]; }  // of a text cell
        void Set(int row, const TQXValue &value);
        void Append(const TQXValue &value);
        void Resize(int rows);  // empty cells at the end, or the last ones dropped
        void Clear();
        // Moving cells never allocates, so these do not fail.
        void Insert(int row);          // an empty cell at `row`; the cells from there move down one
        void Remove(int row) noexcept;  // the cells after `row` move up one
        void Move(int from, int to) noexcept;  // cell `to` takes cell `from`'s value; `from` is left unused

    private:
        static constexpr int BlockShift = 12;
        static constexpr int BlockRows = 1 << BlockShift;
        struct TBlock {
            std::vector<TQXValueKind> Kinds;
            std::vector<quint64> Bits;   // as long as Kinds
            std::vector<QString> Texts;  // as long as Kinds while the column has texts, else empty
        };
        static int Offset(int row) { return row & (BlockRows - 1); }
        const TBlock &Block(int row) const { return FBlocks[std::size_t(row >> BlockShift)]; }
        TBlock &Block(int row) { return FBlocks[std::size_t(row >> BlockShift)]; }
        void PushEmpty();
        void MakeTexts();
        void MoveCell(TBlock &from, int a, TBlock &to, int b) noexcept;

        std::vector<TBlock> FBlocks;
        int FSize = 0;
        bool FTexts = false;  // every block carries Texts
    };

    [[noreturn, gnu::cold]] static void RowError(int row);
    [[noreturn, gnu::cold]] static void ColumnError(int column);
    void CheckRow(int row) const;
    void CheckColumn(int column) const;
    // Takes a row's values back from the running sums of the numeric fields.
    void RemoveFromSums(int row);
    // The field's running sum, added up again from the column first when it asks for that.
    const TQXRunningSum &SettledSum(int column) const;
    void InsertFieldSlots(int column, int count);

    std::vector<TCellColumn> FColumns;  // by field index
    int FRowCount = 0;  // rows count even without fields
    int FColumnCount = 0;
    QStringList FFields;                 // by field index
    QList<TQXGridValueType> FTypes;      // by field index
    mutable std::vector<TQXRunningSum> FSums;  // by field index; kept for numeric fields
    bool FInsertable = true;
    bool FUpdatable = true;
    bool FDeletable = true;
};

// Both checks sit on every cell read: one unsigned comparison each, the errors out of line.
inline TQXValue TQXSimpleDataProvider::GetData(int row, int column) const
{
    if (unsigned(row) >= unsigned(FRowCount)) [[unlikely]]
        RowError(row);
    if (unsigned(column) >= unsigned(FColumnCount)) [[unlikely]]
        ColumnError(column);
    return FColumns[std::size_t(column)].Get(row);
}

} // namespace QXGrids
