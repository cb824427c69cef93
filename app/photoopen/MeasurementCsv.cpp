// Entries -> rows; each number with the digits its quantity carries.

#include "MeasurementCsv.h"

#include "MeasurementList.h"

#include <QLocale>
#include <QStringList>

namespace quorvex {

// Turns the measurements of one photo into CSV text, a header and then one row for each entry.
// Free text such as the file name, camera and distance source passes through CsvField, while
// numbers are written directly because the C locale gives them no commas. The order of the fields
// in a row must match the header by hand.
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Quotes inside are doubled before the outer pair is added, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString MeasurementsCsv(const QString& fileName, const std::vector<TMeasurementEntry>& entries) {
    const QLocale c = QLocale::c();
    const auto number = [&](double value, int decimals) {
        return c.toString(value, 'f', decimals);
    };
    // The row below supplies the first thirteen columns, up to y2; ResultColumns has to supply the
    // rest, from result_m through those of kSpreadHeader, in that order.
    QStringList lines{
        QStringLiteral(
            "file,camera,image_width_px,sensor_width_mm,focal_length_mm,distance_m,distance_source,"
            "computes,length_px,x1,y1,x2,y2,result_m,low_m,high_m,") +
        QLatin1String(kSpreadHeader)};
    for (const TMeasurementEntry& e : entries) {
        const TMeasurementContext& k = e.context;
        lines << QStringList{CsvField(fileName),         CsvField(k.camera),
                             number(k.imageWidth, 0),    number(k.sensorWidth, 2),
                             number(k.focalLength, 2),   number(k.distance, 3),
                             CsvField(k.distanceSource), ModeWord(e.mode),
                             number(e.line.length(), 2), number(e.line.x1(), 2),
                             number(e.line.y1(), 2),     number(e.line.x2(), 2),
                             number(e.line.y2(), 2)}
                         .join(QLatin1Char(',')) +
                     QLatin1Char(',') + ResultColumns(e, c).join(QLatin1Char(','));
    }
    // The last row ends with a line break too; without entries the text is just the header.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace quorvex
