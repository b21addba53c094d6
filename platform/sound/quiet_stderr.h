#pragma once
// Sends standard error to /dev/null while the object lives: the sound libraries print their
// complaints there (ALSA does on a machine without a sound card), and on the user's terminal
// they would only be noise.
namespace velmor {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace velmor
