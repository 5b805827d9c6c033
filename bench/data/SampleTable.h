#pragma once

#include <QString>

#include <random>
#include <vector>

// The million generated rows the data benchmarks build their tables from: an integer amount,
// a double price, a customer name from a pool of 1,000 (shared payloads) and a day number.
namespace QXBench {

struct SampleTable {
    static constexpr int Rows = 1000000;

    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<QString> strings;
    std::vector<double> days;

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
            for (int r = 0; r < Rows; ++r) {
                t.ints.push_back(amount(rng));
                t.doubles.push_back(price(rng));
                t.strings.push_back(pool[std::size_t(amount(rng))]);
                t.days.push_back(45000 + r % 3650 + 0.5);
            }
            return t;
        }();
        return table;
    }
};

} // namespace QXBench
