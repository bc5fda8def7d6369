#include "engine/scene/ContentDocument.h"

#include <fstream>
#include <vector>

#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// nlohmann reports the byte where it stopped; authors want the line and column their editor shows.
void lineAndColumn(const std::string& text, size_t byte, int& line, int& column) {
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    column = static_cast<int>(end - lineStart) + 1;
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." -> "syntax error ...".
std::string parseReason(const std::string& what) {
    const size_t column = what.find("column");
    const size_t colon = column == std::string::npos ? what.find("]: ") : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Builds the document like nlohmann's own DOM parser, but stops at the content limits instead of exhausting the
// stack or the clock, and remembers the key each value stands under so that an error can name the field.
class LimitedParser {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<json>;

    explicit LimitedParser(json& root) : dom_(root, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(size_t n) { return enter(true) && dom_.start_object(n); }
    bool end_object() { return leave() && dom_.end_object(); }
    bool start_array(size_t n) { return enter(false) && dom_.start_array(n); }
    bool end_array() { return leave() && dom_.end_array(); }

    bool key(json::string_t& k) {
        Level& level = levels_.back();
        // Objects look keys up one by one; a few thousand keys in one object is no content anyone writes.
        if (++level.keys > kMaxContentKeys) {
            reason_ = "an object with more than " + std::to_string(kMaxContentKeys) + " keys";
            return false;
        }
        level.key = k;
        return dom_.key(k);
    }

    template <class Exception>
    bool parse_error(size_t byte, const std::string& token, const Exception& e) {
        errorByte_ = byte;
        // Numbers too big for a double arrive as an out-of-range error rather than a syntax error.
        syntax_ = e.id != 406;
        reason_ = syntax_ ? "bad JSON: " + parseReason(e.what()) : "number " + token + " is out of range";
        return false;
    }

    const std::string& reason() const { return reason_; }
    size_t errorByte() const { return errorByte_; }
    bool tooDeep() const { return tooDeep_; }
    bool syntaxError() const { return syntax_; }
    // The innermost key the parser was under when it stopped.
    std::string field() const {
        for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) {
            if (!it->key.empty()) {
                return it->key;
            }
        }
        return {};
    }

private:
    struct Level {
        std::string key;
        size_t keys = 0;
    };

    bool enter(bool object) {
        if (levels_.size() >= kMaxContentDepth) {
            reason_ = std::string(object ? "objects" : "arrays") + " nested more than " +
                      std::to_string(kMaxContentDepth) + " levels deep";
            tooDeep_ = true;
            return false;
        }
        levels_.emplace_back();
        return true;
    }

    bool leave() {
        levels_.pop_back();
        return true;
    }

    Dom dom_;
    std::vector<Level> levels_;
    std::string reason_;
    size_t errorByte_ = 0;
    bool tooDeep_ = false;
    bool syntax_ = false;
};

// The byte just past the bracket that opens one level more than `limit`, for the line of a depth error (the
// parser stops there without saying where it is).
size_t byteBeyondDepth(const std::string& text, size_t limit) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if ((c == '[' || c == '{') && ++depth > limit) {
            return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

ContentError tooBig(std::string file, const std::string& size) {
    ContentError error;
    error.file = std::move(file);
    error.reason = "the file has " + size + " bytes; a content file may have at most " +
                   std::to_string(kMaxContentBytes);
    return error;
}

}  // namespace

std::shared_ptr<const ContentDocument> parseDocument(std::string file, const std::string& text, ContentError& error) {
    auto doc = std::make_shared<ContentDocument>();
    doc->file = std::move(file);
    error = ContentError{};
    error.file = doc->file;
    if (text.size() > kMaxContentBytes) {
        error = tooBig(doc->file, std::to_string(text.size()));
        return nullptr;
    }
    LimitedParser parser(doc->root);
    if (!json::sax_parse(text, &parser)) {
        const size_t byte = parser.tooDeep() ? byteBeyondDepth(text, kMaxContentDepth) : parser.errorByte();
        if (byte > 0) {
            lineAndColumn(text, byte, error.line, error.column);
        }
        // The key a value stands under says where a number or a limit went wrong; a syntax error is between values.
        error.field = parser.syntaxError() ? std::string() : parser.field();
        error.reason = parser.reason().empty() ? "bad JSON" : parser.reason();
        return nullptr;
    }
    return doc;
}

std::shared_ptr<const ContentDocument> readDocument(const std::filesystem::path& path, ContentError& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = ContentError{};
        error.file = path.string();
        error.reason = kFileNotFound;
        return nullptr;
    }
    // Read no more than the limit (and a little to tell), so that a huge file costs no more memory than that.
    std::string text;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxContentBytes) {
            error = tooBig(path.string(), "more than " + std::to_string(kMaxContentBytes));
            return nullptr;
        }
    }
    return parseDocument(path.string(), text, error);
}

static_assert(kMaxNameLength == 256, "the message below names the limit");

const char* prefabNameProblem(std::string_view name) {
    if (name.empty()) {
        return "a prefab name cannot be empty";
    }
    if (name.size() > kMaxNameLength) {
        return "a prefab name may have at most 256 characters";
    }
    if (name == "." || name == ".." || name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return "a prefab name is a plain name, without \"/\", \"\\\" or \"..\"";
    }
    return nullptr;
}

std::string quoteJson(const nlohmann::ordered_json& value) {
    constexpr size_t kShown = 120;
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > kShown) {
        text.resize(kShown);
        text += "...";
    }
    return text;
}

const char* describeJson(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::null: return "null";
        case nlohmann::ordered_json::value_t::object: return "an object";
        case nlohmann::ordered_json::value_t::array: return "an array";
        case nlohmann::ordered_json::value_t::string: return "a string";
        case nlohmann::ordered_json::value_t::boolean: return "a bool";
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned: return "an integer";
        case nlohmann::ordered_json::value_t::number_float: return "a number";
        case nlohmann::ordered_json::value_t::binary:
        case nlohmann::ordered_json::value_t::discarded: break;
    }
    return "an unreadable value";
}

}  // namespace engine
