/*
 * Tests for TQXItemModelDataProvider, which shows the top-level rows of a Qt item model as grid
 * rows, with the horizontal headers as field names. TableModel is a flat test model whose helpers
 * change its rows and emit the matching model signals. ViewRecorder logs the keys the provider
 * shows right after each row insert or remove, so tests see every intermediate view. The tests
 * cover reading cells through the model index and roles, type guessing, how model signals become
 * provider notifications, writes through the model's flags and setData, and what happens when the
 * model is replaced or destroyed.
 */
#include "support/Errors.h"
#include "support/Printing.h"
#include "support/Recorders.h"

#include <qxgrids/data/ItemModelDataProvider.h>

#include <QDate>
#include <QDateTime>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <tuple>

#include <memory>

using namespace QXGrids;
using QXTest::DataRecorder;
using QXTest::ErrorOf;

namespace {

// A small table model: column 0 an editable key, column 1 read-only text, column 2 answering
// Qt::DisplayRole only. Rows can be inserted, removed and moved.
class TableModel : public QAbstractTableModel {
public:
    // Outer index is the row and inner index the column. Tests change it directly when they want
    // no signal to be emitted.
    QList<QList<QVariant>> rows;
    QStringList headers{"Key", "Name", "Shown"};
    // When false, insertRows and removeRows return false, which the tests use to check the
    // provider's refusal errors.
    bool resizable = true;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(headers.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the edit and display roles answer. Column 2 gives nothing under Qt::EditRole, which
        // exercises the provider's fallback to Qt::DisplayRole.
        if (role != Qt::EditRole && role != Qt::DisplayRole)
            return {};
        if (index.column() == 2 && role == Qt::EditRole)
            return {};
        // QList::value gives an invalid QVariant for a column beyond a short row instead of
        // failing.
        return rows[index.row()].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headers.value(section);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only column 0 is editable, and the provider's CanUpdateField and CanUpdateCell follow
        // these flags.
        return index.column() == 0 ? f | Qt::ItemIsEditable : f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Returning false for other roles or columns is what the provider reports as a refused
        // value.
        if (role != Qt::EditRole || index.column() != 0)
            return false;
        rows[index.row()][0] = value;
        emit dataChanged(index, index, {Qt::EditRole});
        return true;
    }
    bool insertRows(int row, int count, const QModelIndex &parent) override
    {
        if (!resizable || parent.isValid())
            return false;
        beginInsertRows({}, row, row + count - 1);
        for (int i = 0; i < count; ++i)
            rows.insert(row, QList<QVariant>{QVariant(), QStringLiteral("new"), QVariant()});
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent) override
    {
        if (!resizable || parent.isValid())
            return false;
        beginRemoveRows({}, row, row + count - 1);
        rows.remove(row, count);
        endRemoveRows();
        return true;
    }

