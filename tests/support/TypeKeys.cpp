// A text's characters -> QTest key events.

#include "TypeKeys.h"

#include <QTest>

namespace quorvex::testing {

// Sorts one character into a Tab, Return or printable ASCII click, or a text-only key event.
// `position` must be below `text.size()`; a caller types a whole text by passing each result back
// in.
qsizetype TypeCharacter(QWidget* target, const QString& text, qsizetype position) {
    const QChar c = text[position++];
    if (c == u'\t')
        QTest::keyClick(target, Qt::Key_Tab);
    else if (c == u'\n' || c == u'\r')
        QTest::keyClick(target, Qt::Key_Return);
    else if (c.unicode() >= 32 && c.unicode() < 127)
        QTest::keyClick(target, static_cast<char>(c.unicode()));
    else {
        QString one(c);
        // The bounds check stops a high surrogate that ends the text from reading past it.
        if (c.isHighSurrogate() && position < text.size())
            one += text[position++];
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, one, Qt::NoModifier);
    }
    return position;
}

} // namespace quorvex::testing
