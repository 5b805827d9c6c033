#pragma once

#include <qxgrids/data/SimpleDataProvider.h>

// The viewer's bundled sample: a sales table generated from a fixed seed, so every run shows
// the same rows. Fields: Date, Region, Product, Quantity, Price, Amount.
void FillSampleSales(QXGrids::TQXSimpleDataProvider &provider, int rowCount = 5000);