    // Rows keyed k0, k1, ...: {k, "n<k>", "s<k>"}.
    void Fill(int count)
    {
        beginResetModel();
        rows.clear();
        for (int k = 0; k < count; ++k)
            rows << QList<QVariant>{k, QStringLiteral("n%1").arg(k), QStringLiteral("s%1").arg(k)};
        endResetModel();
    }
    void InsertKeys(int at, QList<int> keys)
    {
        // The whole range is announced in one begin/end pair, so the provider has to split it into
        // per-row notifications itself.
        beginInsertRows({}, at, at + int(keys.size()) - 1);
        for (int i = 0; i < keys.size(); ++i)
            rows.insert(at + i, QList<QVariant>{keys[i], QStringLiteral("n"), QStringLiteral("s")});
        endInsertRows();
    }
    void Remove(int first, int last)
    {
        beginRemoveRows({}, first, last);
        rows.remove(first, last - first + 1);
        endRemoveRows();
    }
    void Move(int first, int last, int destination)
    {
        beginMoveRows({}, first, last, {}, destination);
        const QList<QList<QVariant>> moved = rows.mid(first, last - first + 1);
        rows.remove(first, last - first + 1);
        // The destination counts positions before the move. When it lies past the range, removing
        // the range shifts it back: Move(0, 1, 4) on five rows reinserts the two rows at 4 - 2 =
        // 2.
        const int at = destination > last ? destination - int(moved.size()) : destination;
        for (int i = 0; i < moved.size(); ++i)
            rows.insert(at + i, moved[i]);
        endMoveRows();
    }
    void ChangeRows(int first, int last, int left, int right)
    {
        // An empty role list means every role of the range changed.
        emit dataChanged(index(first, left), index(last, right), {});
    }
    void Relayout()
    {
        emit layoutAboutToBeChanged();
        // The rows are reordered between the layout signals without updating persistent indexes,
        // so a provider can only reread the model.
        std::reverse(rows.begin(), rows.end());
        emit layoutChanged();
    }
    void AddColumn()
    {
        // The new column goes at index 3, after the three existing headers, and each row gets an
        // empty cell for it.
        beginInsertColumns({}, 3, 3);
        headers << QStringLiteral("Extra");
        for (auto &row : rows)
            row << QVariant();
        endInsertColumns();
    }
};

// Also writes, after each row notification, the keys the provider shows at that moment, so
// that a test sees every intermediate view a listener could read.
class ViewRecorder : public DataRecorder {
public:
    // Must be set before the recorder hears anything, because Keys dereferences it.
    const TQXGridDataProvider *provider = nullptr;
    void OnDataRowInserted(int row) override
    {
        DataRecorder::OnDataRowInserted(row);
        // The view is logged right after the notification record, so each record is followed by
        // the keys a listener would read at that moment.
        log << Keys();
    }
    void OnDataRowRemoved(int row) override
    {
        DataRecorder::OnDataRowRemoved(row);
        log << Keys();
    }
    QString Keys() const
    {
        QStringList keys;
        for (int r = 0; r < provider->GetRowCount(); ++r)
            keys << provider->GetData(r, 0).ToString();
        return keys.join(' ');
    }
};

class ItemModelProvider : public testing::Test {
protected:
    ViewRecorder rec;  // outlives the provider
    TableModel model;
    // Declared last so it is destroyed first, before the model and the recorder it is connected
    // to.
    TQXItemModelDataProvider p{&model};

