#pragma once
// Qt's own file dialog as this program shows it: as large as its font needs, and
// its list in Chinese (the type of each entry, sizes and dates) whatever the
// system's language, like the rest of the program.

class QFileDialog;

namespace morvane {

// Before the dialog is shown.
void FitFileDialog(QFileDialog& dialog);

}  // namespace morvane
