// The catalogue's list items -> the camera list's rows, decoded for display
// when read.

#include "KameraListModel.h"

#include "FieldText.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace quorvex {

void TKameraListModel::SetKatalog(TKatalog katalog) {
    beginResetModel();
    katalog_ = std::move(katalog);
    endResetModel();
}

int TKameraListModel::AddCamera(std::string_view name, long imageWidth, double sensorWidthMm) {
    const int at = rowCount();
    beginInsertRows({}, at, at);
    const std::size_t item = katalog_.AddItem(name, imageWidth, sensorWidthMm);
    endInsertRows();
    return static_cast<int>(item);
}

int TKameraListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // A list holds at most INT_MAX items; rows beyond stay loadable but are never
    // listed.
    constexpr std::size_t kMaxRows = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(katalog_.ItemCount(), kMaxRows));
}

QVariant TKameraListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return DecodeBytes(katalog_.Item(static_cast<std::size_t>(index.row())));
}

} // namespace quorvex
