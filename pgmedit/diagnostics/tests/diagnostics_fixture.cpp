#include "diagnostics_fixture.h"

namespace diagnostics_fixture {

void AddDiagnostics(prolarch::dao::Database& db) {
  for (const char* sql : {
           "INSERT INTO [QX7391DiagMain] VALUES (0, 1, '2024-06-03 14:05:09', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "
           "13, NULL, 15, 16, 17, 65535, 40000, 20, 21, 22, NULL, NULL, -1, 24)",
           // Another network's node 1 is not shown.
           "INSERT INTO [QX7391DiagMain] ([NetworkID], [NodeID], [HighestStackLevel]) VALUES (3, 1, 99)",
           "INSERT INTO [QX7391DiagCbeErrs] VALUES (0, 1, 2, 3, 517, NULL), (0, 1, 3, 0, 12, '2024-06-03 00:00:00'),"
           " (0, 12, 1, 10, 7, '2023-01-02 03:04:05')",
           "INSERT INTO [QX7391DiagRebootTimes] VALUES (0, 1, 2, 1, '2024-06-03 14:05:09'), (0, 1, 7, 1, NULL),"
           " (0, 12, 3, 10, NULL)",
           "INSERT INTO [QX7391DiagSoftwareClearTimes] VALUES (0, 1, 1, '2024-06-03 14:05:09', 1, 2, 3, 4, 5),"
           " (0, 12, 7, NULL, 0, 0, 0, 0, 255)",
           "INSERT INTO [QX7391DiagTypeIdErrs] VALUES (0, 1, 2, 4, 300, '2024-06-03 14:05:09'), (0, 12, 3, 0, 1, NULL)",
           "INSERT INTO [QX7391DiagValidPatterns] VALUES (0, 1, 3, 1, 171, 'ABh', 16, '10h', 255, 'FFh', 2, 3),"
           " (0, 12, 9, 0, 0, '0h', 0, NULL, 0, '0h', 0, 0)",
           "INSERT INTO [QX7391DiagCommFailMessages] VALUES (0, 1, 1, 4, 2, 5, 9, 14, 3, 16, 200),"
           " (0, 12, 2, 2, 1, 0, 0, 0, 0, 0, 0)",
           "INSERT INTO [QX7391DiagCommErrs] VALUES (0, 1, 1, 0, 3), (0, 1, 2, 5, 4), (0, 1, 3, 11, 5), (0, 1, 1, 12, 6),"
           " (0, 12, 2, 10, 1)",
           "INSERT INTO [QX7391DiagAssemblyErrs] VALUES (0, 1, 2, 10, 11, 12, 13), (0, 12, 5, 0, 0, 0, 1)",
           "INSERT INTO [QX7391DiagOverflow] VALUES (0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),"
           " (0, 1, 12, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14),"
           " (0, 1, 13, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255),"
           " (0, 12, 11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
       })
    db.Execute(sql);
}

Counters NodeOneCounters() {
  return {"06/03/24 14:05:09", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "",
          "15", "16", "17", "65535", "40000", "20", "21", "22", "-1", "24"};
}

Lists NodeOneLists() {
  return {{
      {"3\tModule\t\t517", "0\tZone\t06/03/24\t12"},
      {"Por\t1\t06/03/24 14:05:09", "\t1\t"},
      {"1\t06/03/24 14:05:09\t1\t2\t3\t4\t5"},
      {"4\tModule\t06/03/24 14:05:09\t300"},
      {"CPU\t1\tABh\t10h\tFFh\t2\t3"},
      {"1\tDIA\t2\tLIB 5\t9\t14\t3\t16\t200"},
      {"Init Msg Repeat\tDIA\t3", "Init Msg Repeat\t\t6", "Comm Fail\tLIB 5\t4", "Comm Down\tQB\t5"},
      {"QB\t10\t11\t12\t13"},
      {"\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
       "CPU\t2\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14",
       "DIA\t255\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t255"},
  }};
}

Lists NodeTwelveLists() {
  return {{
      {"10\tDetector\t01/02/23 03:04:05\t7"},
      {"Comm Down\t10\t"},
      {"7\t\t0\t0\t0\t0\t255"},
      {"0\tZone\t\t1"},
      {"\t0\t0h\t\t0h\t0\t0"},
      {"2\tQB\t1\tDIA\t0\t0\t0\t0\t0"},
      {"Comm Fail\tLIB 10\t1"},
      {"\t0\t0\t0\t1"},
      {"QB\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"},
  }};
}

}  // namespace diagnostics_fixture
