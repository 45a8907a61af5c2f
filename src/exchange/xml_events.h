#pragma once
// Reading an XML part of a package as a stream of events (an element opens, text, an element
// closes), so that memory holds only what the reader keeps, never the whole document. Nesting
// is capped and document type declarations are refused: no workbook needs either, and both are
// the classic ways to make a parser exhaust the stack or the memory.

#include <string>
#include <string_view>

namespace quelvane {

class ZipPackage;

// The attributes of an element as expat gives them: name, value, name, value..., null.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    // The value of the attribute, or empty when the element has none of that name.
    std::string_view value(std::string_view name) const;
    bool has(std::string_view name) const;

private:
    const char** pairs_;
};

class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    virtual void open(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void close(std::string_view name) = 0;
    // Character data, possibly in several pieces.
    virtual void text(std::string_view characters) = 0;

    // A reader that has what it needs calls `finish`; one that met something it cannot accept
    // calls `fail`. Either ends the reading at once.
    void finish() { finished_ = true; }
    void fail(std::string why) {
        fault_ = std::move(why);
        finished_ = true;
    }
    bool finished() const { return finished_; }
    const std::string& fault() const { return fault_; }

private:
    bool finished_ = false;
    std::string fault_;
};

// Elements deeper than this end the reading with a fault.
inline constexpr int deepest_xml_nesting = 1000;

// Streams the part through `events`. False, with the reason prefixed by the part's name, when
// the part is missing, too large, not well-formed, or when the events failed.
bool read_xml_part(const ZipPackage& package, const std::string& part, XmlEvents& events, std::string& error);
// The same over bytes already in memory (`name` only names them in the reason).
bool read_xml_text(std::string_view bytes, std::string_view name, XmlEvents& events, std::string& error);

}  // namespace quelvane
