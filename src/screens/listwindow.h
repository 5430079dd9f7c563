// The list window: shows the lines of g_listLines (listlines.h), scrolled
// by lines and pages, and sideways by characters.
#pragma once

// Opens the list window on the lines of g_listLines, at least one, with the
// command word as caption; returns when the user has closed it.
void ShowListWindow();
