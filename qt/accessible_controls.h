#pragma once
// What a screen reader is told about the window's own drawn controls. Qt describes
// a plain widget as a nameless "filler"; these say what each one is to a user: the
// window a frame with its title, a label with its text, a link that can be followed.

namespace morvane {

// Registers the descriptions with Qt's accessibility; calling it again does nothing.
void InstallAccessibleControls();

}  // namespace morvane
