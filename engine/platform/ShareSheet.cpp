#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"

namespace engine::platform {

void ShareSheet::share(const std::string& title, const std::string& text) {
    shares_.push_back({title, text});
    // Both go on the clipboard on one line, the title first, as a message pasted elsewhere would read.
    clipboard_ = title.empty() ? text : title + ": " + text;
    Log::info("shared \"{}\" ({} characters)", title, text.size());
    if (writer_) {
        writer_(clipboard_);
    }
    if (notice_) {
        notice_(title, "Copied to the clipboard, ready to paste");
    }
}

}  // namespace engine::platform
