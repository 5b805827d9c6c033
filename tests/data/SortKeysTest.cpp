/*
 * Checks that the sort keys each data provider hands out order rows exactly as that provider's own
 * CompareValue does. One helper asks for keys over every row in reverse order, checks their count
 * and kind, then compares every pair of rows both ways. A parameterized suite feeds mixtures of
 * cells to the simple provider. One test covers each column type of the typed provider and design
 * time, and one reads a CSV file with a type line.
 */
#include "support/Printing.h"

#include <qxgrids/data/CsvDataProvider.h>
#include <qxgrids/data/SimpleDataProvider.h>
#include <qxgrids/data/TypedDataProvider.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

using namespace QXGrids;

namespace {

// Which kind of keys a case expects: 64-bit integers, or TQXValue cells compared by
// TQXValue::Compare.
enum class Form { Integral, Values };

// The keys a provider hands a sorter must order every pair of rows exactly as its CompareValue
// does: the sorter compares keys instead, and must end with the same order.
void ExpectKeysOrderAsCompareValue(const TQXGridDataProvider &p, int field, Form form)
{
    std::vector<int> rows(std::size_t(p.GetRowCount()));
    // Reversed rows catch a provider that indexes keys by row number instead of by position in the
    // list. With three rows the list is 2,1,0, so key 0 belongs to row 2.
    std::iota(rows.rbegin(), rows.rend(), 0);  // any order of rows: last first
    TQXSortKeys keys;
    ASSERT_TRUE(p.GetSortKeys(field, rows, keys));
    ASSERT_EQ(keys.Count(), rows.size());
    EXPECT_EQ(keys.IsIntegral(), form == Form::Integral);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows.size(); ++j) {
            // For integer keys, (a > b) - (a < b) gives -1, 0 or 1, so CompareValue must answer
            // exactly these numbers to match. The pairs with i == j require equal keys to give 0.
            const int byKeys = keys.IsIntegral() ? (keys.Integers()[i] > keys.Integers()[j]) - (keys.Integers()[i] < keys.Integers()[j])
                                                 : TQXValue::Compare(keys.Values()[i], keys.Values()[j]);
            EXPECT_EQ(byKeys, p.CompareValue(field, rows[i], rows[j]))
                << "rows " << rows[i] << " and " << rows[j] << ": " << p.GetData(rows[i], field).DebugString().toStdString()
                << " and " << p.GetData(rows[j], field).DebugString().toStdString();
        }
    }
}

// NaN, infinity and the lowest 64-bit integer sit at the edges of the orders the keys must keep.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const qint64 kMin64 = std::numeric_limits<qint64>::min();

// The name becomes the test name's suffix, the cells fill one numeric column row by row, and form
// is the key kind expected.
struct CellsCase {
    const char *name;
    TQXValueList cells;
    Form form;
};

class SimpleProviderKeys : public testing::TestWithParam<CellsCase> {};

TEST_P(SimpleProviderKeys, OrderAsCompareValue)
{
    TQXSimpleDataProvider p;
    p.InsertColumns(0, {"V"}, {ValueTypeNumeric});
    for (const TQXValue &v : GetParam().cells)
        p.InsertRow(p.GetRowCount(), {v});
    ExpectKeysOrderAsCompareValue(p, 0, GetParam().form);
}

