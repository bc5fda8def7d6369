#include "engine/scene/ContentDocument.h"

#include <fstream>
#include <sstream>

#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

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

}  // namespace

std::shared_ptr<const ContentDocument> parseDocument(std::string file, const std::string& text, ContentError& error) {
    auto doc = std::make_shared<ContentDocument>();
    doc->file = std::move(file);
    try {
        doc->root = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& e) {
        error = ContentError{};
        error.file = doc->file;
        lineAndColumn(text, e.byte, error.line, error.column);
        error.reason = "bad JSON: " + parseReason(e.what());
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
    std::ostringstream text;
    text << in.rdbuf();
    return parseDocument(path.string(), text.str(), error);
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
