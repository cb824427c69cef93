#pragma once
// One program per user and display: a start with a photo while Quorvex already runs hands the
// photo to the running program and ends, so that each "Open with" lands in the same windows.
//
// Data flow: main asks HandToRunningProgram before it makes any window; a running program's
// TInstanceServer reads the photo's path, answers, and emits PhotoHanded, which opens the photo
// as a drop would. The channel is a local socket in the user's runtime folder, named after the
// display, so that other users and other displays keep programs of their own. When no program
// runs, the socket file is missing and the attempt fails at once.

#include <QObject>
#include <QString>

namespace quorvex {

// The local socket of this user's program on this display.
QString InstanceServerName();

// Hands `photo` (an absolute path) to the program listening at `server`; true once that
// program has taken it.
bool HandToRunningProgram(const QString& server, const QString& photo);

class TInstanceServer final : public QObject {
    Q_OBJECT
  public:
    explicit TInstanceServer(QString server, QObject* parent = nullptr);
    ~TInstanceServer() override;

    // Starts listening unless another program already answers at the name; a socket left by a
    // program that ended without removing it is replaced.
    bool Listen();

  signals:
    void PhotoHanded(const QString& path);

  private:
    void Serve();

    QString name_;
    int fd_ = -1; // the listening socket
};

} // namespace quorvex
