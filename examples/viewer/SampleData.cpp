/*
 * Rebuilds a simple data provider as a sales table. Inside one BeginUpdate/EndUpdate pair it drops
 * every row and column, declares the six fields with their types, then inserts rowCount generated
 * rows. Each row's Amount is its Price times its Quantity.
 */
#include "SampleData.h"

#include <random>

using namespace QXGrids;

void FillSampleSales(TQXSimpleDataProvider &provider, int rowCount)
{
    static const char *const regions[] = {"서울", "부산", "대구", "인천", "광주", "대전", "North", "South"};
    static const char *const products[] = {"Keyboard", "Mouse", "Monitor", "Laptop", "Dock", "Headset", "Webcam", "Cable"};
    static const double prices[] = {49.9, 19.5, 229.0, 1299.0, 159.0, 89.9, 69.0, 9.99};

    provider.BeginUpdate();
    provider.ClearRows();
    // Columns are removed only when some exist, so a fresh provider is never asked to remove an
    // empty range.
    if (provider.GetFieldCount() > 0)
        provider.RemoveColumns(0, provider.GetFieldCount());
    provider.InsertColumns(0, 6, QStringLiteral("Date,Region,Product,Quantity,Price,Amount"),
                           QStringLiteral("d,t,t,n,n,n"));
    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> day(0, 364), region(0, 7), product(0, 7), quantity(1, 20);
    const TQXDateTime start = TQXDateTime::FromDate(2026, 1, 1);
    for (int r = 0; r < rowCount; ++r) {
        const int p = product(rng), q = quantity(rng);
        const TQXValue price(TQXCurrency::FromDouble(prices[p]));
        // Each date is start plus 0 to 364 days, so every row falls within the 365 days that begin
        // at start.
        provider.InsertRow(r, {TQXDateTime(start.Days + day(rng)), QString::fromUtf8(regions[region(rng)]),
                               QString::fromUtf8(products[p]), q, price, TQXValue::Multiply(price, q)});
    }
    provider.EndUpdate(true);
}
