/*
 * Tests the expression runtimes that answer identifiers such as value, prev, row, datarow,
 * checked, len, sum and max while a parsed expression is evaluated against a grid cell, a row, a
 * column footer or a group footer. Each test builds a GridFixture, binds a runtime to a cell,
 * index, item or column, then compares the TQXValue result or the error text that QXTest::ErrorOf
 * catches. kCellCases is shared: the parameterized suite runs it against the cell runtime, and a
 * plain test reruns every case but "Checked" against the validation runtime. As the expectations
 * show, the fixture's data is A = row, B = 10 × row and C = 100 × row.
 */
#include "grid/ColumnTree.h"
#include "support/Errors.h"
#include "support/Printing.h"

#include <qxgrids/expressions/ExpressionParser.h>
#include <qxgrids/expressions/ExpressionTree.h>
#include <qxgrids/grid/Runtimes.h>
#include <qxgrids/model/GroupedItemProvider.h>

#include <gtest/gtest.h>

using namespace QXGrids;
using QXTest::GridFixture;

namespace {

// Parses and evaluates in one step, so a parse error and an unknown identifier both surface from
// this call, which is where the ErrorOf checks catch them.
TQXValue Evaluate(const QString &text, TQXExpressionRuntime &runtime)
{
    return TQXExpressionParser::Parse(text)->Evaluate(runtime);
}

// name labels each instantiated test through ByCaseName, and the validation test matches it to
// skip the "Checked" case.
struct RuntimeCase {
    const char *name;
    const char *expression;
    TQXValue expected;
};

// Row 3 of the fixture (A = 3, B = 30, C = 300), column B, item 3 checked.
class RuntimeOverACell : public testing::TestWithParam<RuntimeCase> {
protected:
    RuntimeOverACell()
    {
        f.Build("A,B,C");
        // Checks item 3 so that "checked" is true for the row every cell case reads.
        f.grid->GetItemSource()->CheckItem(3, true);
    }
    GridFixture f;
};

TEST_P(RuntimeOverACell, CellRuntime)
{
    // Row 3, column B: value is 30, and the column index answered for B is 1.
    QXTest::DataCell cell(f.grid->GetIndex(3, f["B"]));
    TQXDataCellExpressionRuntime runtime;
    runtime.SetCell(&cell);
    EXPECT_EQ(Evaluate(QString::fromLatin1(GetParam().expression), runtime), GetParam().expected);
}

// Each expected value follows from row 3, column B: value[0] reads A = 3, value['C'] reads 300,
// and datarow 3 mod 2 is 1.
const RuntimeCase kCellCases[] = {
    RuntimeCase{"Value", "value", TQXValue(30)},
    RuntimeCase{"PrevIsValue", "prev = value", TQXValue(true)},
    RuntimeCase{"Row", "row", TQXValue(3)},
    RuntimeCase{"DataRow", "datarow mod 2 = 1", TQXValue(true)},
    RuntimeCase{"Index", "index", TQXValue(1)},
    RuntimeCase{"Column", "column", TQXValue(1)},
    RuntimeCase{"Checked", "checked", TQXValue(true)},
    RuntimeCase{"Len", "len", TQXValue(2)},
    RuntimeCase{"FieldByIndex", "value[0]", TQXValue(3)},
    RuntimeCase{"FieldByName", "value['C'] > 100", TQXValue(true)},
};

INSTANTIATE_TEST_SUITE_P(Names, RuntimeOverACell, testing::ValuesIn(kCellCases), QXTest::ByCaseName());

// The validation runtime answers every name but "checked" as the cell runtime does.
TEST(Runtimes, CellValidationRuntimeAnswersAsTheCellRuntime)
{
    GridFixture f;
    f.Build("A,B,C");
    TQXDataCellValidationRuntime runtime;
    // Binds by grid index rather than through a DataCell, and no item is checked here, so
    // "checked" is not an identifier for this runtime.
    runtime.SetIndex(f.grid->GetIndex(3, f["B"]));
    for (const RuntimeCase &c : kCellCases) {
        if (QString::fromLatin1(c.name) == "Checked")
            continue;
        EXPECT_EQ(Evaluate(QString::fromLatin1(c.expression), runtime), c.expected) << c.name;
    }
    EXPECT_EQ(QXTest::ErrorOf([&] { Evaluate("checked", runtime); }), "Token is a not valid Identifier: checked");
}

TEST(Runtimes, RowRuntimeReadsTheRowAndRefusesAPlainValue)
{
    GridFixture f;
    f.Build("A");
    TQXDataRowExpressionRuntime runtime;
    // A row runtime is bound to a whole item, so value needs a key and row takes no indexer;
    // value['B'] reads 40 from row 4.
    runtime.SetItem(4, f.grid->GetItem(4));
    EXPECT_EQ(Evaluate("row", runtime), TQXValue(4));
    EXPECT_EQ(Evaluate("datarow", runtime), TQXValue(4));
    EXPECT_EQ(Evaluate("checked", runtime), TQXValue(false));
    EXPECT_EQ(Evaluate("value['B']", runtime), TQXValue(40));
    EXPECT_EQ(QXTest::ErrorOf([&] { Evaluate("value", runtime); }), "Invalid identifier key: value");
    EXPECT_EQ(QXTest::ErrorOf([&] { Evaluate("row[1]", runtime); }), "Invalid identifier indexer: row");
    // Binding a null item raises an error whose text starts with "item is nil".
    EXPECT_TRUE(QXTest::ErrorOf([&] { runtime.SetItem(0, nullptr); }).startsWith("item is nil"));

    TQXDataRowValidationRuntime validation;
    validation.SetItem(2, f.grid->GetItem(2));
    // value[2] reads column C of row 2, which holds 200.
    EXPECT_EQ(Evaluate("value[2] = 200", validation), TQXValue(true));
}

TEST(Runtimes, CellRuntimeErrors)
{
    GridFixture f;
    f.Build("A");
    QXTest::DataCell cell(f.grid->GetIndex(0, f["A"]));
    TQXDataCellExpressionRuntime runtime;
    runtime.SetCell(&cell);
    EXPECT_EQ(QXTest::ErrorOf([&] { Evaluate("len[1]", runtime); }), "Invalid identifier indexer: len");
    EXPECT_EQ(QXTest::ErrorOf([&] { Evaluate("nope > 1", runtime); }), "Token is a not valid Identifier: nope");
}

TEST(Runtimes, ColumnFooterSummarisesTheProvidersRows)
{
    TQXSimpleDataProvider data;
    // One numeric column holding the rows 1, 2, 3 and 4, whose sum is 10.
    data.InsertColumns(0, 1, QStringLiteral("Amount"), QStringLiteral("n"));
    for (int v : {1, 2, 3, 4})
        data.InsertRow(data.GetRowCount(), {v});
    TQXGridDataColumn column;
    column.GetFooter()->SetExpression("sum / row");
    TQXColumnSummaryRuntime runtime;
    // With no column bound, row answers 0 and sum answers an empty TQXValue.
    EXPECT_EQ(Evaluate("row", runtime), TQXValue(0));  // nothing bound
    EXPECT_EQ(Evaluate("sum", runtime), TQXValue());

    GridFixture f;  // binds the column to field 0 through a grid
    f.grid->GetRootGroup()->GetColumns()->Add(&column);
    f.grid->GetOwnedItemProvider()->SetDataSource(&data);
    // Once bound, the footer's "sum / row" gives 10 / 4 = 2.5.
    runtime.SetColumn(&column, &data);
    EXPECT_EQ(column.GetFooter()->Evaluate(runtime), TQXValue(2.5));
    EXPECT_EQ(QXTest::ErrorOf([&] { Evaluate("sum[0]", runtime); }), "Invalid identifier indexer: sum");
    // Detaches the column from the grid before the test's locals are destroyed.
    f.grid->GetRootGroup()->GetColumns()->Remove(&column);
}

TEST(Runtimes, GroupFooterSummarisesItsGroup)
{
    GridFixture f;  // D is 3 on every row; A is the row number
    f.Build("A,D");
    auto grouped = TQXGridGroupedItemProvider::Create(f.grid->GetOwnedItemProvider());
    // Field 3 is D, which holds 3 on every row, so the grouping makes a single group of all ten
    // rows.
    grouped->GroupBy({3});
    auto *group = grouped->Item(0);
    TQXRowGroupSummaryRuntime runtime;
    runtime.SetColumn(f.Data("A"), &f.data);
    runtime.SetItem(group);
    // Over A = 0..9: row counts 10, sum is 45 and max is 9.
    EXPECT_EQ(Evaluate("row", runtime), TQXValue(10));
    EXPECT_EQ(Evaluate("sum", runtime), TQXValue(45.0));
    EXPECT_EQ(Evaluate("max", runtime), TQXValue(9.0));
    // Without a group, sum goes back to an empty value.
    runtime.SetItem(nullptr);
    EXPECT_EQ(Evaluate("sum", runtime), TQXValue());
}

TEST(Runtimes, ValidationRuntimeKeepsTheValueReadWhenBound)
{
    GridFixture f;
    f.Build("A,B");
    TQXDataCellValidationRuntime runtime;
    runtime.SetIndex(f.grid->GetIndex(5, f["B"]));
    // Row 5's field 1 changes to 7 after the runtime is bound.
    f.data.SetData(5, 1, TQXValue(7));
    // A plain value still answers 50, the value read when SetIndex bound the runtime.
    EXPECT_EQ(Evaluate("value", runtime), TQXValue(50));
    EXPECT_EQ(Evaluate("value[1]", runtime), TQXValue(7));  // read now
    // Binding to a row index with no column leaves no cell value, so value is empty.
    runtime.SetIndex(f.grid->GetCell(5));
    EXPECT_EQ(Evaluate("value", runtime), TQXValue());
}

} // namespace
