#pragma once
#include <string>
#include <vector>

#include <prolarch/dao/database.h>
#include <prolarch/dao/recordset.h>

// What a comparison marks in its work file: the differing system settings, then the differing
// points, each row's fields joined by "|". The work file is read through a whole-file check first,
// so that a damaged one fails here rather than passing for one with other marks.
inline std::vector<std::string> ComparisonMarks(const std::string& workFile) {
  prolarch::dao::Database work = prolarch::dao::Database::Open(workFile, {.checkIntegrity = true});
  std::vector<std::string> marks;
  for (const char* sql : {"SELECT * FROM [Temp_Nodes]",
                          "SELECT [Node ID], [Loop ID], [Type], [Device ID] FROM [QX7391 Device Data] "
                          "WHERE [CompareDiff] = 1 ORDER BY 1, 2, 3, 4"}) {
    for (prolarch::dao::Recordset rows = work.OpenRecordset(sql); !rows.Eof(); rows.MoveNext()) {
      std::string line;
      for (int32_t f = 0; f < static_cast<int32_t>(rows.Fields().size()); ++f)
        line += (f ? "|" : "") + rows.Field(f).AsTextOr("<null>");
      marks.push_back(line);
    }
  }
  return marks;
}