    void SetUp() override
    {
        // The model is filled before the listener is attached, so tests start with keys 0 to 4 and
        // an empty recorder.
        model.Fill(5);
        rec.provider = &p;
        p.AddListener(&rec);
    }
};

// A cell is addressed through the model's index: out of range it names the row or the field
// in error; inside the range, a cell the model gives no index for has no value. A string read
// from a cell leaves the model's own string as it was.
TEST_F(ItemModelProvider, CellsAreReadThroughTheModelsIndex)
{
    class Holes : public TableModel {
    public:
        QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
        {
            // Only cell (1, 1) gets an invalid index.
            return row == 1 && column == 1 ? QModelIndex() : TableModel::index(row, column, parent);
        }
        QVariant data(const QModelIndex &index, int role) const override
        {
            return index.isValid() ? TableModel::data(index, role) : QVariant();
        }
    } holes;
    holes.Fill(3);
    TQXItemModelDataProvider q(&holes);
    // A cell without an index reads as no value, not as an error.
    EXPECT_TRUE(q.GetData(1, 1).IsEmpty());
    EXPECT_EQ(q.GetData(1, 0), TQXValue(1));
    EXPECT_EQ(q.GetData(2, 1), TQXValue("n2"));
    // The row is checked before the column, so (3, 3) reports the row.
    for (const auto &[row, field, error] : {std::tuple{3, 0, "Row 3 is invalid index."}, {-1, 0, "Row -1 is invalid index."},
                                            {0, 3, "Column 3 is invalid index."}, {0, -1, "Column -1 is invalid index."},
                                            {3, 3, "Row 3 is invalid index."}})
        EXPECT_EQ(ErrorOf([&] { q.GetData(row, field); }), QString::fromLatin1(error));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(p.GetData(2, 1).IsIdentical(TQXValue("n2")));
    EXPECT_EQ(model.rows[2][1], QVariant(QStringLiteral("n2")));
}

TEST_F(ItemModelProvider, FieldsValuesAndGuessedTypes)
{
    EXPECT_EQ(p.GetRowCount(), 5);
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Key", "Name", "Shown"}));
    EXPECT_EQ(p.GetFieldIndex("name"), 1);
    EXPECT_EQ(p.GetFieldIndex("nope"), -1);
    // GetFieldName past the last field returns an empty string, while GetData throws for the same
    // column.
    EXPECT_EQ(p.GetFieldName(7), QString());
    EXPECT_EQ(p.GetData(3, 0), TQXValue(3));
    EXPECT_EQ(p.GetData(3, 2), TQXValue("s3"));  // Qt::DisplayRole when Qt::EditRole is empty
    EXPECT_EQ(p.GetRow(1), TQXValueList({1, "n1", "s1"}));
    EXPECT_TRUE(p.IsLocal());
    EXPECT_EQ(ErrorOf([&] { p.GetData(5, 0); }), "Row 5 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { p.GetData(0, 3); }), "Column 3 is invalid index.");

    // The first non-empty value decides; an empty column reads as text until a value arrives.
    model.rows[0] = {QVariant(), true, QDate(2024, 1, 2)};
    model.rows[1][1] = QVariant(false);
    EXPECT_EQ(p.GetValueType(0), ValueTypeNumeric);
    EXPECT_EQ(p.GetValueType(1), ValueTypeBool);
    EXPECT_EQ(p.GetValueType(2), ValueTypeDateTime);
    EXPECT_EQ(p.GetData(0, 2), TQXValue(TQXDateTime::FromDate(2024, 1, 2)));
    // A field past the end guesses as text instead of throwing. SetValueType on such a field does
    // throw.
    EXPECT_EQ(p.GetValueType(9), ValueTypeText);
    // An explicit type overrides the guess, and std::nullopt restores the guessed type.
    p.SetValueType(0, ValueTypeText);
    EXPECT_EQ(p.GetValueType(0), ValueTypeText);
    p.SetValueType(0, std::nullopt);
    EXPECT_EQ(p.GetValueType(0), ValueTypeNumeric);
    EXPECT_EQ(ErrorOf([&] { p.SetValueType(3, ValueTypeBool); }), "Column 3 is invalid index.");

    TableModel empty;
    empty.Fill(2);
    for (auto &row : empty.rows)
        row[0] = QVariant();
    TQXItemModelDataProvider q(&empty);
    EXPECT_EQ(q.GetValueType(0), ValueTypeText);
    empty.setData(empty.index(1, 0), 2.5, Qt::EditRole);
    // The guess is not fixed when first made: once 2.5 arrives in the previously empty column, it
    // reads as numeric.
    EXPECT_EQ(q.GetValueType(0), ValueTypeNumeric);
    EXPECT_EQ(p.CompareValue(0, 1, 2), -1);  // the base rule over the read values
    // Direct edits of model.rows emit no signals, so the provider announced nothing during this
    // test.
    EXPECT_EQ(rec.Take(), QStringList());
}

TEST_F(ItemModelProvider, RangesAreAnnouncedRowByRowWithMatchingViews)
{
    model.InsertKeys(1, {10, 11, 12});
    // One three-row insert becomes three RowInserted records in ascending order. Each view shows
    // only the rows announced so far.
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(1)", "0 10 1 2 3 4", "RowInserted(2)", "0 10 11 1 2 3 4",
                                       "RowInserted(3)", "0 10 11 12 1 2 3 4"}));
    model.InsertKeys(7, {13});
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(7)", "0 10 11 12 1 2 3 13 4"}));
    model.Remove(2, 4);
    // Removal is announced from the last row to the first, so each announced index still names the
    // same row in the view at that moment.
    EXPECT_EQ(rec.Take(), QStringList({"RowRemoved(4)", "0 10 11 12 2 3 13 4", "RowRemoved(3)", "0 10 11 2 3 13 4",
                                       "RowRemoved(2)", "0 10 2 3 13 4"}));
    model.Remove(0, 0);
    EXPECT_EQ(rec.Take(), QStringList({"RowRemoved(0)", "10 2 3 13 4"}));
    EXPECT_EQ(p.GetRow(0), TQXValueList({10, "n", "s"}));
}

