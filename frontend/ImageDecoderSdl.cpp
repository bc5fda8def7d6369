#include "frontend/ImageDecoderSdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace {

bool decodeHere(std::string_view bytes, platform::ImagePixels& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        error = std::string("cannot read the picture: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (loaded == nullptr) {
        error = std::string("corrupt picture: ") + IMG_GetError();
        return false;
    }
    // RGBA32 names the byte order R, G, B, A in memory on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    out.rgba.resize(row * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + row * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

struct Job {
    std::string_view bytes;
    platform::ImagePixels* out;
    std::string* error;
    bool ok = false;
};

int runJob(void* data) {
    auto* job = static_cast<Job*>(data);
    job->ok = decodeHere(job->bytes, *job->out, *job->error);
    return 0;
}

}  // namespace

ImageDecoderSdl::ImageDecoderSdl() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

bool ImageDecoderSdl::decode(std::string_view bytes, platform::ImagePixels& out, std::string& error) const {
    // SDL keeps its error text in storage of the calling thread, which it frees only for threads of its own: a
    // short-lived SDL thread per picture leaves nothing behind on the caller's (the web worker's) thread.
    Job job{bytes, &out, &error};
    SDL_Thread* thread = SDL_CreateThread(runJob, "picture", &job);
    if (thread == nullptr) {
        return decodeHere(bytes, out, error);
    }
    SDL_WaitThread(thread, nullptr);
    return job.ok;
}

}  // namespace engine
