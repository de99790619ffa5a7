/*
 * Collects the local file paths of a drag's URLs in order, dropping non-file and empty ones; null
 * data gives an empty list.
 */
#include "widgets/file_drop.h"

#include <QMimeData>
#include <QUrl>

namespace pw {

std::vector<std::string> droppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

}  // namespace pw
