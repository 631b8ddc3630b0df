#pragma once

#include <sstream>
#include <string>
#include <vector>

// One row of a --report file ("time,coins,level,step,earned,event,detail"):
// what the end-to-end tests read of it.
struct ReportRow {
  double time = 0.0;  // [s of game time]
  int step = -1;
  std::string event;  // "start", "step", "sample", …
};

// The rows after the header; a row with fewer than six cells is left out.
inline std::vector<ReportRow> ReadReportRows(const std::string& report) {
  std::vector<ReportRow> rows;
  std::istringstream lines(report);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    if (cells.size() >= 6) rows.push_back({std::stod(cells[0]), std::stoi(cells[3]), cells[5]});
  }
  return rows;
}
