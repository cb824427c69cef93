// Metres with the calculator's three decimals; a range gets more decimals, up to six, until its
// two ends differ, so that a range never reads "1.03–1.03 m". A spread's distances get two.

#include "ResultText.h"

#include "MeasureControls.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace quorvex {
namespace {

// The texts' context, named so that the translation tools find each text where it is used.
struct TResultTextTexts {
    // The macro gives the struct a static tr() under this context without making it a QObject;
    // renaming the context would detach existing translations from their texts.
    Q_DECLARE_TR_FUNCTIONS(ResultText)
};

constexpr int kFieldDecimals = 3; // as the calculator's distance and size fields

// Fixed notation with the locale's own decimal separator; trailing zeros stay, so 1.5 at three
// decimals reads 1.500 in an English locale.
QString Metres(double value, int decimals, const QLocale& locale) {
    return locale.toString(value, 'f', decimals);
}

constexpr int kZoneDecimals = 2; // a spread's distances: its ends are not known closer

// The value, and in brackets its one-pixel range and the size across the distance's spread.
QString ValueWithRange(const TPixelSlip& slip, const std::optional<TSizeSpread>& spread,
                       const QLocale& locale) {
    const QString text =
        TResultTextTexts::tr("%1 m").arg(Metres(slip.value, kFieldDecimals, locale));
    QStringList ranges;
    if (slip.low && slip.high) {
        int decimals = kFieldDecimals;
        // Compares the rounded texts, not the numbers, since only the texts can look alike: 1.0301
        // and 1.0304 both read 1.030 at three decimals and part at four, where the loop stops. The
        // limit of six ends it when the two ends are equal. The value itself keeps its three
        // decimals.
        while (decimals < 6 &&
               Metres(*slip.low, decimals, locale) == Metres(*slip.high, decimals, locale))
            ++decimals;
        ranges << TResultTextTexts::tr("%1\u2013%2 m for ±1 px")
                      .arg(Metres(*slip.low, decimals, locale),
                           Metres(*slip.high, decimals, locale));
    }
    if (spread) {
        // A spread without a size gives an empty text; adding it would leave a dangling "; " or
        // empty brackets.
        if (const QString across = SpreadText(*spread, locale); !across.isEmpty())
            ranges << across;
    }
    return ranges.isEmpty()
               ? text
               : text + QStringLiteral(" (") + ranges.join(QStringLiteral("; ")) + QLatin1Char(')');
}

} // namespace

QString SpreadText(const TSizeSpread& spread, const QLocale& locale) {
    const TDistanceSpread& d = spread.distances;
    // Comes before the size checks because this note needs no sizes: a typed distance gets it even
    // when the spread holds none.
    if (d.source == TSpreadSource::Typed)
        return TResultTextTexts::tr("the typed distance's accuracy is yours");
    if (!spread.smallest)
        return {};
    const QString smallest = Metres(*spread.smallest, kFieldDecimals, locale);
    const QString nearEnd = Metres(d.nearMetres, kZoneDecimals, locale);
    // An open end can only be worded for the sharp zone, which may reach infinity; other sources
    // then give no text. Past this return both far distance and largest size are set, which the
    // dereferences below rely on.
    if (!d.farMetres || !spread.largest)
        return d.source == TSpreadSource::SharpZone
                   ? TResultTextTexts::tr(
                         "%1 m or more if the object stands anywhere in the sharp zone from %2 m "
                         "to infinity")
                         .arg(smallest, nearEnd)
                   : QString();
    const QString sizes = TResultTextTexts::tr("%1\u2013%2 m")
                              .arg(smallest, Metres(*spread.largest, kFieldDecimals, locale));
    const QString distances = TResultTextTexts::tr("%1\u2013%2 m")
                                  .arg(nearEnd, Metres(*d.farMetres, kZoneDecimals, locale));
    switch (d.source) {
    case TSpreadSource::RecordedRange:
        return TResultTextTexts::tr(
                   "%1 if the object stands anywhere in the recorded focus range %2")
            .arg(sizes, distances);
    case TSpreadSource::RecordingStep:
        return TResultTextTexts::tr("%1 within the step the distance is recorded in, %2")
            .arg(sizes, distances);
    // Typed has returned above, so the sharp zone lands here, as would any source without a case
    // of its own.
    default:
        return TResultTextTexts::tr("%1 if the object stands anywhere in the sharp zone %2")
            .arg(sizes, distances);
    }
}

