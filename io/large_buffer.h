#pragma once
// A buffer of megabytes, made once for a whole job. Where the system allows it, it is
// backed by large pages: touching it then costs a few page faults instead of one for
// every 4 KiB, and on a virtual machine each fault costs microseconds of the job's time.

#include <cstddef>

namespace morvane {

class LargeBuffer {
public:
    // At least `size` bytes, starting on a page boundary, left uninitialised.
    explicit LargeBuffer(std::size_t size);
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    char* data() const { return data_; }

private:
    char* data_;
};

}  // namespace morvane
