#pragma once

// The engine's persistent key-value store: saved progress (coins, unlocked levels, rifle locks) and settings.
//
// Every value is loaded into memory when the store opens, so reads never touch the disk. Every set or delete is
// committed to the file before the call returns. A store whose file cannot be used runs in memory for the session
// and says why in openError(); the file itself is then left exactly as it was. A store whose file (or folder) is
// read-only is read: the progress in it is there to play, and changes stay in memory, as openError() says.
//
// A Prefs object is meant for one thread (the game thread); it does no locking of its own.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
public:
    enum class Kind { Missing, Int, Float, String };

    // Opens or creates the store file (parent folders created). If the file cannot be opened or is not a usable
    // store (corrupt, not SQLite, a table of the wrong shape, a folder in its place, no permission), the store
    // runs in memory instead, openError() holds one line naming the file and the reason, and the file is never
    // written to, truncated or replaced.
    static std::unique_ptr<Prefs> open(const std::filesystem::path& file);
    // A store that lives in memory only (tests, tools, fallback).
    static std::unique_ptr<Prefs> inMemory();
    // $XDG_DATA_HOME/ridgeshot, else $HOME/.local/share/ridgeshot; the file inside is kFileName.
    static std::filesystem::path defaultDirectory();
    static constexpr const char* kFileName = "prefs.db";

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    bool hasKey(std::string_view key) const;
    Kind kindOf(std::string_view key) const;

    // Setting a key with another kind replaces the old value and its kind.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Each returns the fallback when the key is missing or holds another kind.
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;

    void deleteKey(std::string_view key);
    void deleteAll();  // for test set-up

    bool persistent() const;               // false when running in memory (read-only stores included)
    bool readOnly() const;                 // the file was read but cannot be written
    const std::string& openError() const;  // empty when the file opened fine (or for inMemory())
    std::vector<std::string> keys() const; // sorted, for tools and the console

    // Called when a write to the file fails at run time (disk full, file removed, locked by another program). The
    // change stays in memory, so the session goes on, and is written again with the next write that succeeds, by
    // retryPending() (which the game calls on a timer) and when the store closes. A failure is reported once; the
    // next one is reported only after the file has caught up with memory again. Changes that still cannot be saved
    // when the store closes are reported then, key by key.
    // The default prints the message to stderr; an empty function restores that default.
    void setErrorHandler(std::function<void(const std::string&)> handler);

    // Writes the changes that are waiting, if any. True when the file holds everything in memory.
    bool retryPending();
    // Keys whose change has not reached the file yet (sorted); a pending deleteAll() is not a key.
    std::vector<std::string> unsavedKeys() const;
    // The message a closing store gives for its unsaved changes; empty when there are none.
    std::string unsavedMessage() const;

    // The store the game's code uses (set by the application at start-up; null before). A store that is destroyed
    // while current is taken out again, so current() never points at a dead object.
    static Prefs* current();
    static void setCurrent(Prefs* prefs);

private:
    struct Database;  // the SQLite connection and its prepared statements, in Prefs.cpp
    using Value = std::variant<int32_t, float, std::string>;

    Prefs();
    static std::unique_ptr<Prefs> openReadOnly(std::unique_ptr<Prefs> prefs, const std::string& why);
    void store(std::string_view key, const Value& value);
    void writeFailed(std::string_view key, const std::string& what, const std::string& error);
    void writeSucceeded(std::string_view key);
    bool catchUp();

    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<Database> db_;  // null when running in memory
    std::string openError_;
    std::function<void(const std::string&)> onError_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose last write or delete did not reach the file
    bool clearPending_ = false;                  // a deleteAll() did not reach the file
    bool failureReported_ = false;
    bool readOnly_ = false;
    std::string path_;       // the file, for messages
    std::string lastError_;  // why the last write failed
};

}  // namespace engine
