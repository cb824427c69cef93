#pragma once
// The measurements of a photo as a CSV file: one row a line, with everything it was measured
// with, numbers in the C locale so that any program reads them back.
//
// Data flow: "Save measurements…" hands the session's file name and its log's entries here and
// writes the text as UTF-8.

#include "MeasurementLog.h"

#include <QString>

#include <vector>

namespace quorvex {

QString MeasurementsCsv(const QString& fileName, const std::vector<TMeasurementEntry>& entries);

// A field of a CSV row, quoted when it holds a separator, a quote or a line break.
QString CsvField(const QString& text);

} // namespace quorvex
