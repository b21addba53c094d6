#pragma once
// How the whole process meets signals, whatever shows it (the terminal, the window).
namespace velmor {

// A write past the file size limit (ulimit -f, as a quota or a small full disk also make it)
// raises SIGXFSZ, and one into a pipe or socket whose reader has gone raises SIGPIPE; by default
// either ends the program in the middle of the write. Ignored for the run, the write fails with
// EFBIG or EPIPE instead and takes the path of every failed write: Miss Take tells a failed save,
// a stop keeps the work elsewhere or says why it could not.
void LetFailedWritesReturnErrors();

// Ends the process as the signal's default action does, so that a shell or script sees which
// signal stopped it, but without a core dump: by the time this is called the program has ended
// in good order (its work kept, the display given back), and there is nothing to examine.
[[noreturn]] void EndAsSignalled(int signal);

}  // namespace velmor