// Integers, doubles with NaN, signed zeros and infinities, booleans, currency, and integers up to
// 2^53 beside doubles all expect integer keys. So does the lowest integer when no null is beside
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleProviderKeys,
    testing::Values(
        CellsCase{"Integers", {3, qint64(1) << 60, -7, 3, kMin64, 0}, Form::Integral},
        CellsCase{"IntegersNullsAndEmpties", {3, TQXValue::Null(), -7, TQXValue(), 3, TQXValue::Null()}, Form::Integral},
        CellsCase{"Doubles", {2.5, -0.0, 0.0, kNaN, -kInf, kInf, TQXValue::Null(), -1e-300, 1e300, TQXValue(), kNaN}, Form::Integral},
        CellsCase{"IntegersAmongDoubles", {2, 2.0, 2.5, -3, TQXValue(TQXDateTime(2.25)), qint64(1) << 53, 9007199254740992.0}, Form::Integral},
        CellsCase{"Booleans", {true, false, TQXValue::Null(), true}, Form::Integral},
        CellsCase{"Currency", {TQXCurrency::FromScaled(5), TQXCurrency::FromScaled(-5), TQXValue()}, Form::Integral},
        // Mixtures without one integral order keep the cells.
        CellsCase{"IntegersBeyondDoublesAmongDoubles", {(qint64(1) << 53) + 1, 9007199254740992.0, 1.5}, Form::Values},
        CellsCase{"BooleansAmongIntegers", {true, 0, -1, false}, Form::Values},
        CellsCase{"CurrencyAmongIntegers", {TQXCurrency::FromScaled(15000), 1, 2}, Form::Values},
        CellsCase{"LowestIntegerBesideANull", {kMin64, TQXValue::Null(), kMin64 + 1, TQXValue()}, Form::Values},
        CellsCase{"Text", {"b", "a", TQXValue::Null(), "B", ""}, Form::Values},
        CellsCase{"TextAmongNumbers", {"10", 9, "9", "abc", 10, TQXValue::Null(), 2.5}, Form::Values}),
    [](const auto &info) { return std::string(info.param.name); });

// Each of the eight column types gets its own field, and only text is expected to keep its cells.
// Row 2 is all nulls, so every column has a null to place.
TEST(TypedProviderKeys, EveryColumnTypeOrdersAsCompareValue)
{
    TQXOrvoGridDataProvider p;
    p.Fields().Add("Text", odtText);
    p.Fields().Add("Bool", odtBool);
    p.Fields().Add("Byte", odtByte);
    p.Fields().Add("Int16", odtInt16);
    p.Fields().Add("Int", odtInt);
    p.Fields().Add("Int64", odtInt64);
    p.Fields().Add("Float", odtFloat);
    p.Fields().Add("Date", odtDate);
    p.AppendRow({"b", true, 200, -300, -5, kMin64 + 3, -0.0, TQXDateTime(45000.5)});
    p.AppendRow({"a", false, 7, 300, 8, qint64(1) << 62, kNaN, TQXDateTime(-3.25)});
    p.AppendRow({TQXValue::Null(), TQXValue::Null(), TQXValue::Null(), TQXValue::Null(), TQXValue::Null(),
                 TQXValue::Null(), TQXValue::Null(), TQXValue::Null()});
    p.AppendRow({"", false, 0, 0, 0, 0, 0.0, TQXDateTime(0)});
    p.AppendRow({"B", true, 255, -32768, -2147483647 - 1, -1, -kInf, TQXDateTime(45000.5)});
    for (int field = 0; field < p.GetFieldCount(); ++field)
        ExpectKeysOrderAsCompareValue(p, field, field == 0 ? Form::Values : Form::Integral);

    // The one key that nulls take is a value a 64-bit column may hold: then its cells are kept.
    p.SetData(0, 5, kMin64);
    ExpectKeysOrderAsCompareValue(p, 5, Form::Values);
    p.SetData(2, 5, 1);  // no null left: the plain integers again
    ExpectKeysOrderAsCompareValue(p, 5, Form::Integral);

    // At design time every row reads the same design value: no keys are offered.
    p.SetDesigning(true);
    TQXSortKeys keys;
    // Field 4, the Int column that gave integer keys above, now gives none.
    EXPECT_FALSE(p.GetSortKeys(4, std::vector<int>{0, 1}, keys));
}

TEST(CsvProviderKeys, NumericFieldsAsNumbersAndTextAsText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("data.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds a header n,t, then the line at index 1 that SetTypeLine names, then seven
    // data rows.
    file.write("n,t\nN,x\n1.2,b\n-0,a\nabc,B\n1e3,\n0,b\n,10\n-7.5,9\n");
    file.close();
    TQXCsvDataProvider p;
    p.SetAutoSave(false);
    p.SetTypeLine(1);
    p.SetFileName(path);
    ASSERT_EQ(p.GetRowCount(), 7);
    // The first column must give integer keys despite abc and an empty cell, while the digit texts
    // 10 and 9 in the second stay text.
    ExpectKeysOrderAsCompareValue(p, 0, Form::Integral);
    ExpectKeysOrderAsCompareValue(p, 1, Form::Values);
}

} // namespace
