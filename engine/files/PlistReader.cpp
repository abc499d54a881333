/*
 * Turns property list text into a tree of Values by recursive descent, in one forward pass with a
 * single cursor, pos. parseValue reads an opening tag and hands it to parseDict, parseArray or
 * parseScalar, which consume everything up to and including the matching closing tag. Each step
 * returns false on a fault, and the callers pass that up at once. The tree is handed to the caller
 * only after the whole document has been read, so a fault near the end yields no partial result.
 */
#include "engine/files/PlistReader.h"

#include <cerrno>
#include <cstdlib>

#include "engine/core/Utf8.h"

namespace eng {

namespace {

// Nesting deeper than this is refused so that hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// The name holds no slashes or attributes. "</x>" sets closing and "<x/>" sets selfClosing;
// readTag refuses a tag with both.
struct Tag {
  std::string name;
  bool closing = false;
  bool selfClosing = false;
};

class Parser {
 public:
  // Only a view is kept, so the text must outlive the parser.
  explicit Parser(std::string_view text) : text(text) {}

  bool parseDocument(Value& out) {
    skipMisc();
    // This prefix would also match a longer name such as <plists>, so the full name is compared
    // once the tag is read.
    if (!startsWith("<plist")) {
      // A bare value without the plist wrapper is accepted as well.
      if (!parseValue(out, 0)) return false;
    } else {
      Tag tag;
      if (!readTag(tag) || tag.name != "plist" || tag.closing) return fail("bad <plist> tag");
      if (tag.selfClosing) {
        // An empty <plist/> succeeds with a null Value; parseDictionary then turns it down because
        // it is not a map.
        out = Value();
      } else {
        skipMisc();
        if (!parseValue(out, 0)) return false;
        skipMisc();
        if (!readTag(tag) || tag.name != "plist" || !tag.closing) return fail("missing </plist>");
      }
    }
    skipMisc();
    if (pos != text.size()) return fail("content after the document");
    return true;
  }

  std::string error;

 private:
  std::string_view text;
  size_t pos = 0;

  // Keeps the first message only, since the innermost step knows the cause and outer steps may
  // call fail again on the way up. Returning false lets callers write "return fail(...)".
  bool fail(const std::string& what) {
    if (error.empty()) error = what + " at offset " + std::to_string(pos);
    return false;
  }

  bool startsWith(std::string_view prefix) const {
    // substr shortens the piece near the end of the text, so no length check is needed, but it
    // throws if pos is past the end. Every step therefore keeps pos at or below text.size().
    return text.substr(pos, prefix.size()) == prefix;
  }

  static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

  void skipSpace() {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
  }

