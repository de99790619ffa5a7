// Files dropped on a window from a file manager: the local paths a drag
// carries, in order. Other content (text, remote addresses) is no file.
#pragma once

#include <string>
#include <vector>

class QMimeData;

namespace pw {

std::vector<std::string> droppedFiles(const QMimeData* data);

}  // namespace pw
