/*
 * Replaces the file system model's display text of the date column with the modification time in
 * the default QLocale's short format; every other column and role passes through unchanged.
 */
#include "platform/qt/CFileDatesProxy.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The file system model's column of the modification date.
constexpr int kDateColumn = 3;

} // namespace

QVariant CFileDatesProxy::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && index.column() == kDateColumn) {
        if (auto* files = qobject_cast<QFileSystemModel*>(sourceModel())) {
            const QDateTime modified = files->lastModified(mapToSource(index));
            // An invalid time keeps the source model's own text.
            if (modified.isValid())
                return QLocale().toString(modified, QLocale::ShortFormat);
        }
    }
    return QIdentityProxyModel::data(index, role);
}
