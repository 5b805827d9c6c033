/*
 * Tests the typed pool that holds one column's cells in fixed-size slots. It covers slot sizes,
 * how capacity grows, and how stores are converted, truncated or refused. It also covers the typed
 * readers, the running sum the pool keeps, and moving cells around. Texts renders a whole pool as
 * a comma list, so one string checks both order and nulls.
 */
#include "support/Errors.h"
#include "support/Printing.h"

#include <qxgrids/common/Exceptions.h>
#include <qxgrids/data/TypedDataPool.h>

#include <gtest/gtest.h>

#include <functional>

using namespace QXGrids;

namespace {

using QXTest::ErrorOf;

QString Texts(const TQXOrvoGridDataPool &pool)
{
    QStringList texts;
    for (int i = 0; i < pool.GetCount(); ++i)
        texts << (pool.IsNull(i) ? QStringLiteral("null") : pool.GetText(i));
    return texts.join(QLatin1Char(','));
}

TEST(TypedPool, SlotSizesAndNewSlotsAreNull)
{
    const struct {
        TQXOrvoGridDataType type;
        int size;
    } cases[] = {{odtText, 1}, {odtBool, 2}, {odtByte, 2}, {odtInt16, 3},
                 {odtInt, 5},  {odtInt64, 9}, {odtFloat, 9}, {odtDate, 9}};
    for (const auto &c : cases) {
        TQXOrvoGridDataPool pool(c.type, 7);
        EXPECT_EQ(pool.GetSize(), c.size);
        EXPECT_EQ(pool.GetLength(), 7);
        // A new pool reports room for 16 cells, and the 7 passed in is kept as its length.
        EXPECT_EQ(pool.GetCapacity(), 16);
        pool.SetCount(3);
        EXPECT_EQ(Texts(pool), "null,null,null");
        EXPECT_TRUE(pool.GetValue(1).IsNull());
        // A null cell reads as 0, false and empty text through the typed readers.
        EXPECT_EQ(pool.GetAsInt(1), 0);
        EXPECT_FALSE(pool.GetAsBool(1));
        EXPECT_EQ(pool.GetText(1), "");
    }
}

TEST(TypedPool, CapacityReportsStepsOf16WhileMemoryGrowsGeometrically)
{
    TQXOrvoGridDataPool pool(odtInt, 0);
    for (int i = 0; i < 17; ++i)
        pool.Add();
    // Capacity grows in steps of 16: 17 cells need 32, and 100 rounds up to 112.
    EXPECT_EQ(pool.GetCapacity(), 32);
    pool.SetCount(100);
    EXPECT_EQ(pool.GetCapacity(), 112);
    pool.SetCapacity(0);
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(pool.GetCapacity(), 0);
    pool.SetCount(5);  // from 0 the capacity becomes exactly the count
    EXPECT_EQ(pool.GetCapacity(), 5);
    // Lowering the capacity below the count drops the cells past it.
    pool.SetCapacity(3);
    EXPECT_EQ(pool.GetCount(), 3);

    // Appending many rows reallocates only a logarithmic number of times.
    TQXOrvoGridDataPool big(odtFloat, 0);
    std::size_t reallocations = 0, last = big.GetAllocatedBytes();
    for (int i = 0; i < 100000; ++i) {
        big.Add();
        if (big.GetAllocatedBytes() != last) {
            ++reallocations;
            last = big.GetAllocatedBytes();
        }
    }
    // The reported capacity is exactly 100000, a multiple of 16. A growth that doubles needs about
    // 17 reallocations for that many cells, since 2^17 = 131072.
    EXPECT_LT(reallocations, 20u);
    EXPECT_EQ(big.GetCapacity(), 100000);
}

TEST(TypedPool, StoresConvertTruncateAndRaise)
{
    TQXOrvoGridDataPool ints(odtInt, 0), bytes(odtByte, 0), shorts(odtInt16, 0), bools(odtBool, 0);
    for (auto *pool : {&ints, &bytes, &shorts, &bools})
        pool->SetCount(1);
    ints.SetValue(0, "12");
    EXPECT_TRUE(ints.GetValue(0).IsIdentical(TQXValue(12)));
    ints.SetValue(0, "");
    EXPECT_TRUE(ints.IsNull(0));
    ints.SetValue(0, 7);
    // A text that is no number raises the conversion error and keeps the cell.
    EXPECT_EQ(ErrorOf([&] { ints.SetValue(0, "abc"); }), "Could not convert variant of type (String) into type (Int64)");
    EXPECT_EQ(ints.GetAsInt(0), 7);
    // 2^40 does not fit the Int column, so the generic store raises, while the typed writer below
    // truncates.
    EXPECT_NE(ErrorOf([&] { ints.SetValue(0, qint64(1) << 40); }), "no error");
    EXPECT_EQ(ints.GetAsInt(0), 7);

    bytes.SetValue(0, 300);
    // 300 keeps its low byte: 300 - 256 = 44.
    EXPECT_EQ(bytes.GetAsByte(0), 44);
    shorts.SetValue(0, 70000);
    // 70000 - 65536 = 4464, the value qint16(70000) also gives.
    EXPECT_EQ(shorts.GetAsInt16(0), qint16(70000));
    bools.SetValue(0, true);
    EXPECT_EQ(bools.GetText(0), "-1");
    bools.SetValue(0, false);
    EXPECT_EQ(bools.GetText(0), "0");
    ints.SetAsInt64(0, (qint64(1) << 32) + 5);  // the typed writer keeps the low-order bytes
    EXPECT_EQ(ints.GetAsInt(0), 5);
    bytes.SetAsInt(0, 513);
    // 513 = 2 * 256 + 1, so the byte column keeps 1.
    EXPECT_EQ(bytes.GetAsShort(0), 1);
    ints.SetAsString(0, "-8");
    EXPECT_EQ(ints.GetAsLong(0), -8);
    EXPECT_EQ(ints.GetAsString(0), "-8");
}

TEST(TypedPool, TypedReadersAcrossTypes)
{
    TQXOrvoGridDataPool text(odtText, 0), flt(odtFloat, 0), date(odtDate, 0), i64(odtInt64, 0);
    for (auto *pool : {&text, &flt, &date, &i64})
        pool->SetCount(1);
    text.SetValue(0, "42");
    EXPECT_EQ(text.GetAsInt(0), 42);
    EXPECT_EQ(text.GetAsFloat(0), 42.0);
    text.SetValue(0, "x");
    // Text that is not a number reads as 0 and false instead of raising.
    EXPECT_EQ(text.GetAsInt(0), 0);
    EXPECT_FALSE(text.GetAsBool(0));
    flt.SetValue(0, 2.5);
    EXPECT_EQ(flt.GetAsInt(0), 2);  // nearest, half to even
    EXPECT_EQ(flt.GetText(0), "2.5");
    flt.SetValue(0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(flt.GetAsInt64(0), std::numeric_limits<qint64>::max());
    date.SetValue(0, TQXDateTime::FromDate(2024, 3, 5) .Days + 0.75);
    // The 0.75 of a day does not show in the date's text.
    EXPECT_EQ(date.GetText(0), "2024-03-05");
    EXPECT_EQ(date.GetValue(0).Kind(), TQXValueKind::DateTime);
    EXPECT_NE(ErrorOf([&] { date.SetValue(0, 1e300); }), "no error");
    i64.SetValue(0, (qint64(1) << 40) + 3);
    // GetAsInt keeps the low 32 bits, so 2^40 + 3 gives 3.
    EXPECT_EQ(i64.GetAsInt(0), 3);
    EXPECT_EQ(i64.GetAsInt64(0), (qint64(1) << 40) + 3);
}

TEST(TypedPool, RunningSumFollowsStoresClearsAndRemovals)
{
    TQXOrvoGridDataPool pool(odtInt, 0);
    pool.SetCount(4);
    for (int i = 0; i < 4; ++i)
        pool.SetValue(i, i + 1);  // 1 2 3 4
    EXPECT_EQ(pool.GetSum(), 10);
    pool.SetValue(0, 11);
    // Each store adjusts the sum: 10 - 1 + 11 = 20. Clearing the 2 then gives 18, deleting the 3
    // gives 15, and cutting the count to 1 leaves 11.
    EXPECT_EQ(pool.GetSum(), 20);
    pool.ClearValue(1);
    EXPECT_EQ(pool.GetSum(), 18);
    pool.Delete(2, 1);
    EXPECT_EQ(pool.GetSum(), 15);
    pool.SetCount(1);
    EXPECT_EQ(pool.GetSum(), 11);
    pool.ClearData();
    // With no cells left the sum is the Double 0.0, while a text pool has no sum at all.
    EXPECT_TRUE(pool.GetSum().IsIdentical(TQXValue(0.0)));
    TQXOrvoGridDataPool text(odtText, 0);
    EXPECT_FALSE(text.HasSum());
    EXPECT_TRUE(text.GetSum().IsEmpty());
}

TEST(TypedPool, InsertDeleteExchangeAndMove)
{
    TQXOrvoGridDataPool pool(odtText, 0);
    for (const char *t : {"A", "B", "C"}) {
        pool.Add();
        pool.SetValue(pool.GetCount() - 1, t);
    }
    // Move takes the cell at the first index and puts it at the second, shifting the cells
    // between.
    pool.Move(0, 2);
    EXPECT_EQ(Texts(pool), "B,C,A");
    pool.Move(2, 0);
    EXPECT_EQ(Texts(pool), "A,B,C");
    pool.Exchange(0, 2);
    EXPECT_EQ(Texts(pool), "C,B,A");
    pool.Insert(1);
    EXPECT_EQ(Texts(pool), "C,null,B,A");
    // A delete count past the end stops at the last cell.
    pool.Delete(1, 10);
    EXPECT_EQ(Texts(pool), "C");
    EXPECT_EQ(ErrorOf([&] { pool.Insert(5); }), "Row index is out of bounds: 5");
    EXPECT_EQ(ErrorOf([&] { pool.Delete(1, 1); }), "Row index is out of bounds: 1");
    EXPECT_EQ(ErrorOf([&] { pool.Move(0, -1); }), "Row index is out of bounds: -1");
    EXPECT_EQ(ErrorOf([&] { (void)pool.GetValue(3); }), "Row index is out of bounds: 3");

    TQXOrvoGridDataPool ints(odtInt, 0);
    ints.SetCount(3);
    for (int i = 0; i < 3; ++i)
        ints.SetValue(i, 100 + i);
    ints.Move(0, 2);
    // Fixed-width cells move the same way: 100 goes to the end.
    EXPECT_EQ(Texts(ints), "101,102,100");
}

} // namespace
