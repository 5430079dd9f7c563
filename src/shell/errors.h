// The two reports every command shares: the error report that ends a
// trapped command after a failure of the file layer, and the no-data
// report of a command that needs items.
#pragma once

#include <functional>

#include "platform/files.h"

// Runs a trapped operation: a FileError anywhere inside it, or memory the
// system refuses (reported as errno ENOMEM), abandons the operation at once,
// is reported once, and the operation returns as if it had ended normally. Traps nest; the
// innermost running one catches.
void RunTrapped(const std::function<void()>& operation);

void ReportError(const platform::FileError& error);
void ReportNoData();
