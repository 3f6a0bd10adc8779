#include "qt/file_dialog_fit.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include "app/layout_scale.h"

namespace morvane {
namespace {

// The size Qt gives the dialog in the font the layout was made for.
constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;

enum Column { kName = 0, kSize = 1, kType = 2, kDate = 3 };

QLocale Chinese() { return QLocale(QLocale::Chinese, QLocale::China); }

// Qt names types from the system's language; this program speaks Chinese.
class ChineseTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isRoot()) return QStringLiteral("驱动器");
        if (info.isDir()) return QStringLiteral("文件夹");
        if (info.isSymLink() && !info.exists()) return QStringLiteral("快捷方式");
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
    }
};

// Sizes and dates as a Chinese system writes them; Qt takes the system's locale
// for these, not the program's.
class ChineseColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
            case kSize: {
                if (files->isDir(source)) return QString();
                const qint64 bytes = files->size(source);
                // Larger sizes go by KB, MB, GB, as Chinese desktops write them.
                if (bytes < 1024) return QStringLiteral("%1 字节").arg(bytes);
                return Chinese().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
            }
            case kDate:
                return Chinese().toString(files->lastModified(source), QStringLiteral("yyyy/M/d H:mm"));
            default:
                return QIdentityProxyModel::data(index, role);
        }
    }
};

double FontScale(const QFileDialog& dialog) {
    QFont layoutFont = dialog.font();
    layoutFont.setPointSizeF(kLayoutFontPoints);
    return std::max(1.0, QFontMetricsF(dialog.font()).height() / QFontMetricsF(layoutFont).height());
}

}  // namespace

void FitFileDialog(QFileDialog& dialog) {
    static ChineseTypeNames typeNames;
    dialog.setIconProvider(&typeNames);
    dialog.setProxyModel(new ChineseColumns(&dialog));

    const double scale = FontScale(dialog);
    QSize size(static_cast<int>(std::ceil(kBaseWidth * scale)), static_cast<int>(std::ceil(kBaseHeight * scale)));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);

    // Names take what is left once the size, type and date show whole.
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(kName, QHeaderView::Stretch);
        for (int column : {kSize, kType, kDate}) header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The places on the side as wide as their longest name.
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (places && splitter && places->model() && splitter->count() == 2) {
        const QFontMetrics metrics(places->font());
        int widest = 0;
        for (int row = 0; row < places->model()->rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(places->model()->index(row, 0).data().toString()));
        const int iconAndMargins = places->iconSize().width() +
                                   4 * places->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) +
                                   2 * places->frameWidth() + 16;
        const int side = std::min(widest + iconAndMargins, size.width() / 3);
        splitter->setSizes({side, size.width() - side});
    }
}

}  // namespace morvane
