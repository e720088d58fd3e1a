/*
 * Turns plist XML into Value trees and back. Reading a file fetches its text, looks that text up
 * among those parsed before, and only for unknown text runs the parser, where parseNode and
 * parseDict call each other down the tree. A failure at any depth returns false up through every
 * level, so a partly read dictionary is not handed out. Writing walks the tree recursively into
 * one string stream.
 */
#include "engine/Plist.h"

#include <pugixml.hpp>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace eng {
namespace {

// The root dictionary is at depth 0 and each value lies one deeper than its container, so a value
// at depth 65 is refused.
const int kMaxDepth = 64;  // nesting beyond this is refused rather than recursed into

bool parseNode(const pugi::xml_node& node, Value& out, int depth);

bool parseDict(const pugi::xml_node& node, ValueMap& out, int depth) {
    if (depth > kMaxDepth) return false;
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // A key waits here for the next element, which becomes its value. Of two keys in a row the
        // second counts, a last key without a value is dropped, and a repeated key keeps its later
        // value.
        if (std::strcmp(child.name(), "key") == 0) {
            key = child.child_value();
            haveKey = true;
            continue;
        }
        if (!haveKey) return false;  // a value without its key
        Value v;
        if (!parseNode(child, v, depth + 1)) return false;
        out[key] = std::move(v);
        haveKey = false;
    }
    return true;
}

bool parseNode(const pugi::xml_node& node, Value& out, int depth) {
    if (depth > kMaxDepth) return false;
    const char* name = node.name();
    // Dates and data stay as the text in the file; data is not decoded from base64. An empty
    // element gives an empty string.
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out = Value(std::string(node.child_value()));
    } else if (std::strcmp(name, "integer") == 0) {
        out = Value(Value(std::string(node.child_value())).asInt64());
    } else if (std::strcmp(name, "real") == 0) {
        // A real that is not a finite number (nan, inf, 1e999) refuses the whole list: no
        // size, position or price may come out of it.
        const double d = std::strtod(node.child_value(), nullptr);
        if (!std::isfinite(d)) return false;
        out = Value(d);
    } else if (std::strcmp(name, "true") == 0) {
        out = Value(true);
    } else if (std::strcmp(name, "false") == 0) {
        out = Value(false);
    } else if (std::strcmp(name, "dict") == 0) {
        ValueMap m;
        // The depth is passed on unchanged because parseDict adds one for its values, just as the
        // array branch does for its items.
        if (!parseDict(node, m, depth)) return false;
        out = Value(std::move(m));
    } else if (std::strcmp(name, "array") == 0) {
        ValueVector v;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value item;
            if (!parseNode(child, item, depth + 1)) return false;
            v.push_back(std::move(item));
        }
        out = Value(std::move(v));
    } else {
        // An element of another name makes the whole list fail instead of being skipped.
        return false;
    }
    return true;
}

// Works character by character, so the ampersand of an entity just written is not escaped again:
// a<b&c becomes a&lt;b&amp;c. Quotes can stay, as the text is only placed between tags, not in
// attributes.
void escape(std::ostringstream& os, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '&': os << "&amp;"; break;
            case '<': os << "&lt;"; break;
            case '>': os << "&gt;"; break;
            default: os << c;
        }
    }
}

void writeValue(std::ostringstream& os, const Value& v, int indent) {
    std::string pad(static_cast<size_t>(indent) * 2, ' ');
    switch (v.type()) {
        // Null has no element of its own here, so it reads back as an empty string.
        case Value::Type::Null: os << pad << "<string></string>\n"; break;
        case Value::Type::Bool: os << pad << (v.asBool() ? "<true/>\n" : "<false/>\n"); break;
        case Value::Type::Integer: os << pad << "<integer>" << v.asInt64() << "</integer>\n"; break;
        case Value::Type::Real: os << pad << "<real>" << v.asString() << "</real>\n"; break;
        case Value::Type::String:
            os << pad << "<string>";
            escape(os, v.asString());
            os << "</string>\n";
            break;
        case Value::Type::Vector:
            os << pad << "<array>\n";
            for (const Value& item : v.asVector()) writeValue(os, item, indent + 1);
            os << pad << "</array>\n";
            break;
        case Value::Type::Map:
            os << pad << "<dict>\n";
            for (const auto& [k, item] : v.asMap()) {
                // The two extra spaces line the key up with its value, which is written at indent
                // + 1.
                os << pad << "  <key>";
                escape(os, k);
                os << "</key>\n";
                writeValue(os, item, indent + 1);
            }
            os << pad << "</dict>\n";
            break;
    }
}

}  // namespace