TEST_F(ItemModelProvider, OtherSignals)
{
    // Pairs a model change with the notifications the provider should send for it.
    struct Case {
        const char *name;
        std::function<void(TableModel &)> change;
        QStringList heard;
    } cases[] = {
        {"one cell", [](TableModel &m) { m.setData(m.index(2, 0), 7, Qt::EditRole); }, {"ValueChanged(2,0)"}},
        {"one column", [](TableModel &m) { m.ChangeRows(1, 2, 1, 1); }, {"ValueChanged(1,1)", "ValueChanged(2,1)"}},
        {"rows", [](TableModel &m) { m.ChangeRows(3, 4, 0, 2); }, {"RowUpdated(3)", "RowUpdated(4)"}},
        {"other role",
         [](TableModel &m) { emit m.dataChanged(m.index(0, 0), m.index(0, 0), {Qt::ToolTipRole}); },
         {}},
        {"move", [](TableModel &m) { m.Move(0, 1, 4); }, {"Refresh"}},
        {"layout", [](TableModel &m) { m.Relayout(); }, {"Refresh"}},
        {"reset", [](TableModel &m) { m.Fill(2); }, {"Reset"}},
        {"column", [](TableModel &m) { m.AddColumn(); }, {"Reset"}},
        {"header", [](TableModel &m) { emit m.headerDataChanged(Qt::Horizontal, 0, 0); }, {"Reset"}},
        {"row header", [](TableModel &m) { emit m.headerDataChanged(Qt::Vertical, 0, 0); }, {}},
    };
    // The cases cover four mappings. A change inside one column gives one ValueChanged per cell,
    // and a change spanning all columns gives one RowUpdated per row. Other roles and vertical
    // headers are ignored. Moves and layout changes give Refresh, while resets, new columns and
    // horizontal header changes give Reset.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from five fresh rows. The Reset this refill causes is cleared by the
        // next Take.
        model.Fill(5);
        rec.Take();
        c.change(model);
        EXPECT_EQ(rec.Take(), c.heard);
    }
    // The column added by the "column" case stays, because Fill replaces rows but not headers.
    EXPECT_EQ(p.GetFieldCount(), 4);
    EXPECT_EQ(p.GetFieldName(3), "Extra");
    model.Fill(3);
    // After moving row 2 to the top, row 0 reads key 2 straight from the model.
    model.Move(2, 2, 0);
    EXPECT_EQ(p.GetData(0, 0), TQXValue(2));
}

