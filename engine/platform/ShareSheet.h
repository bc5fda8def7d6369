#pragma once
// The share sheet. On a phone it offers a title and a text to other applications; on the desktop the text goes
// to the clipboard (the window's writer, SDL's clipboard) and a system notice says so. Each share is recorded
// with its title and text, and the clipboard's latest text is kept, for tests and scripts.

#include <functional>
#include <string>
#include <vector>

namespace engine::platform {

struct Shared {
    std::string title;
    std::string text;
};

class ShareSheet {
public:
    using ClipboardWriter = std::function<void(const std::string& text)>;
    using Notice = std::function<void(const std::string& title, const std::string& message)>;

    void share(const std::string& title, const std::string& text);
    const std::vector<Shared>& shares() const { return shares_; }
    /// What the clipboard was last given ("" when nothing).
    const std::string& clipboard() const { return clipboard_; }

    void setClipboardWriter(ClipboardWriter writer) { writer_ = std::move(writer); }
    void setNotice(Notice notice) { notice_ = std::move(notice); }

private:
    std::vector<Shared> shares_;
    std::string clipboard_;
    ClipboardWriter writer_;
    Notice notice_;
};

}  // namespace engine::platform
