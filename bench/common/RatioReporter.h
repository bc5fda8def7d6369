#pragma once
// Console output as usual, plus each run's time per call kept by benchmark family, so that a program can print
// the ratio of the engine's figure to the baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) {
                continue;
            }
            const std::string name = run.benchmark_name();
            perCall_[name.substr(0, name.find('/'))].push_back(run.GetAdjustedRealTime());
        }
    }

    /// The median time per call of a family, in the family's unit; 0 when it did not run.
    double median(const std::string& family) const {
        const auto it = perCall_.find(family);
        if (it == perCall_.end() || it->second.empty()) {
            return 0.0;
        }
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

private:
    std::map<std::string, std::vector<double>> perCall_;
};

}  // namespace bench
