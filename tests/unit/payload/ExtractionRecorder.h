/*
 * Lets a test compare an extraction's events after the run. Attach installs two handlers on the
 * engine, and they append to the vectors in the order the engine calls them. ReportsFor then picks
 * out one file's reports, still in that order.
 */
#pragma once
// Records everything a TDeZLIB reports, in order.
#include <string>
#include <vector>

#include "payload/DeZLIB.h"

namespace oxu {

struct Report {
    std::string filename;
    std::int32_t fileDone, fileSize, totalDone, total;
    bool operator==(const Report&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << r.filename << " " << r.fileDone << "/" << r.fileSize << " " << r.totalDone << "/" << r.total;
}

struct ExtractionRecorder {
    std::vector<Report> reports;
    std::vector<std::string> nextFiles;
    std::vector<std::string> existingFiles;

    // The handlers keep this recorder's address, so it must neither move nor be destroyed while
    // the engine can still call them.
    void Attach(TDeZLIB& engine) {
        engine.OnDeZLibProgress = [this](TDeZLIB&, const std::string& name, std::int32_t fileDone, std::int32_t fileSize,
                                         std::int32_t totalDone, std::int32_t total) {
            reports.push_back({name, fileDone, fileSize, totalDone, total});
        };
        engine.OnNextFile = [this](TDeZLIB&, std::string& name, bool&) { nextFiles.push_back(name); };
    }

    std::vector<Report> ReportsFor(const std::string& name) const {
        std::vector<Report> found;
        for (const auto& r : reports)
            if (r.filename == name) found.push_back(r);
        return found;
    }
};

}  // namespace oxu
