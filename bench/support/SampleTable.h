#pragma once

#include <qxgrids/common/Value.h>

#include <QDateTime>
#include <QString>

#include <random>
#include <vector>

// The million generated rows the data benchmarks build their tables from: an integer amount,
// a double price, a customer name from a pool of 1,000 (shared payloads) and a day number.
// Each side gets its values ready: the day as ours stores it (a day number) and as the Qt
// anchors store it (a QDateTime), so that no side converts inside its timed build.
namespace QXBench {

struct SampleTable {
    static constexpr int Rows = 1000000;

    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<QString> strings;
    std::vector<double> days;
    std::vector<QDateTime> dateTimes;  // days[r] as a local date-time

    static constexpr int Days = 3650;  // distinct days, noon of each
    static constexpr double Day(int d) { return 45000 + d + 0.5; }

    static const SampleTable &Get()
    {
        static const SampleTable table = [] {
            SampleTable t;
            std::mt19937 rng(1);
            std::uniform_int_distribution<int> amount(0, 999);
            std::uniform_real_distribution<double> price(0.5, 500.0);
            std::vector<QString> pool;
            for (int i = 0; i < 1000; ++i)
                pool.push_back(QStringLiteral("Customer %1").arg(i));
            // Each of the 3,650 days converted once, as making a local date-time is slow; the
            // rows get copies, which share nothing (a local QDateTime is a plain 8-byte value).
            std::vector<QDateTime> calendar;
            for (int d = 0; d < Days; ++d)
                calendar.push_back(QXGrids::TQXDateTime(Day(d)).ToQDateTime());
            for (int r = 0; r < Rows; ++r) {
                t.ints.push_back(amount(rng));
                t.doubles.push_back(price(rng));
                t.strings.push_back(pool[std::size_t(amount(rng))]);
                t.days.push_back(Day(r % Days));
                t.dateTimes.push_back(calendar[std::size_t(r % Days)]);
            }
            return t;
        }();
        return table;
    }
};

} // namespace QXBench
