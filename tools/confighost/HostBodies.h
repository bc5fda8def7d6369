#pragma once
// What the config host answers with: files of its folder (read safely), pictures drawn for missing ".png"
// paths, generated oversize bodies, noise and gzip.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ridgeshot::confighost {

struct HostFile {
    int status = 200;
    std::string body;
    std::string type;  // empty: from the path
    /// A generated body of this many filler bytes, made while sending (body is empty then).
    int64_t generatedSize = 0;
};

/// The answer for a request path under `root`: the file, a drawn picture, 404 for anything missing, a folder,
/// a hidden name or a path that would lead outside `root` (by "..", by a link, by an encoded separator).
HostFile readHostFile(const std::filesystem::path& root, std::string_view requestPath);

std::string contentTypeFor(std::string_view path);

/// A body of `size` bytes: the start of an XML document followed by filler, never closed.
HostFile oversizeBody(int64_t size);
/// The filler bytes at [offset, offset + count) of an oversize body.
std::string oversizeChunk(int64_t offset, size_t count);

/// Replaces every byte from `keep` on with noise (a fixed sequence, so runs repeat).
void scramble(std::string& body, size_t keep);

/// `body` in gzip encoding; `extraZeros` more zero bytes are appended before compressing, streamed, so that a
/// bomb of 100 MB costs no 100 MB of memory.
std::string gzipped(const std::string& body, int64_t extraZeros = 0);

}  // namespace ridgeshot::confighost