// Works through early returns: a missing input first, then no result, then the result, and last
// its comparison with exact geometry. The offer to switch is set only where the text also
// recommends it.
TResultText MeasurementResultText(const TMeasurement& m, const QLocale& locale) {
    const bool sizeMode = m.mode == TMeasureMode::Size;
    const QString mode = MeasureCaption(sizeMode ? kSizeModeText : kDistanceModeText);
    TResultText text;
    if (m.missing != TPixelRuleResult::Nothing) {
        text.line = sizeMode ? TResultTextTexts::tr(
                                   "%1: type the object distance (m) in the calculator first, or "
                                   "measure the distance (size known)")
                                   .arg(mode)
                             : TResultTextTexts::tr(
                                   "%1: type the object size (m) in the calculator first, or "
                                   "measure the size (distance known)")
                                   .arg(mode);
        return text;
    }
    const QString equivalent = locale.toString(m.equivalentFocalLength, 'f', 0);
    // From here on true means that m.exact is set and holds a result, so it may be dereferenced.
    const bool exactApart = m.exact && m.exact->result != TPixelRuleResult::Nothing;
    if (m.result.result == TPixelRuleResult::Nothing) {
        // With no exact result either, switching geometry would not help, so none is offered.
        if (!exactApart) {
            text.line =
                TResultTextTexts::tr("%1: no result from the calculator's values").arg(mode);
            return text;
        }
        text.line = TResultTextTexts::tr(
                        "%1: the calculator's formula has no distance here: the object size (m) "
                        "is too small for its pixels at %2 mm equivalent")
                        .arg(mode, equivalent) +
                    QLatin1Char('\n') +
                    TResultTextTexts::tr("Exact geometry gives %1 \u2014 switch to Exact geometry")
                        .arg(ValueWithRange(*m.exact, std::nullopt, locale));
        text.offerExact = true;
        return text;
    }
    text.line =
        TResultTextTexts::tr("%1: %2").arg(mode, ValueWithRange(m.result, m.spread, locale));
    if (!exactApart)
        return text; // the calculator uses exact geometry
    const double formula = m.result.value, exact = m.exact->value;
    // The range is that of the exact value, ends included: a formula value of 1.455 within 1.454
    // to 1.457 adds no second line. If either end is unknown, the value counts as outside and the
    // line is shown.
    const bool withinRange =
        m.exact->low && m.exact->high && formula >= *m.exact->low && formula <= *m.exact->high;
    if (withinRange)
        return text;
    // Relative to the exact value: 1.500 against 1.455 is 3.09, shown as 3.1, while 1.700 gives
    // 16.8, shown as 17. The decimals are chosen before rounding, so 9.97 reads 10.0.
    const double percent = std::abs(formula - exact) / exact * 100;
    // The lone percent sign after %2 is plain text, since arg() replaces only numbered markers;
    // translations must keep both.
    text.line += QLatin1Char('\n') +
                 TResultTextTexts::tr(
                     "Exact geometry gives %1 m: the calculator's formula is %2 % off at %3 mm "
                     "equivalent \u2014 switch to Exact geometry")
                     .arg(Metres(exact, kFieldDecimals, locale),
                          locale.toString(percent, 'f', percent < 10 ? 1 : 0), equivalent);
    text.offerExact = true;
    return text;
}

} // namespace quorvex
