#pragma once
// CB_Kamera's list: the loaded catalogue, whose list items become the list's
// texts when the combo box or its popup asks for them.
//
// Data flow: FormShow hands the loaded catalogue over once (SetKatalog); the
// list reads item texts through data(), and loading the selected camera reads
// its row through Katalog(). Making a text only when it is shown means a
// catalogue of any size costs one move at start-up instead of one list item
// object per camera.

#include "Katalog.h"

#include <QAbstractListModel>

#include <string>
#include <string_view>

namespace quorvex {

class TKameraListModel final : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;

    void SetKatalog(TKatalog katalog);
    // Adds a camera for this run (TKatalog::AddItem) and lists it; returns its row.
    int AddCamera(std::string_view name, long imageWidth, double sensorWidthMm);
    const TKatalog& Katalog() const { return katalog_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    TKatalog katalog_;
};

} // namespace quorvex
