/*
 * Turns an XML part into a stream of text that is read on demand. Read empties the text buffer,
 * then Advance feeds expat one 64 KiB block or resumes a suspended parse. The static handlers pass
 * each element and character run to the dialect, which appends to that buffer. PauseWhenFull
 * suspends expat once 1 MiB waits untaken, so Read drains it before parsing goes on. A doctype or
 * entity declaration stops the parse for good.
 */
#include "documents/xml_text.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

#include "documents/byte_sources.h"
#include "documents/document_problems.h"

namespace morvane {

namespace {

constexpr std::size_t kInputSize = std::size_t{64} << 10;
// The text waiting to be taken is kept this small: a sheet of short cells that all
// name one long shared string would otherwise multiply it without end.
constexpr std::size_t kTextPause = std::size_t{1} << 20;

// Expat is given a separator, so names arrive as "uri\x01local".
constexpr char kSeparator = '\x01';

// A name in no namespace has no separator and is returned whole; otherwise the part after the last
// separator is kept.
std::string_view LocalName(const char* name) {
    const std::string_view full(name);
    const std::size_t cut = full.rfind(kSeparator);
    return cut == std::string_view::npos ? full : full.substr(cut + 1);
}

void XMLCALL StartHandler(void* self, const XML_Char* name, const XML_Char** attributes) {
    static_cast<XmlText*>(self)->OnStart(name, attributes);
}
void XMLCALL EndHandler(void* self, const XML_Char* name) { static_cast<XmlText*>(self)->OnEnd(name); }
void XMLCALL CharacterHandler(void* self, const XML_Char* data, int length) {
    static_cast<XmlText*>(self)->OnCharacters(data, length);
}
void XMLCALL DoctypeHandler(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<XmlText*>(self)->Refuse();
}
void XMLCALL EntityHandler(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                           const XML_Char*, const XML_Char*) {
    static_cast<XmlText*>(self)->Refuse();
}

}  // namespace

// Matches on the local name only, so the first attribute of that name wins whatever its namespace;
// a null list yields nothing.
std::optional<std::string_view> Attribute(const char** attributes, std::string_view name) {
    for (const char** at = attributes; at && at[0]; at += 2) {
        if (LocalName(at[0]) == name) return std::string_view(at[1]);
    }
    return std::nullopt;
}

// The length check makes the match exact, so a longer local name that merely ends in `name` does
// not match.
std::optional<std::string_view> Attribute(const char** attributes, std::string_view space, std::string_view name) {
    for (const char** at = attributes; at && at[0]; at += 2) {
        const std::string_view full(at[0]);
        if (full.size() == space.size() + 1 + name.size() && full.starts_with(space) &&
            full[space.size()] == kSeparator && full.ends_with(name))
            return std::string_view(at[1]);
    }
    return std::nullopt;
}

XmlText::XmlText(ByteSource& xml, XmlDialect& dialect)
    : xml_(xml), dialect_(dialect), parser_(XML_ParserCreateNS("UTF-8", kSeparator)) {
    // Without a parser the part ends at once: Read returns nothing, status() holds the failure,
    // and the destructor skips the free.
    if (!parser_) {
        status_ = FileStatus::Failure("out of memory");
        ended_ = true;
        return;
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, StartHandler, EndHandler);
    XML_SetCharacterDataHandler(parser_, CharacterHandler);
    XML_SetStartDoctypeDeclHandler(parser_, DoctypeHandler);
    XML_SetEntityDeclHandler(parser_, EntityHandler);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlText::~XmlText() {
    if (parser_) XML_ParserFree(parser_);
}

// The stop cannot be resumed: the pending XML_Parse returns an error, which Advance reports as
// entities, not damage.
void XmlText::Refuse() {
    refused_ = true;
    XML_StopParser(parser_, XML_FALSE);
}

void XmlText::PauseWhenFull() {
    if (text_.size() - taken_ < kTextPause || suspended_) return;
    XML_ParsingStatus parsing;
    // XML_StopParser may only suspend a parse that is running, so the status is checked first.
    XML_GetParsingStatus(parser_, &parsing);
    if (parsing.parsing == XML_PARSING) XML_StopParser(parser_, XML_TRUE);
}

void XmlText::OnStart(const char* name, const char** attributes) {
    dialect_.Start(LocalName(name), attributes, text_);
    PauseWhenFull();
}

void XmlText::OnEnd(const char* name) {
    dialect_.End(LocalName(name), text_);
    PauseWhenFull();
}

void XmlText::OnCharacters(const char* data, int length) {
    dialect_.Characters(std::string_view(data, static_cast<std::size_t>(length)), text_);
    PauseWhenFull();
}

void XmlText::Advance() {
    XML_Status status;
    // A suspended parse resumes before new input is read, since expat still holds the rest of the
    // last block.
    if (suspended_) {
        suspended_ = false;
        status = XML_ResumeParser(parser_);
    } else {
        input_.resize(kInputSize);
        ReadResult got = ReadFully(xml_, input_.data(), input_.size());
        input_.resize(got.count);
        if (!got.status) {
            status_ = std::move(got.status);
            ended_ = true;
            return;
        }
        // An empty read marks the end, so expat is called once more as final and can report an
        // unclosed document.
        lastInput_ = got.count == 0;
        status = XML_Parse(parser_, input_.data(), static_cast<int>(input_.size()), lastInput_);
    }
    if (status == XML_STATUS_SUSPENDED) {
        suspended_ = true;
        return;
    }
    if (status == XML_STATUS_ERROR) {
        // Either way, the text gathered before the error stays readable.
        status_ = FileStatus::Failure(std::string(refused_ ? problems::kEntities : problems::kDamaged));
        ended_ = true;
        return;
    }
    if (lastInput_) ended_ = true;
}

ReadResult XmlText::Read(char* buffer, std::size_t size) {
    // This loops because one Advance may yield no text, as with a block of markup only.
    while (taken_ == text_.size() && !ended_) {
        text_.clear();
        taken_ = 0;
        Advance();
    }
    // The part has ended with all its text taken; status() tells success or failure.
    if (taken_ == text_.size()) return ReadResult{0};
    const std::size_t count = std::min(size, text_.size() - taken_);
    std::memcpy(buffer, text_.data() + taken_, count);
    taken_ += count;
    return ReadResult{count};
}

FileStatus XmlText::ReadToEnd() {
    char sink[4096];
    // The text is discarded; what the dialect kept while parsing is the result.
    while (Read(sink, sizeof sink).count != 0) {
    }
    return status_;
}

}  // namespace morvane
