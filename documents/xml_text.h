#pragma once
// The text inside an XML part of a document, streamed through expat: the part is
// parsed a block at a time, and what a dialect (Word, a sheet, OpenDocument) makes
// of the elements comes out as a byte source. Entities are refused outright: an
// office document has no use for them, and they are what an entity bomb or an
// external entity needs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/files.h"

typedef struct XML_ParserStruct* XML_Parser;

namespace morvane {

// What one kind of part makes of its elements. Names come without their namespace
// prefix; attributes as expat gives them (name, value, ..., null).
class XmlDialect {
public:
    virtual ~XmlDialect() = default;
    virtual void Start(std::string_view name, const char** attributes, std::string& text) = 0;
    virtual void End(std::string_view name, std::string& text) = 0;
    virtual void Characters(std::string_view data, std::string& text) = 0;
};

// The value of the attribute whose name (without prefix) is `name`, if present.
std::optional<std::string_view> Attribute(const char** attributes, std::string_view name);
// The value of the attribute `name` of namespace `space` (its URI), if present: for
// elements that carry two attributes of one local name, such as r:id beside id.
std::optional<std::string_view> Attribute(const char** attributes, std::string_view space, std::string_view name);

class XmlText final : public ByteSource {
public:
    XmlText(ByteSource& xml, XmlDialect& dialect);
    ~XmlText() override;
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

    // A part that turns out damaged ends where the damage starts, so that the text
    // before it is searched like any other; status() then says why.
    ReadResult Read(char* buffer, std::size_t size) override;
    std::optional<std::uint64_t> Size() const override { return std::nullopt; }
    const FileStatus& status() const { return status_; }

    // Reads the whole part, for what is kept rather than handed on (a workbook's
    // shared strings). The status of the parse.
    FileStatus ReadToEnd();

    // Called by the handlers; public for them only.
    void OnStart(const char* name, const char** attributes);
    void OnEnd(const char* name);
    void OnCharacters(const char* data, int length);
    void Refuse();

private:
    // Parses until some text is waiting or the part has ended.
    void Advance();
    void PauseWhenFull();

    ByteSource& xml_;
    XmlDialect& dialect_;
    XML_Parser parser_;
    std::string input_;
    std::string text_;
    std::size_t taken_ = 0;
    bool suspended_ = false;
    bool lastInput_ = false;
    bool ended_ = false;
    bool refused_ = false;
    FileStatus status_ = FileStatus::Success();
};

}  // namespace morvane