  // Skips white space, comments, the XML declaration, processing instructions and DOCTYPE.
  void skipMisc() {
    // Loops because these items can follow each other in any order. An unterminated one swallows
    // the rest of the text, so where a tag must follow, readTag fails with nothing left.
    for (;;) {
      skipSpace();
      if (startsWith("<!--")) {
        size_t end = text.find("-->", pos + 4);
        pos = end == std::string_view::npos ? text.size() : end + 3;
      } else if (startsWith("<?")) {
        size_t end = text.find("?>", pos + 2);
        pos = end == std::string_view::npos ? text.size() : end + 2;
      } else if (startsWith("<!DOCTYPE")) {
        size_t end = text.find('>', pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
      } else {
        return;
      }
    }
  }

  // Consumes one tag up to the first '>', so an attribute value cannot contain that character.
  // Attributes are dropped: <plist version="1.0"> gives the name "plist".
  bool readTag(Tag& tag) {
    tag = Tag();
    if (pos >= text.size() || text[pos] != '<') return fail("expected a tag");
    size_t end = text.find('>', pos);
    if (end == std::string_view::npos) return fail("unterminated tag");
    std::string_view inner = text.substr(pos + 1, end - pos - 1);
    // Moves on before the name is checked, so a later message gives the offset behind the tag.
    pos = end + 1;
    if (!inner.empty() && inner.front() == '/') {
      tag.closing = true;
      inner.remove_prefix(1);
    }
    if (!inner.empty() && inner.back() == '/') {
      tag.selfClosing = true;
      inner.remove_suffix(1);
    }
    size_t nameEnd = 0;
    while (nameEnd < inner.size() && !isSpace(inner[nameEnd])) ++nameEnd;
    tag.name = std::string(inner.substr(0, nameEnd));
    if (tag.name.empty()) return fail("tag without a name");
    if (tag.closing && tag.selfClosing) return fail("malformed tag");
    return true;
  }

  // Takes the text between '&' and ';' and appends the character as UTF-8: "#65" and "#x41" both
  // add "A".
  bool decodeEntity(std::string_view entity, std::string& out) {
    if (entity == "lt")
      out += '<';
    else if (entity == "gt")
      out += '>';
    else if (entity == "amp")
      out += '&';
    else if (entity == "quot")
      out += '"';
    else if (entity == "apos")
      out += '\'';
    else if (entity.size() > 1 && entity[0] == '#') {
      bool hex = entity[1] == 'x' || entity[1] == 'X';
      std::string digits(entity.substr(hex ? 2 : 1));
      // Eight digits at most, decimal or hexadecimal, stay within 32 bits, so strtoul cannot
      // overflow on them.
      if (digits.empty() || digits.size() > 8) return fail("bad character reference");
      char* end = nullptr;
      unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
      // Refuses stray characters after the digits, zero, values above the Unicode range and
      // surrogates, which are not characters of their own.
      if (*end != '\0' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return fail("bad character reference");
      }
      Utf8::append(out, static_cast<char32_t>(code));
    } else {
      return fail("unknown entity");
    }
    return true;
  }

  // Reads character data up to the next tag, decoding entities and CDATA sections.
  bool readText(std::string& out) {
    out.clear();
    while (pos < text.size()) {
      // CDATA and comments also start with '<', so both must be tested before the plain tag case
      // below.
      if (startsWith("<![CDATA[")) {
        size_t end = text.find("]]>", pos + 9);
        if (end == std::string_view::npos) return fail("unterminated CDATA");
        // Copied as it stands, without decoding entities; 9 is the length of the opening marker.
        out.append(text.substr(pos + 9, end - pos - 9));
        pos = end + 3;
      } else if (startsWith("<!--")) {
        size_t end = text.find("-->", pos + 4);
        if (end == std::string_view::npos) return fail("unterminated comment");
        pos = end + 3;
      } else if (text[pos] == '<') {
        // Leaves pos on the '<' so that readTag can take the tag from there.
        return true;
      } else if (text[pos] == '&') {
        size_t end = text.find(';', pos);
        // Keeps a stray '&' from pairing with a semicolon far away. The longest reference
        // decodeEntity accepts, "#x" plus eight digits, is 10 characters, and up to 11 fit here.
        if (end == std::string_view::npos || end - pos > 12) return fail("bad entity");
        if (!decodeEntity(text.substr(pos + 1, end - pos - 1), out)) return false;
        pos = end + 1;
      } else {
        out += text[pos++];
      }
    }
    return fail("unexpected end of document");
  }

  // Reads the text of a simple element whose opening tag has been consumed.
  bool readSimpleBody(const Tag& open, std::string& body) {
    if (open.selfClosing) {
      body.clear();
      return true;
    }
    if (!readText(body)) return false;
    Tag close;
    // The next tag must be the matching close, so an element nested inside a simple one is a
    // fault.
    if (!readTag(close) || !close.closing || close.name != open.name) {
      return fail("expected </" + open.name + ">");
    }
    return true;
  }

  // The number parsers need this: strtoll and strtod skip leading space but stop at trailing
  // space, and the *end checks would then refuse "5 ". Text of nothing but space becomes empty.
  static std::string trim(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && isSpace(s[begin])) ++begin;
    while (end > begin && isSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
  }

  static int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  }

  // Gathers 6 bits per digit and emits a byte whenever 8 are ready. For "TQ==", T is 19 and Q is
  // 16, giving 12 bits with the value 1232; shifted right by 4 that is 77, or "M", and the 4 bits
  // left over are dropped. Space and '=' are skipped wherever they stand.
  bool decodeBase64(const std::string& in, std::string& out) {
    unsigned int buffer = 0;
    int bits = 0;
    for (char c : in) {
      if (isSpace(c) || c == '=') continue;
      int digit = base64Digit(c);
      if (digit < 0) return fail("bad base64 data");
      buffer = (buffer << 6) | static_cast<unsigned int>(digit);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        // Bits already emitted stay in the upper part of buffer; the mask cuts them off.
        out += static_cast<char>((buffer >> bits) & 0xFF);
      }
    }
    return true;
  }

