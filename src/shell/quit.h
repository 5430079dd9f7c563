// Quitting: the question that is due, then an orderly end.
#pragma once

// Whether the user is asked before an unmodified index is left; a
// modified one always brings its warning.
enum class QuitQuestion { Ask, OnlyWhenModified };

// Ends the program after the question that is due; returns when the user
// declines.
void QuitProgram(QuitQuestion question);
