#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <prolarch/dao/program_queries.h>

// Programming databases for the report tests, the benchmark and the render tool, made from the
// database template so that the reports read the template's own saved queries.
namespace pgmedit::reports::fixture {

// runtime.dat in the build's data folder.
std::filesystem::path TemplateFile();
// Its saved queries, read once.
std::shared_ptr<const prolarch::dao::ProgramQueries> TemplateQueries();

// Node 5 of site 1 with `pointsPerLoop` detectors (Type 1) and as many modules (Type 2) on each
// of loops 1 to 10, zones 1 to 3, and annunciators 1 to 32 with points 1 and 2; beside it the
// same points for node 6 of site 1 and node 5 of site 2 on loop 1, which formulas for node 5 of
// site 1 must leave out. Detector labels read "Det L<loop> D<device>", module labels
// "Mod L<loop> M<device>"; the detector of loop 10, device 2 has the label "Say ""hi""" (with
// its double quotes) and is disabled.
void MakeNodeDatabase(const std::filesystem::path& file, int pointsPerLoop);

// The points of node 5 of site 1 in MakeNodeDatabase: 20 * pointsPerLoop, plus the 3 zones.
inline int NodePoints(int pointsPerLoop) { return 20 * pointsPerLoop + 3; }

}  // namespace pgmedit::reports::fixture
