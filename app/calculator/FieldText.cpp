// Decoding of catalogue and calculator bytes for display, and encoding of field texts.

#include "FieldText.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace quorvex {

QString DecodeBytes(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // A leading byte-order mark is part of the text, as every other byte is.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(view);
}

std::string EncodeText(const QString& text) {
    return text.toStdString();
}

} // namespace quorvex
