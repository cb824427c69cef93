#pragma once
// Which files the program opens as photos: the file dialog's filter and starting folder, and the
// files a drop brings.

#include <QString>
#include <QStringList>

class QMimeData;
class QWidget;

namespace quorvex {

// The name patterns of the photos the program reads (JPEG, PNG, WebP, TIFF, raw files, HEIC).
QStringList PhotoNamePatterns();

// Where the file dialog starts: the folder of the photo opened last (in this or an earlier
// run), else the user's pictures folder, else the home folder; always an existing folder.
QString PhotoDialogFolder();
// Keeps the folder of `photo`, opened in any way, for the next file dialog.
void RememberPhotoFolder(const QString& photo);

// The desktop's file dialog for one photo; empty when the user cancels.
QString ChoosePhotoFile(QWidget* parent);

// The desktop's file dialog for saving, starting at `suggested`; empty when the user cancels.
QString ChooseSaveFile(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter);

// The first local file a drag carries; empty when it carries none.
QString DroppedFile(const QMimeData* data);

} // namespace quorvex