TEST_F(ItemModelProvider, WritesFollowTheModelsFlags)
{
    // Field 5 is past the end, so it is not updatable. Row 9 is outside the rows, and column 2
    // lacks the editable flag.
    EXPECT_TRUE(p.CanUpdateField(0));
    EXPECT_FALSE(p.CanUpdateField(1));
    EXPECT_FALSE(p.CanUpdateField(5));
    EXPECT_TRUE(p.CanUpdateRow(0));
    EXPECT_FALSE(p.CanUpdateRow(9));
    EXPECT_FALSE(p.CanUpdateCell(0, 2));
    p.SetData(1, 0, 42);
    EXPECT_EQ(model.rows[1][0], QVariant(42));
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(1,0)"}));
    EXPECT_EQ(ErrorOf([&] { p.SetData(1, 1, "x"); }), "Cell (1, 1) is read-only.");
    EXPECT_EQ(ErrorOf([&] { p.SetData(9, 0, "x"); }), "Row 9 is invalid index.");

    // A list shorter than the row writes only the fields given.
    p.UpdateRow(2, {20});
    EXPECT_EQ(rec.Take(), QStringList({"RowUpdated(2)"}));
    EXPECT_EQ(p.GetData(2, 0), TQXValue(20));
    // Column 0 takes 21 before the model refuses column 1. The row is still announced as updated,
    // and 21 stays, as the later views show.
    EXPECT_EQ(ErrorOf([&] { p.UpdateRow(2, {21, "no"}); }), "The model refused the value for cell (2, 1).");
    EXPECT_EQ(rec.Take(), QStringList({"RowUpdated(2)"}));

    // The inserted row is announced once, with its values already in place.
    p.InsertRow(1, {99});
    // The view right after the notification already shows 99 at row 1.
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(1)", "0 99 42 21 3 4"}));
    p.RemoveRow(0);
    EXPECT_EQ(rec.Take(), QStringList({"RowRemoved(0)", "99 42 21 3 4"}));
    // The indices are sorted and duplicates and out-of-range ones dropped, giving one
    // RowsRemoved(0,3). Removing 99 and 3 from "99 42 21 3 4" leaves "42 21 4".
    p.RemoveRows({3, 0, 3, 9});
    EXPECT_EQ(rec.Take(), QStringList({"RowsRemoved(0,3)"}));
    EXPECT_EQ(rec.Keys(), "42 21 4");
    // With no valid index left, nothing is removed and nothing is announced.
    p.RemoveRows({7});
    EXPECT_EQ(rec.Take(), QStringList());

    model.resizable = false;
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(0, {}); }), "The model refused to insert row 0.");
    EXPECT_EQ(ErrorOf([&] { p.RemoveRow(0); }), "The model refused to remove row 0.");
    EXPECT_EQ(ErrorOf([&] { p.RemoveRows({0, 1}); }), "The model refused to remove row 1.");
    // Three rows remain, so inserting at 3 would append, while 4 lies outside the valid positions.
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(4, {}); }), "Row 4 is invalid index.");
    // These switches turn row insertion and deletion off regardless of the model's answers.
    // Insertion is then rejected with its own message.
    p.SetInsertable(false);
    p.SetDeletable(false);
    EXPECT_FALSE(p.CanInsertRow(0));
    EXPECT_FALSE(p.CanAppendRow());
    EXPECT_FALSE(p.CanDeleteRow(0));
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(0, {}); }), "Rows cannot be inserted.");
    // None of the refused calls sent a notification.
    EXPECT_EQ(rec.Take(), QStringList());
}

TEST(ItemModelProviderLife, ADestroyedModelLeavesItEmpty)
{
    DataRecorder rec;
    auto model = std::make_unique<TableModel>();
    model->Fill(3);
    TQXItemModelDataProvider p(model.get());
    p.AddListener(&rec);
    // Destroying the model makes the provider drop it and announce Reset. Afterwards it behaves as
    // if it had no rows and no fields.
    model.reset();
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetModel(), nullptr);
    EXPECT_EQ(p.GetRowCount(), 0);
    EXPECT_EQ(p.GetFieldCount(), 0);
    EXPECT_FALSE(p.CanAppendRow());
    EXPECT_FALSE(p.CanUpdateField(0));
    EXPECT_EQ(ErrorOf([&] { p.GetData(0, 0); }), "Row 0 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { p.SetData(0, 0, 1); }), "Row 0 is invalid index.");
    EXPECT_EQ(ErrorOf([&] { p.InsertRow(0, {}); }), "Row 0 is invalid index.");
    // Removing rows with no model is silently a no-op.
    p.RemoveRows({0});

    // A new model, and one that dies after the provider.
    auto other = std::make_unique<QStandardItemModel>(2, 2);
    // Setting a new model announces Reset and reads its row count.
    p.SetModel(other.get());
    EXPECT_EQ(rec.Take(), QStringList({"Reset"}));
    EXPECT_EQ(p.GetRowCount(), 2);
    {
        // A second provider on the same model comes and goes without cutting p's own connection to
        // the model, as the next ValueChanged shows.
        TQXItemModelDataProvider q(other.get());
    }
    other->setData(other->index(0, 0), "x");
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(0,0)"}));
    p.RemoveListener(&rec);
}

