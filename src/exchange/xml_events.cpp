/*
 * Drives expat over an XML part or an in-memory text and turns its callbacks into calls on an
 * XmlEvents reader. parse creates a parser and points its user data at a Session holding the
 * parser, the reader and the current depth. It then hooks the element, character-data and
 * doctype-start handlers. The feed hands bytes to a chunk lambda, which stops once the reader has
 * finished or expat reports an error, and each handler also stops the parser once the reader is
 * finished. The result is then decided in a fixed order: reader fault, read failure, early finish,
 * final flush, parse error, and last a fault raised during the flush.
 */
#include "exchange/xml_events.h"

#include <expat.h>

#include <cstring>
#include <memory>

#include "exchange/zip_package.h"

namespace quelvane {

// Walks the flat name/value array two entries at a time until the null name. The first match wins,
// so a duplicated name yields its first value, and a null pairs_ reads as no attributes at all.
std::string_view XmlAttributes::value(std::string_view name) const {
    for (const char** p = pairs_; p && p[0]; p += 2) {
        if (name == p[0]) return p[1];
    }
    // An absent attribute and one present with an empty value both give an empty view; has tells
    // the two apart.
    return {};
}

bool XmlAttributes::has(std::string_view name) const {
    for (const char** p = pairs_; p && p[0]; p += 2) {
        if (name == p[0]) return true;
    }
    return false;
}

namespace {

// Deleter that lets unique_ptr free the parser on every return path of parse.
struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// The state expat's callbacks reach through their user data.
struct Session {
    XML_Parser parser;
    XmlEvents& events;
    int depth = 0;

    // Stopping with XML_FALSE aborts instead of suspending, so the XML_Parse call under way then
    // returns an error status.
    void stop_if_finished() {
        if (events.finished()) XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL on_open(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& session = *static_cast<Session*>(data);
    // Depth counts the element being opened, so the root is 1 and the 1001st nested level fails. A
    // failing element is never passed to the reader, and the parser stops just after.
    if (++session.depth > deepest_xml_nesting) {
        session.events.fail("elements nested more than " + std::to_string(deepest_xml_nesting) + " deep");
    } else {
        session.events.open(name, XmlAttributes(attributes));
    }
    session.stop_if_finished();
}

void XMLCALL on_close(void* data, const XML_Char* name) {
    auto& session = *static_cast<Session*>(data);
    // Decremented before close, so depth is back at the parent's level when the reader sees the
    // closing tag.
    --session.depth;
    session.events.close(name);
    session.stop_if_finished();
}

void XMLCALL on_text(void* data, const XML_Char* characters, int length) {
    auto& session = *static_cast<Session*>(data);
    // Expat's characters are not null-terminated, so the view is built from pointer and length;
    // one run of text may arrive in several calls.
    session.events.text(std::string_view(characters, static_cast<std::size_t>(length)));
    session.stop_if_finished();
}

// Only the start of a document type declaration is hooked, which is enough to refuse any document
// carrying one at its first declaration.
void XMLCALL on_doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto& session = *static_cast<Session*>(data);
    session.events.fail("document type declarations are not accepted");
    session.stop_if_finished();
}

// Runs the chunks given by `feed` through a parser; the reason of a failure in `error`.
template <typename Feed>
bool parse(std::string_view name, XmlEvents& events, std::string& error, Feed&& feed) {
    // A null encoding lets the document's own declaration choose it.
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        error = std::string(name) + ": no memory for the XML parser";
        return false;
    }
    Session session{parser.get(), events};
    XML_SetUserData(parser.get(), &session);
    XML_SetElementHandler(parser.get(), on_open, on_close);
    XML_SetCharacterDataHandler(parser.get(), on_text);
    XML_SetStartDoctypeDeclHandler(parser.get(), on_doctype);

    bool parsed = true;
    // Answers whether the feed should go on: false after a parse error or once the reader has
    // finished, so later chunks are never parsed. Lengths fit an int because callers pass at most
    // 64 KiB or 1 MiB.
    auto chunk = [&](std::string_view bytes, bool last) {
        if (!parsed || events.finished()) return false;
        if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), last) == XML_STATUS_ERROR) {
            parsed = false;
            return false;
        }
        return !events.finished();
    };
    std::string read_error;
    const bool read = feed(chunk, read_error);
    // The reader's fault is checked first because stopping the parser also makes XML_Parse report
    // an error, which must not hide the real reason.
    if (!events.fault().empty()) {
        error = std::string(name) + ": " + events.fault();
        return false;
    }
    if (!read) {
        error = read_error;
        return false;
    }
    // A reader that finished early never gets the final call, so anything malformed after that
    // point is not an error.
    if (events.finished()) return true;
    // The empty last chunk makes expat check that the document ended with its root closed;
    // "<a><b>" fails here and reports its line.
    if (parsed) chunk({}, true);
    if (!parsed) {
        error = std::string(name) + ": " + XML_ErrorString(XML_GetErrorCode(parser.get())) + " (line " +
                std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")";
        return false;
    }
    // The final call may deliver the last callbacks, and those can still fail.
    if (!events.fault().empty()) {
        error = std::string(name) + ": " + events.fault();
        return false;
    }
    return true;
}

}  // namespace

bool read_xml_part(const ZipPackage& package, const std::string& part, XmlEvents& events, std::string& error) {
    // Returning the chunk's answer lets read_chunks stop inflating as soon as parsing is over.
    return parse(part, events, error, [&](auto& chunk, std::string& read_error) {
        return package.read_chunks(part, [&](std::string_view bytes) { return chunk(bytes, false); }, read_error);
    });
}

bool read_xml_text(std::string_view bytes, std::string_view name, XmlEvents& events, std::string& error) {
    return parse(name, events, error, [&](auto& chunk, std::string&) {
        // Pieces of 1 MiB keep every length passed to XML_Parse within int range, however large
        // the text.
        constexpr std::size_t piece = 1 << 20;  // XML_Parse takes an int length
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            if (!chunk(bytes.substr(at, piece), false)) break;
        }
        // Always true: over bytes in memory, only the parser or the reader can fail.
        return true;
    });
}

}  // namespace quelvane
