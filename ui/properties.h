#pragma once

#include "sdk/types.h"

// The module's Properties operation, free of Qt so that the entry points can name it.
namespace corvane::extension {
class CVantrelExtension;
}

namespace corvane::ui {

// Shows the modal "Corvane Menu" sheet over parent (the host's QWidget, or nullptr) and, when it ends
// with OK, writes its copies back into object. Does nothing without the host's QApplication.
void ShowPropertySheet(extension::CVantrelExtension& object, sdk::WindowHandle parent);

} // namespace corvane::ui