// Cell values are what TQXValue::FromVariant makes of the model's variants; a date is its day,
// an invalid date or date-time no value.
TEST(ItemModelProviderStandard, ValuesConvertLikeVariants)
{
    // QStandardItemModel stores the value under Qt::EditRole and answers Qt::DisplayRole with it
    // as well.
    QStandardItemModel model(1, 1);
    TQXItemModelDataProvider p(&model);
    const QVariant variants[] = {QVariant(7), QVariant(2.5), QVariant(QStringLiteral("x")), QVariant(true),
                                 QVariant(qint64(1) << 40), QVariant(1.5f),
                                 QVariant(QDateTime(QDate(2024, 3, 1), QTime(6, 0))), QVariant::fromValue(nullptr)};
    for (const QVariant &v : variants) {
        // The variant's type name labels any failure.
        SCOPED_TRACE(v.typeName());
        model.setData(model.index(0, 0), v, Qt::EditRole);
        EXPECT_TRUE(p.GetData(0, 0).IsIdentical(TQXValue::FromVariant(v)));
    }
    model.setData(model.index(0, 0), QDate(2024, 3, 1), Qt::EditRole);
    EXPECT_TRUE(p.GetData(0, 0).IsIdentical(TQXValue(TQXDateTime::FromDate(2024, 3, 1))));
    // An invalid variant, date or date-time reads as no value.
    for (const QVariant &v : {QVariant(), QVariant(QDate()), QVariant(QDateTime())}) {
        model.setData(model.index(0, 0), v, Qt::EditRole);
        EXPECT_TRUE(p.GetData(0, 0).IsEmpty());
    }
}

// Each kind of variant a model may answer, under Qt::EditRole or (with none there) under
// Qt::DisplayRole, reads as TQXValue::FromVariant converts it, except that a date is its day and
// an invalid date or date-time no value. Typed nulls read as their type's default, as the
// general conversion reads them; the model's own strings stay as they were.
TEST(ItemModelProviderStandard, EveryKindOfVariantReadsInBothRoles)
{
    class OneCell : public QAbstractTableModel {
    public:
        QVariant value;
        int role = Qt::EditRole;
        int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
        int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
        // Answers only the role currently chosen, so every case is read once directly and once
        // through the display-role fallback.
        QVariant data(const QModelIndex &, int asked) const override { return asked == role ? value : QVariant(); }
    } model;
    TQXItemModelDataProvider p(&model);
    const QString shared = QStringLiteral("shared text");
    struct Case {
        QVariant variant;
        TQXValue expected;
    };
    // QVariant(QMetaType) builds a typed null, which reads as its type's default. A QByteArray
    // reads as text, a float reads as a double, and 1899-12-30 reads as date-time 0.
    const Case cases[] = {
        {QVariant(7), TQXValue(7)},
        {QVariant(-2147483647 - 1), TQXValue(-2147483647 - 1)},
        {QVariant(2.5), TQXValue(2.5)},
        {QVariant(-0.0), TQXValue(-0.0)},
        {QVariant(shared), TQXValue(shared)},
        {QVariant(QString()), TQXValue(QString())},
        {QVariant(QStringLiteral("")), TQXValue(QStringLiteral(""))},
        {QVariant(true), TQXValue(true)},
        {QVariant(false), TQXValue(false)},
        {QVariant(qint64(1) << 40), TQXValue(qint64(1) << 40)},
        {QVariant(1.5f), TQXValue(1.5)},
        {QVariant(QDate(2024, 3, 1)), TQXValue(TQXDateTime::FromDate(2024, 3, 1))},
        {QVariant(QDate(1899, 12, 30)), TQXValue(TQXDateTime(0))},
        {QVariant(QDate()), TQXValue()},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(6, 0))),
         TQXValue::FromVariant(QVariant(QDateTime(QDate(2024, 3, 1), QTime(6, 0))))},
        {QVariant(QDateTime()), TQXValue()},
        {QVariant(QMetaType::fromType<int>()), TQXValue(0)},
        {QVariant(QMetaType::fromType<double>()), TQXValue(0.0)},
        {QVariant(QMetaType::fromType<bool>()), TQXValue(false)},
        {QVariant(QMetaType::fromType<QString>()), TQXValue(QString())},
        {QVariant::fromValue(nullptr), TQXValue::Null()},
        {QVariant(QByteArray("bytes")), TQXValue("bytes")},
        {QVariant(), TQXValue()},
    };
    for (const int role : {int(Qt::EditRole), int(Qt::DisplayRole)}) {
        model.role = role;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.variant.typeName() ? c.variant.typeName() : "invalid") + " role "
                         + std::to_string(role));
            model.value = c.variant;
            // Reading twice checks that the first read does not change what the second one
            // returns.
            for (int read = 0; read < 2; ++read)
                EXPECT_TRUE(p.GetData(0, 0).IsIdentical(c.expected)) << p.GetData(0, 0).DebugString().toStdString();
        }
    }
    // The string handed to the model is still unchanged after all the reads.
    EXPECT_EQ(shared, QStringLiteral("shared text"));
}

