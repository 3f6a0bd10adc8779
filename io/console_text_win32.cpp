/*
 * On Windows, swaps the buffers of std::cout and std::cerr, where they write to a console, for a
 * ConsoleBuffer. ConsoleBuffer gathers UTF-8 and writes it as UTF-16 through WriteConsoleW.
 * ConsoleStream makes the swap and restores the original buffer when destroyed. Streams holds one
 * ConsoleStream per stream and is built with ConsoleText.
 */
#include "io/console_text.h"

#include <windows.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string>

#include "io/utf16_text.h"

namespace morvane {

namespace {

// How many bytes at the start of `bytes` are whole UTF-8 sequences: a character cut
// between two writes waits for its rest rather than showing as two wrong ones.
std::size_t WholeSequences(const std::string& bytes) {
    // Steps back over up to four trailing continuation bytes to reach the byte that begins the
    // last sequence.
    std::size_t lead = bytes.size();
    for (int back = 0; back < 4 && lead > 0; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[lead - 1]);
        if ((byte & 0xC0) != 0x80) break;  // not a continuation byte
        --lead;
    }
    // Only continuation bytes were found, so there is no lead byte to wait for and all bytes pass
    // on.
    if (lead == 0) return bytes.size();
    const auto byte = static_cast<unsigned char>(bytes[lead - 1]);
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // Example: "ab" E4 B8. The lead stops at 3, E4 needs 3 bytes but only 2 are present, so 2
    // bytes are whole.
    return bytes.size() - (lead - 1) < length ? lead - 1 : bytes.size();
}

class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    // No put area is ever set, so each single character arrives here. EOF is no character and is
    // not stored.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pending_.push_back(traits_type::to_char_type(c));
        // Bytes gather until there are 4096 and then go out; sync sends whatever remains.
        if (pending_.size() >= kFlushAt && !Flush()) return traits_type::eof();
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        if (pending_.size() >= kFlushAt && !Flush()) return 0;
        return count;
    }
    int sync() override { return Flush() ? 0 : -1; }

private:
    static constexpr std::size_t kFlushAt = 4096;

    bool Flush() {
        const std::size_t whole = WholeSequences(pending_);
        // The incomplete tail that is held back stays in pending_ for the next flush.
        const std::wstring text = Utf16FromUtf8(std::string_view(pending_).substr(0, whole));
        pending_.erase(0, whole);
        const wchar_t* at = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            DWORD written = 0;
            // Each WriteConsoleW call takes at most 8192 UTF-16 units.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 8192));
            // A call that writes nothing counts as a failure, so the loop cannot spin forever.
            if (!WriteConsoleW(console_, at, chunk, &written, nullptr) || written == 0) return false;
            at += written;
            left -= written;
        }
        return true;
    }

    HANDLE console_;
    std::string pending_;
};

// A stream's buffer swapped for a console's while the stream writes to a console.
class ConsoleStream {
public:
    ConsoleStream(std::ostream& stream, DWORD standardHandle) : stream_(stream) {
        HANDLE handle = GetStdHandle(standardHandle);
        DWORD mode = 0;
        // A file or pipe fails GetConsoleMode, so it keeps its own buffer and plain UTF-8.
        if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return;
        // Bytes already held in the original buffer go out before the swap, so output stays in
        // order.
        stream_.flush();
        buffer_.emplace(handle);
        original_ = stream_.rdbuf(&*buffer_);
    }
    ~ConsoleStream() {
        if (!buffer_) return;
        // Sends ConsoleBuffer's pending bytes before the original buffer is put back.
        stream_.flush();
        stream_.rdbuf(original_);
    }
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

private:
    std::ostream& stream_;
    std::optional<ConsoleBuffer> buffer_;
    std::streambuf* original_ = nullptr;
};

}  // namespace

struct ConsoleText::Streams {
    // The two streams are built in this order and destroyed in reverse.
    ConsoleStream out{std::cout, STD_OUTPUT_HANDLE};
    ConsoleStream error{std::cerr, STD_ERROR_HANDLE};
};

ConsoleText::ConsoleText() : streams_(std::make_unique<Streams>()) {}
ConsoleText::~ConsoleText() = default;

}  // namespace morvane
