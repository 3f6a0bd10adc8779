// cmd hands `*.txt` over as it was typed: on Windows each program expands its own
// wildcards. This asks the MinGW-w64 start-up code to do it as the Microsoft C
// runtime's programs do: on Windows a quoted argument stays as typed (Wine's
// runtime expands it all the same), and a pattern that matches nothing is passed
// on unchanged, to be reported as a file not found.
extern "C" {
int _dowildcard = -1;
}