TEST(ItemModelProviderStandard, StandardItemModelSignals)
{
    ViewRecorder rec;
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"Key", "Name"});
    TQXItemModelDataProvider p(&model);
    rec.provider = &p;
    p.AddListener(&rec);
    // Builds a row whose key is an int under Qt::EditRole, which makes column 0 guess as numeric,
    // and whose name is plain text.
    const auto row = [](int key) {
        auto *k = new QStandardItem;
        k->setData(key, Qt::EditRole);
        return QList<QStandardItem *>{k, new QStandardItem(QStringLiteral("n%1").arg(key))};
    };
    model.appendRow(row(1));
    model.appendRow(row(3));
    model.insertRow(1, row(2));
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(0)", "1", "RowInserted(1)", "1 3", "RowInserted(1)", "1 2 3"}));
    EXPECT_EQ(p.GetValueType(0), ValueTypeNumeric);
    EXPECT_EQ(p.GetFieldNames(), QStringList({"Key", "Name"}));

    // A child row under item 0 belongs to a tree and is not a data row, so nothing is announced.
    model.item(0)->appendRow(row(9));  // a child row of a tree: not a data row
    model.insertRows(0, 2);
    // The two new rows have empty keys, which show as leading spaces in the views.
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(0)", " 1 2 3", "RowInserted(1)", "  1 2 3"}));
    model.removeRows(0, 2);
    // As with TableModel, removal is announced from the last row to the first.
    EXPECT_EQ(rec.Take(), QStringList({"RowRemoved(1)", " 1 2 3", "RowRemoved(0)", "1 2 3"}));
    model.item(1, 0)->setData(5, Qt::EditRole);
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(1,0)"}));
    model.sort(0);
    // Sorting emits a layout change, which the provider answers with Refresh.
    EXPECT_EQ(rec.Take(), QStringList({"Refresh"}));
    EXPECT_EQ(rec.Keys(), "1 3 5");
    p.SetData(0, 1, "edited");
    EXPECT_EQ(rec.Take(), QStringList({"ValueChanged(0,1)"}));
    EXPECT_EQ(model.item(0, 1)->text(), "edited");
    // Inserting at the row count appends the row.
    p.InsertRow(3, {4, "four"});
    EXPECT_EQ(rec.Take(), QStringList({"RowInserted(3)", "1 3 5 4"}));
    p.RemoveRows({0, 2});
    EXPECT_EQ(rec.Take(), QStringList({"RowsRemoved(0,2)"}));
    model.insertColumn(2);
    // Only the first notification is checked, because the model may emit further signals for the
    // same change.
    EXPECT_EQ(rec.Take().value(0), "Reset");
    model.clear();
    EXPECT_EQ(rec.Take().value(0), "Reset");
    EXPECT_EQ(p.GetRowCount(), 0);
}

} // namespace
