// Where the backup of an index file goes: beside it, under the same name
// with the extension "id_".
#pragma once

#include <string>

// The backup takes the place of the last "." of the file's own name (or is
// added after a name without one): a dot in a folder name must not send
// the old index elsewhere.
std::string BackupPath(const std::string& path);
