#pragma once
// Which files the program opens as photos: the file dialog's filter and the files a drop brings.

#include <QString>
#include <QStringList>

class QMimeData;
class QWidget;

namespace quorvex {

// The name patterns of the photos the program reads (images Qt decodes, raw files, HEIC).
QStringList PhotoNamePatterns();

// The desktop's file dialog for one photo; empty when the user cancels.
QString ChoosePhotoFile(QWidget* parent);

// The first local file a drag carries; empty when it carries none.
QString DroppedFile(const QMimeData* data);

} // namespace quorvex
