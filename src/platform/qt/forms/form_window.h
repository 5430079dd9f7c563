// The forms' windows as a screen reader finds them.
#pragma once

namespace platform::qt {

// Makes every form a dialog named by its caption. Call once, after the
// application object is made.
void InstallAccessibleForms();

}  // namespace platform::qt
