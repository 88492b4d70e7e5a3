// Between the file dialog's views and its file system model: the modification dates in the
// program's locale (QLocale's default), as the rest of the dialog speaks it. The file
// system model itself writes them in the system's locale (the environment's, often "C").
#pragma once

#include <QIdentityProxyModel>

class CFileDatesProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
