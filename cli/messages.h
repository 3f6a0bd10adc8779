#pragma once
// The command line's words in the user's language. Every message is written in
// English in the code, marked with Tr or TrPlural so that xgettext finds it for the
// catalogs in po/; the English text is the key, and stays when there is no catalog.
// Values go in as {1}, {2}: a translation may need them in another order.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace morvane {

class MessageCatalog;

// The catalog every later Tr reads, for the rest of the run.
void UseMessageCatalog(const MessageCatalog& catalog);
// The catalog of the user's language, installed beside the program, when there is one.
void LoadUserMessageCatalog();

std::string_view Tr(std::string_view english);
std::string_view TrPlural(std::string_view singular, std::string_view plural, std::uint64_t count);

// `text` with {1}... replaced by the values in turn.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

// How many columns `text` (UTF-8) takes on a terminal: a Chinese character two.
std::size_t DisplayWidth(std::string_view text);

}  // namespace morvane
