// What keeps a long measurement list quick, checked against doing the whole work each time: the
// view's kept image of the measured lines against the lines drawn afresh, and the list's columns
// widened by each added row against the columns measured over all rows.

#include "MeasuredLinesLayer.h"
#include "MeasurementList.h"
#include "MeasurementLog.h"

#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <vector>

namespace quorvex {
namespace {

constexpr QSize kViewport(240, 120);

QImage Blank() {
    QImage image(kViewport, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage ThroughLayer(TMeasuredLinesLayer& layer, const std::vector<QLineF>& lines,
                    const QTransform& transform) {
    QImage image = Blank();
    QPainter painter(&image);
    layer.Paint(painter, lines, transform, kViewport, 1.0);
    return image;
}

QImage DrawnAfresh(const std::vector<QLineF>& lines, const QTransform& transform) {
    QImage image = Blank();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QLineF& line : lines)
        DrawMeasuredLine(painter, transform.map(line), false);
    return image;
}

// One layer through a photo's life: lines added by Enter, one removed, the view scrolled and
// zoomed. Each time it shows exactly the lines of that moment, none kept from before.
TEST(MeasuredLinesLayer, ShowsTheLinesOfEachMomentAsIfDrawnAfresh) {
    const QLineF a(10, 20, 200, 20), b(20, 40, 180, 90), c(30, 100, 220, 60);
    const QTransform still, scrolled = QTransform::fromTranslate(-15, 7),
                            zoomed = QTransform::fromScale(0.5, 0.5);
    const struct {
        const char* what;
        std::vector<QLineF> lines;
        QTransform transform;
    } moments[] = {
        {"first line", {a}, still},
        {"a second added", {a, b}, still},
        {"a third added", {a, b, c}, still},
        {"the first removed", {b, c}, still},
        {"scrolled", {b, c}, scrolled},
        {"zoomed out", {b, c}, zoomed},
        {"all gone", {}, zoomed},
    };
    TMeasuredLinesLayer layer;
    for (const auto& moment : moments)
        EXPECT_EQ(ThroughLayer(layer, moment.lines, moment.transform),
                  DrawnAfresh(moment.lines, moment.transform))
            << moment.what;
    // And the comparison can tell: the removed line's pixels are empty again.
    EXPECT_EQ(ThroughLayer(layer, {b, c}, still).pixelColor(100, 20).alpha(), 0);
    EXPECT_GT(DrawnAfresh({a}, still).pixelColor(100, 20).alpha(), 0);
}

TMeasurementEntry Entry(double pixels, TMeasureMode mode, double metres) {
    TMeasurementEntry entry;
    entry.line = QLineF(0, 0, pixels, 0);
    entry.mode = mode;
    entry.result = {mode == TMeasureMode::Size ? TPixelRuleResult::RealSize
                                               : TPixelRuleResult::Distance,
                    metres, metres * 0.999, metres * 1.001};
    return entry;
}

std::vector<int> ColumnWidths(const TMeasurementList& list) {
    const auto* table = list.findChild<QTableWidget*>(QStringLiteral("MeasurementTable"));
    std::vector<int> widths;
    for (int column = 0; column + 1 < table->columnCount(); ++column)
        widths.push_back(table->columnWidth(column));
    return widths;
}

// The columns as wide as their widest text, whether the rows came one by one (each Enter), all
// at once (another photo's list shown), or the widest went again.
TEST(MeasurementList, ColumnsFitTheRowsHoweverTheyCame) {
    const std::vector<TMeasurementEntry> entries = {
        Entry(5, TMeasureMode::Size, 0.5), Entry(12345.6, TMeasureMode::Distance, 1234.5678),
        Entry(42, TMeasureMode::Size, 2.25)};
    TMeasurementLog growingLog;
    TMeasurementList growing;
    growing.ShowLog(&growingLog);
    const std::vector<int> empty = ColumnWidths(growing);
    for (const TMeasurementEntry& entry : entries)
        growingLog.Add(entry);

    TMeasurementLog wholeLog;
    for (const TMeasurementEntry& entry : entries)
        wholeLog.Add(entry);
    TMeasurementList whole;
    whole.ShowLog(&wholeLog);
    EXPECT_EQ(ColumnWidths(growing), ColumnWidths(whole));
    EXPECT_GT(ColumnWidths(whole)[0], empty[0]) << "the widest length widens its column";

    growingLog.Remove(1);
    TMeasurementLog restLog;
    restLog.Add(entries[0]);
    restLog.Add(entries[2]);
    TMeasurementList rest;
    rest.ShowLog(&restLog);
    EXPECT_EQ(ColumnWidths(growing), ColumnWidths(rest));
    EXPECT_LT(ColumnWidths(rest)[0], ColumnWidths(whole)[0]);
}

} // namespace
} // namespace quorvex
