/*
 * Writes a run's progress as CSV. The constructor writes the header and the start row, and later
 * rows also go through Row, which flushes and checks the stream each time, so a failed write
 * throws at once.
 */
#include "app/autoplay/PlayReport.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace App::Autoplay {

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote inside the text is doubled: 5" tray becomes "5"" tray".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

PlayReport::PlayReport(const std::filesystem::path& file, const Progress& start) : _file(file), _out(file) {
  if (!_out) throw std::runtime_error(file.string() + ": cannot write the report");
  _out << "time,coins,level,step,earned,event,detail\n";
  Row(start, "start", {});
}

void PlayReport::Record(const Progress& progress, const ProgressWatch::Change& change, const std::string& stepText) {
  if (change.step) Row(progress, "step", stepText);
  for (const Purchase& purchase : change.purchases) Row(progress, "purchase", purchase.what);
  if (progress.time + 1e-9 >= _nextSample) {
    Row(progress, "sample", {});
    // The next multiple of the interval after now: a sample at 37.2 s sets 40, so a long frame
    // that skips marks gives one row, not several. Without the 1e-9, a time a hair below 20 would
    // set 20 again and sample it twice.
    _nextSample = (std::floor(progress.time / kSampleInterval + 1e-9) + 1.0) * kSampleInterval;
  }
}

void PlayReport::End(const Progress& progress) { Row(progress, "end", {}); }

void PlayReport::Row(const Progress& progress, const char* event, const std::string& detail) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", progress.time);
  _out << time << ',' << progress.coins << ',' << progress.level << ','
       << (progress.step ? std::to_string(*progress.step) : std::string()) << ',' << progress.earned << ',' << event
       << ',' << Field(detail) << '\n';
  _out.flush();
  if (!_out) throw std::runtime_error(_file.string() + ": cannot write the report");
}

}  // namespace App::Autoplay
