#pragma once

// Collects the times of a benchmark run so that a program can print the ratio of a
// measurement to its baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace rivomar {

class BiljeznikOmjera : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            vremena_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints "ratio NAME VALUE", with the target when one is given (above 0).
    void Omjer(const char *ime, const char *mjerenje, const char *osnova, double cilj = 0.0) const
    {
        const auto a = vremena_.find(mjerenje), b = vremena_.find(osnova);
        if (a == vremena_.end() || b == vremena_.end() || b->second <= 0)
            return;
        if (cilj > 0)
            std::printf("ratio %-40s %8.2f (target at most %.1f)\n", ime, a->second / b->second, cilj);
        else
            std::printf("ratio %-40s %8.2f\n", ime, a->second / b->second);
    }

private:
    std::map<std::string, double> vremena_;
};

} // namespace rivomar
