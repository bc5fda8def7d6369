#pragma once
// A parsed content file (scene, prefab or build list). Private to engine/scene's .cpp files: it pulls in
// nlohmann-json, which nothing outside this module should compile.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct ContentError;

struct ContentDocument {
    std::string file;  // as shown in errors
    nlohmann::ordered_json root;
};

// Limits on what a content file may hold. Real scenes and prefabs stay far inside them; past them a file is
// damaged or hostile, and it fails to load with a content error instead of exhausting memory or the stack.
inline constexpr size_t kMaxContentBytes = 16u << 20;  // bytes in one file
inline constexpr size_t kMaxContentDepth = 512;        // nested arrays and objects in one file
inline constexpr size_t kMaxContentKeys = 4096;        // keys in one JSON object
inline constexpr size_t kMaxObjectDepth = 200;         // objects under objects, prefabs included
inline constexpr size_t kMaxObjectCount = 100000;      // objects one load builds, prefabs included
inline constexpr size_t kMaxNameLength = 256;          // characters in an object's or a prefab's name

/// Null when `name` can name a prefab file; else why not. A prefab name is a plain name, never a path.
const char* prefabNameProblem(std::string_view name);

/// The reason readDocument gives for a file that is not there, so that callers can say what was missing.
inline constexpr const char* kFileNotFound = "file not found";

/// Reads and parses a file. Null with `error` filled (file, and line and column for bad JSON) on failure.
/// Safe to call from any thread.
std::shared_ptr<const ContentDocument> readDocument(const std::filesystem::path& path, ContentError& error);
/// Parses text already in memory; `file` names it in errors.
std::shared_ptr<const ContentDocument> parseDocument(std::string file, const std::string& text, ContentError& error);

/// A value as JSON text for an error message: bytes that are not UTF-8 shown as U+FFFD, and cut short when long.
std::string quoteJson(const nlohmann::ordered_json& value);

/// A short description of a JSON value's kind for error messages ("a string", "an array", ...).
const char* describeJson(const nlohmann::ordered_json& value);

}  // namespace engine