bool parsePlistDictionary(const std::string& xml, ValueMap& out) {
    // Cleared first and filled only after a full parse, so every failing return leaves it empty.
    out.clear();
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return false;
    pugi::xml_node plist = doc.child("plist");
    // A dict without the enclosing plist element is accepted too. If plist is there, only a dict
    // directly inside it counts, so a plist holding just an array fails.
    pugi::xml_node root = plist ? plist.child("dict") : doc.child("dict");
    if (!root) return false;
    ValueMap m;
    if (!parseDict(root, m, 0)) return false;
    out = std::move(m);
    return true;
}

namespace {

// Dictionaries parsed from files, by the files' exact bytes: a parse is a function of the
// bytes alone, and one that succeeded logged nothing, so handing its result out again is
// what parsing the same bytes again would give. Failures are not kept: each logs again.
class ParsedPlists {
public:
    // The caller shares ownership, so a dictionary it holds outlives the clearing done in keep().
    std::shared_ptr<const ValueMap> find(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = byBytes_.find(bytes);
        return it == byBytes_.end() ? nullptr : it->second;
    }
    void keep(std::string bytes, std::shared_ptr<const ValueMap> dict) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (bytes.size() > kMaxKeptBytes / 4) return;  // a file this large is not read often
        // When the new text would pass the limit, everything kept is dropped instead of single
        // entries: with 7 MiB kept, a text of 1.5 MiB empties the map and the count restarts at
        // 1.5 MiB.
        if (keptBytes_ + bytes.size() > kMaxKeptBytes) {
            byBytes_.clear();
            keptBytes_ = 0;
        }
        // The size has to be added before the next line moves the string away.
        keptBytes_ += bytes.size();
        byBytes_.emplace(std::move(bytes), std::move(dict));
    }

private:
    // 8 MiB of file text, not counting the dictionaries made from it. A single text above a
    // quarter of this, 2 MiB, is parsed on each read although files up to 4 MiB are accepted.
    static constexpr std::size_t kMaxKeptBytes = 8u << 20;
    // Guards the map and the count. Parsing runs between find() and keep(), outside the lock, so a
    // long parse does not hold up other readers.
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const ValueMap>> byBytes_;
    std::size_t keptBytes_ = 0;
};

ParsedPlists& parsedPlists() {
    static ParsedPlists* p = new ParsedPlists();  // never destroyed: reads may run at exit
    return *p;
}

}  // namespace

std::shared_ptr<const ValueMap> readPlistDictionaryShared(const std::string& name) {
    std::string text, why;
    if (!FileUtils::S().getContents(name, text, kMaxPlistFileSize, &why)) {
        log("plist: cannot read %s (%s)", name.c_str(), why.c_str());
        return std::make_shared<const ValueMap>();
    }
    if (std::shared_ptr<const ValueMap> known = parsedPlists().find(text)) return known;
    auto dict = std::make_shared<ValueMap>();
    // On failure dict is still empty, so it can serve as the result, and returning before keep()
    // means the next read tries again.
    if (!parsePlistDictionary(text, *dict)) {
        log("plist: %s is not a property-list dictionary", name.c_str());
        return dict;
    }
    // From here on later readers may get this same object, so it must not be changed any more.
    parsedPlists().keep(std::move(text), dict);
    return dict;
}

// Copies the shared dictionary, so the caller may change its result without touching the kept one.
ValueMap readPlistDictionary(const std::string& name) { return *readPlistDictionaryShared(name); }

std::string writePlistDictionary(const ValueMap& map) {
    std::ostringstream os;
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n";
    writeValue(os, Value(map), 0);
    os << "</plist>\n";
    return os.str();
}

}  // namespace eng
