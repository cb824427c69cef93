#pragma once
// The photo window: the photo to measure in, its status line, and a side panel with what was
// read from the photo and the calculator's result.
//
// Data flow: the owner hands over pictures decoded elsewhere (BeginPhoto, SetGeometry, AddImage,
// or ShowImageFailure) and the panel's lines; the images go to the TPhotoItem shown by
// TMeasureView; the view's line drives the status line. Enter or the button emits the line's
// length in pixels of the upright full-resolution image (LengthAccepted); the owner writes it
// into the calculator and passes back the result line. Esc closes without emitting.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace quorvex {

class TMeasureControls;
class TMeasurementList;
class TMeasureView;
struct TPhotoGeometry;

class TPhotoWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TPhotoWindow(QWidget* parent = nullptr);

    // Pictures decoded elsewhere (the photo helper): BeginPhoto clears the window for `path`,
    // replacing any earlier photo with its line and result line, and names the window after the
    // file; SetGeometry gives the stored picture's size and orientation, AddImage each decoded
    // resolution (full last), ShowImageFailure why it cannot be shown.
    void BeginPhoto(const QString& path);
    void SetGeometry(const TPhotoGeometry& geometry);
    void AddImage(const QImage& image, double scale);
    void ShowImageFailure(const QString& message);
    // A note about the picture itself (e.g. incomplete), shown before the status line's text.
    void SetImageNote(const QString& note);

    // What was read from the photo and from where, one entry a line.
    void SetPanelLines(const QStringList& lines);
    // The calculator's result for the accepted length; empty hides it.
    void SetResultLine(const QString& line);
    // A widget of the owner's below the mode toggle, such as an option of the measuring; the
    // window takes it over.
    void AddOption(QWidget* option);

    // The measured length in pixels of the upright full-resolution image, if a line is drawn.
    std::optional<double> Length() const;
    // Why the photo is not shown (too large, no decoder, unreadable); empty while it is.
    QString ImageMessage() const;
    bool FullResolutionShown() const;
    TMeasureView* View() const { return view_; }
    // The mode toggle and the offer of exact geometry, under the result line.
    TMeasureControls* Controls() const { return controls_; }
    TMeasurementList* Measurements() const { return measurements_; }

    // Emits LengthAccepted when a line is drawn; what Enter and the button do.
    void AcceptLength();

  signals:
    void LengthAccepted(double pixels);
    // The first pixels of the photo are on screen (a reduced image where that came first).
    void PhotoShown();
    // The full resolution has arrived, or the photo cannot be shown (see ImageMessage).
    void DecodingFinished();
    // The window was closed.
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Ctrl+Tab and Ctrl+Shift+Tab that no control took move the focus on, as they leave the
    // photo.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowLine();
    static QString DecodingText(QSize size);
    void ShowPosition();

    QStackedWidget* imageArea_;
    TMeasureView* view_;
    QLabel* imageMessage_;
    QLabel* status_;
    QLabel* position_; // the pointer's or the ends' image coordinates
    QLabel* zoom_;
    QPushButton* accept_;
    QLabel* result_;
    TMeasureControls* controls_;
    TMeasurementList* measurements_;
    QPlainTextEdit* panel_;
    QString imageNote_;
};

} // namespace quorvex
