#pragma once
// A parsed content file (scene, prefab or build list). Private to engine/scene's .cpp files: it pulls in
// nlohmann-json, which nothing outside this module should compile.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct ContentError;

struct ContentDocument {
    std::string file;  // as shown in errors
    nlohmann::ordered_json root;
};

/// The reason readDocument gives for a file that is not there, so that callers can say what was missing.
inline constexpr const char* kFileNotFound = "file not found";

/// Reads and parses a file. Null with `error` filled (file, and line and column for bad JSON) on failure.
/// Safe to call from any thread.
std::shared_ptr<const ContentDocument> readDocument(const std::filesystem::path& path, ContentError& error);
/// Parses text already in memory; `file` names it in errors.
std::shared_ptr<const ContentDocument> parseDocument(std::string file, const std::string& text, ContentError& error);

/// A short description of a JSON value's kind for error messages ("a string", "an array", ...).
const char* describeJson(const nlohmann::ordered_json& value);

}  // namespace engine
