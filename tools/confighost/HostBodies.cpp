/*
 * Produces the bodies the config host sends: files of its folder, drawn pictures, endless-looking
 * filler, noise and gzip data. readHostFile first judges the request path as text, then checks
 * where the file really lies on disk before reading it. Oversize bodies are only described at
 * first, and their bytes are made piece by piece from the offset during sending. The functions
 * keep no state between calls, so requests on different threads can use them side by side.
 */
#include "tools/confighost/HostBodies.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

#include "tools/confighost/PictureMaker.h"

namespace ridgeshot::confighost {
namespace fs = std::filesystem;
namespace {

// Ends inside an open XML comment, so the filler after it is still legal comment text and a parser
// has to keep reading.
constexpr std::string_view kOversizeStart = "<?xml version=\"1.0\"?>\n<GameData>\n<!-- ";

HostFile notFound() { return HostFile{404, "<html><body><h1>404 Not Found</h1></body></html>\n", "text/html"}; }

// Every segment a plain name: no "", ".", "..", hidden names, backslashes or control characters.
bool isPlainPath(std::string_view path) {
    if (!path.starts_with('/')) {
        return false;
    }
    std::string_view rest = path.substr(1);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        // The test for a leading dot covers ".", ".." and hidden names in one go.
        if (segment.empty() || segment.front() == '.') {
            return false;
        }
        for (const char c : segment) {
            // The cast matters where char is signed: bytes of UTF-8 names would be negative there
            // and be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            break;
        }
        rest = rest.substr(slash + 1);
    }
    return true;
}

bool readWhole(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

bool endsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }

}  // namespace

// The endings are compared case-sensitively, so "/A.PNG" gets the general binary type.
std::string contentTypeFor(std::string_view path) {
    if (endsWith(path, ".xml")) return "application/xml";
    if (endsWith(path, ".html") || endsWith(path, ".htm")) return "text/html; charset=utf-8";
    if (endsWith(path, ".png")) return "image/png";
    if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) return "image/jpeg";
    if (endsWith(path, ".json")) return "application/json";
    if (endsWith(path, ".txt")) return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

HostFile readHostFile(const fs::path& root, std::string_view requestPath) {
    if (!isPlainPath(requestPath) || requestPath == "/") {
        return notFound();
    }
    std::error_code ec;
    // The root is resolved as well, because the comparison below only works between two paths that
    // are both free of links.
    const fs::path base = fs::canonical(root, ec);
    if (ec) {
        return notFound();
    }
    const fs::path wanted = base / fs::path(std::string(requestPath.substr(1)));
    if (!fs::exists(wanted, ec)) {
        // A missing picture is answered with 200 and a drawn one whose size comes from its name.
        // Other missing files give 404.
        if (endsWith(requestPath, ".png")) {
            int32_t width = 0;
            int32_t height = 0;
            const std::string name(requestPath.substr(requestPath.rfind('/') + 1));
            pictureSizeFromName(name, width, height);
            return HostFile{200, drawPicturePng(name, width, height), "image/png"};
        }
        return notFound();
    }
    // A link may point anywhere: what counts is where the file really is.
    const fs::path real = fs::canonical(wanted, ec);
    // Compares whole path components, not characters: with the root /srv/web, a file in /srv/web2
    // differs at the second component, though its text begins the same. The file lies inside when
    // all of the root's components were matched.
    const auto [rootEnd, unused] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    if (ec || rootEnd != base.end() || !fs::is_regular_file(real, ec)) {
        return notFound();
    }
    HostFile file;
    if (!readWhole(real, file.body)) {
        return notFound();
    }
    // The type stays empty for real files, which makes the caller derive it from the request path.
    return file;
}

HostFile oversizeBody(int64_t size) {
    HostFile file;
    file.type = "application/xml";
    file.generatedSize = size;
    return file;
}

// Each byte depends on its offset alone, so the body can be cut into pieces anywhere. The opening
// text is 38 bytes long: four bytes from offset 36 are its last "-" and space, then "xx".
std::string oversizeChunk(int64_t offset, size_t count) {
    std::string out;
    out.reserve(count);
    for (int64_t at = offset; at < offset + static_cast<int64_t>(count); ++at) {
        out.push_back(at < static_cast<int64_t>(kOversizeStart.size()) ? kOversizeStart[static_cast<size_t>(at)]
                                                                        : 'x');
    }
    return out;
}

void scramble(std::string& body, size_t keep) {
    uint32_t state = 0x2545f491u;
    for (size_t i = keep; i < body.size(); ++i) {
        // Unsigned arithmetic wraps, which the sequence relies on. The top byte is used because
        // the low bits of such a generator repeat after very few steps.
        state = state * 1664525u + 1013904223u;
        body[i] = static_cast<char>(state >> 24);
    }
}

std::string gzipped(const std::string& body, int64_t extraZeros) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // 15 + 16: a gzip wrapper
    std::string out;
    char buffer[1 << 16];
    // Feeds one piece of input and drains the output. A completely filled buffer means more may be
    // waiting, so the loop goes on until deflate leaves room in it.
    const auto pump = [&](const char* data, size_t size, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = static_cast<uInt>(size);
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    };
    pump(body.data(), body.size(), Z_NO_FLUSH);
    const std::string zeros(1 << 16, '\0');
    // The same 64 KiB block is fed again and again, with a shorter last piece: 100000 zeros go in
    // as 65536 and 34464. Only the compressed result is held in full.
    for (int64_t left = extraZeros; left > 0; left -= static_cast<int64_t>(zeros.size())) {
        pump(zeros.data(), static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(zeros.size()))),
             Z_NO_FLUSH);
    }
    // Writes out what deflate still holds back, together with the gzip trailer; without it the
    // stream would be cut off.
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&z);
    return out;
}

}  // namespace ridgeshot::confighost