  bool parseScalar(const Tag& open, Value& out) {
    std::string body;
    if (!readSimpleBody(open, body)) return false;
    if (open.name == "string" || open.name == "date") {
      // Dates stay as written, and the bytes of a data element are stored as a string too, so
      // callers see Type::String for all three.
      out = Value(std::move(body));
    } else if (open.name == "integer") {
      std::string digits = trim(body);
      char* end = nullptr;
      // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
      // number.
      errno = 0;
      long long value = std::strtoll(digits.c_str(), &end, 10);
      // Empty text needs its own test because strtoll leaves *end at the terminator there, just as
      // after a full match.
      if (digits.empty() || *end != '\0' || errno == ERANGE) return fail("bad integer");
      out = Value(static_cast<int64_t>(value));
    } else if (open.name == "real") {
      std::string digits = trim(body);
      char* end = nullptr;
      double value = std::strtod(digits.c_str(), &end);
      if (digits.empty() || *end != '\0') return fail("bad real");
      out = Value(value);
    } else if (open.name == "data") {
      std::string bytes;
      if (!decodeBase64(body, bytes)) return false;
      out = Value(std::move(bytes));
    } else {
      return fail("unknown element <" + open.name + ">");
    }
    return true;
  }

  bool parseValue(Value& out, int depth) {
    // The top value has depth 0 and each dict or array adds one, so a value at depth 64 is still
    // read and one at 65 is refused.
    if (depth > kMaxDepth) return fail("nesting too deep");
    Tag open;
    if (!readTag(open)) return false;
    if (open.closing) return fail("unexpected </" + open.name + ">");
    if (open.name == "true" || open.name == "false") {
      // <true></true> works like <true/>; text between the tags is read and ignored.
      if (!open.selfClosing) {
        std::string body;
        if (!readSimpleBody(open, body)) return false;
      }
      out = Value(open.name == "true");
      return true;
    }
    if (open.name == "dict") return parseDict(open, out, depth);
    if (open.name == "array") return parseArray(open, out, depth);
    return parseScalar(open, out);
  }

  bool parseDict(const Tag& open, Value& out, int depth) {
    ValueMap map;
    if (!open.selfClosing) {
      for (;;) {
        skipMisc();
        Tag keyTag;
        size_t tagStart = pos;
        if (!readTag(keyTag)) return false;
        if (keyTag.closing && keyTag.name == "dict") break;
        if (keyTag.closing || keyTag.name != "key") {
          // Steps back so that the message gives the offset of the wrong tag, not the one behind
          // it.
          pos = tagStart;
          return fail("expected <key>");
        }
        std::string key;
        if (!readSimpleBody(keyTag, key)) return false;
        skipMisc();
        Value value;
        // A </dict> straight after a key arrives here as a closing tag and fails, so a key without
        // a value is refused.
        if (!parseValue(value, depth + 1)) return false;
        // A repeated key overwrites the earlier value.
        map[key] = std::move(value);
      }
    }
    out = Value(std::move(map));
    return true;
  }

  bool parseArray(const Tag& open, Value& out, int depth) {
    ValueVector list;
    if (!open.selfClosing) {
      for (;;) {
        skipMisc();
        // Only peeks, because parseValue has to read the opening tag of the next item itself.
        if (startsWith("</")) {
          Tag close;
          if (!readTag(close)) return false;
          if (close.name != "array") return fail("expected </array>");
          break;
        }
        Value value;
        if (!parseValue(value, depth + 1)) return false;
        list.push_back(std::move(value));
      }
    }
    out = Value(std::move(list));
    return true;
  }
};

}  // namespace

bool PlistReader::parse(std::string_view text, Value& out, std::string& error) {
  Parser parser(text);
  Value result;
  if (!parser.parseDocument(result)) {
    error = parser.error;
    // Clears whatever the caller had in out, so a failed parse never leaves an older value there.
    out = Value();
    return false;
  }
  out = std::move(result);
  error.clear();
  return true;
}

bool PlistReader::parseDictionary(std::string_view text, ValueMap& out, std::string& error) {
  out.clear();
  Value value;
  if (!parse(text, value, error)) return false;
  if (value.getType() != Value::Type::Map) {
    error = "the top element is not a dict";
    return false;
  }
  // Copies the map, since value owns it and ends with this call.
  out = value.asValueMap();
  return true;
}

}  // namespace eng
