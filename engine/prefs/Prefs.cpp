#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <atomic>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The file's layout. One row per key; `kind` says how to read `value`:
//   1 int    value is an INTEGER within int32
//   2 float  value is the float's 32-bit IEEE pattern as an INTEGER (exact, NaN payloads and -0 included)
//   3 string value is TEXT
// A file is taken as a store when it is empty (a new file), or when it holds this table with these columns and
// its application_id is ours (or 0, for a file made by hand) and its user_version is not newer than ours.
constexpr int32_t kApplicationId = 0x52534850;  // "RSHP": Ridgeshot prefs
constexpr int kSchemaVersion = 1;
constexpr const char* kTable = "prefs";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kLoad = "SELECT key, kind, value FROM prefs";
constexpr int kBusyTimeoutMs = 2000;

enum StoredKind : int { kStoredInt = 1, kStoredFloat = 2, kStoredString = 3 };

std::atomic<Prefs*> gCurrent{nullptr};

void printToStderr(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
}

std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

// SQLite wants a pointer even for empty text; a default-constructed string_view has none.
const char* textPointer(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

// Runs one statement that returns no rows we need. Returns SQLite's error message, empty on success.
std::string exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    std::string text = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return text;
}

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool prepare(sqlite3* db, const char* sql) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// A single integer from a query like "PRAGMA user_version"; false with `error` set when the query fails.
bool queryInt(sqlite3* db, const char* sql, int64_t& out, std::string& error) {
    Statement s;
    if (!s.prepare(db, sql)) {
        error = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(s.get());
    if (rc != SQLITE_ROW) {
        error = rc == SQLITE_DONE ? std::string("no result from ") + sql : std::string(sqlite3_errmsg(db));
        return false;
    }
    out = sqlite3_column_int64(s.get(), 0);
    return true;
}

}  // namespace

struct Prefs::Database {
    // Declared first so that it is closed last: sqlite3_close refuses a connection with live statements.
    struct Connection {
        sqlite3* handle = nullptr;
        Connection() = default;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { sqlite3_close(handle); }
    } connection;
    sqlite3*& db = connection.handle;
    std::string path;
    Statement upsert;
    Statement remove;
    Statement removeAll;

    std::string save(std::string_view key, const Value& value) {
        sqlite3_stmt* stmt = upsert.get();
        sqlite3_bind_text(stmt, 1, textPointer(key), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(stmt, 2, kStoredInt);
            sqlite3_bind_int64(stmt, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(stmt, 2, kStoredFloat);
            sqlite3_bind_int64(stmt, 3, static_cast<int64_t>(std::bit_cast<uint32_t>(*f)));
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(stmt, 2, kStoredString);
            sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        return run(stmt);
    }

    std::string erase(std::string_view key) {
        sqlite3_stmt* stmt = remove.get();
        sqlite3_bind_text(stmt, 1, textPointer(key), static_cast<int>(key.size()), SQLITE_STATIC);
        return run(stmt);
    }

    // Steps a bound write statement and resets it. Returns the error text, empty on success.
    std::string run(sqlite3_stmt* stmt) {
        // In WAL mode SQLite goes on writing into a file that was deleted or renamed under it, without an error,
        // and all of that is lost at exit. One stat() per write tells.
        int moved = 0;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
            sqlite3_clear_bindings(stmt);
            return "the file was moved or deleted while the game was running";
        }
        const int rc = sqlite3_step(stmt);
        std::string error;
        if (rc != SQLITE_DONE) {
            const int extended = sqlite3_extended_errcode(db);
            error = extended == SQLITE_READONLY_DBMOVED ? "the file was moved or deleted while the game was running"
                                                        : sqlite3_errmsg(db);
        }
        sqlite3_reset(stmt);
        return error;
    }
};

namespace {

// The checks that make a file a usable store. Everything here only reads: a file that fails them is left as it
// was. Sets `fresh` when the file holds no schema at all (a new or empty file), so the table is still to be made.
std::string checkStore(sqlite3* db, bool& fresh) {
    fresh = false;
    std::string error;

    // The first read of the file: "file is not a database" for garbage, "database disk image is malformed" for a
    // damaged SQLite file.
    {
        Statement check;
        if (!check.prepare(db, "PRAGMA quick_check")) return sqlite3_errmsg(db);
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return sqlite3_errmsg(db);
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (first == nullptr || std::strcmp(first, "ok") != 0) {
            return std::string("the database is damaged (") + (first != nullptr ? first : "quick_check failed") + ")";
        }
    }

    int64_t objects = 0;
    int64_t applicationId = 0;
    int64_t userVersion = 0;
    if (!queryInt(db, "SELECT count(*) FROM sqlite_master", objects, error)) return error;
    if (!queryInt(db, "PRAGMA application_id", applicationId, error)) return error;
    if (!queryInt(db, "PRAGMA user_version", userVersion, error)) return error;

    if (applicationId != 0 && applicationId != kApplicationId) {
        char text[96];
        std::snprintf(text, sizeof text, "it is a SQLite file of another program (application_id 0x%08llx)",
                      static_cast<unsigned long long>(static_cast<uint32_t>(applicationId)));
        return text;
    }
    if (objects == 0) {
        fresh = true;
        return {};
    }
    if (userVersion > kSchemaVersion) {
        return "it was written by a newer version of the game (schema " + std::to_string(userVersion) + ", this "
               "build reads " + std::to_string(kSchemaVersion) + ")";
    }

    Statement type;
    if (!type.prepare(db, "SELECT type FROM sqlite_master WHERE name = ?1")) return sqlite3_errmsg(db);
    sqlite3_bind_text(type.get(), 1, kTable, -1, SQLITE_STATIC);
    if (sqlite3_step(type.get()) != SQLITE_ROW) return "it is an unrelated SQLite database (no 'prefs' table)";
    const auto* typeName = reinterpret_cast<const char*>(sqlite3_column_text(type.get(), 0));
    if (typeName == nullptr || std::strcmp(typeName, "table") != 0) return "its 'prefs' is not a table";

    // Exactly the columns key (the primary key), kind and value.
    Statement columns;
    if (!columns.prepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid")) {
        return sqlite3_errmsg(db);
    }
    std::vector<std::pair<std::string, int>> found;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
        found.emplace_back(name != nullptr ? name : "", sqlite3_column_int(columns.get(), 1));
    }
    const std::vector<std::pair<std::string, int>> expected{{"key", 1}, {"kind", 0}, {"value", 0}};
    if (found != expected) {
        return "its 'prefs' table has the wrong shape (expected columns key, kind, value with key as primary key)";
    }
    return {};
}


// Reads every row into `values`. Rows that do not decode are left alone (and are replaced by the next set of that
// key). Returns SQLite's error, empty on success.
std::string loadValues(sqlite3* db, std::map<std::string, std::variant<int32_t, float, std::string>, std::less<>>& values) {
    Statement load;
    if (!load.prepare(db, kLoad)) return sqlite3_errmsg(db);
    int rc;
    while ((rc = sqlite3_step(load.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = load.get();
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const int kind = sqlite3_column_int(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == kStoredInt && type == SQLITE_INTEGER) {
            const int64_t v = sqlite3_column_int64(row, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                values.emplace(std::move(key), static_cast<int32_t>(v));
            }
        } else if (kind == kStoredFloat && type == SQLITE_INTEGER) {
            const int64_t bits = sqlite3_column_int64(row, 2);
            if (bits >= 0 && bits <= std::numeric_limits<uint32_t>::max()) {
                values.emplace(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(bits)));
            }
        } else if (kind == kStoredString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 2));
            const auto size = static_cast<size_t>(sqlite3_column_bytes(row, 2));
            values.emplace(std::move(key), std::string(text != nullptr ? text : "", size));
        }
    }
    return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
}

// Whether this process may write `path` (a file or a folder), as the kernel will judge it: a read-only mount and
// missing permissions both say no, and root is judged as root.
bool writable(const fs::path& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A URI that opens `path` read-only as a file nobody changes: SQLite then needs neither a lock nor a shared-memory
// file beside it, which a read-only folder could not hold.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) != 0 || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

Prefs::Prefs() : onError_(printToStderr) {}

Prefs::~Prefs() {
    // Never leave current() pointing at a destroyed store.
    Prefs* self = this;
    gCurrent.compare_exchange_strong(self, nullptr);
    // The game is quitting: one more try for what waited, then say exactly what is lost.
    if (db_) retryPending();
    if (const std::string message = unsavedMessage(); !message.empty()) onError_(message);
}

std::unique_ptr<Prefs> Prefs::inMemory() {
    return std::unique_ptr<Prefs>(new Prefs());
}

std::unique_ptr<Prefs> Prefs::open(const fs::path& file) {
    std::unique_ptr<Prefs> prefs(new Prefs());

    std::error_code ec;
    // Absolute, so that SQLite never reads a name like "file:..." as a URI.
    fs::path path = fs::absolute(file, ec);
    if (ec) path = file;
    const std::string name = path.string();

    auto fail = [&](const std::string& reason) {
        prefs->db_.reset();
        prefs->values_.clear();
        prefs->openError_ = oneLine("prefs: cannot use '" + name + "': " + reason +
                                    "; progress and settings are kept in memory for this session only");
        return std::move(prefs);
    };

    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) return fail("a folder is in its place");
        if (!fs::is_regular_file(status)) return fail("it is not a regular file");
    } else if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) return fail("cannot create the folder '" + path.parent_path().string() + "' (" + ec.message() + ")");
    }

    prefs->path_ = name;
    if (fs::exists(status)) {
        if (!writable(path)) return openReadOnly(std::move(prefs), "the file is read-only");
        if (path.has_parent_path() && !writable(path.parent_path())) {
            return openReadOnly(std::move(prefs), "its folder is read-only");
        }
    }

    auto database = std::make_unique<Database>();
    database->path = name;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    if (sqlite3_open_v2(name.c_str(), &database->db, flags, nullptr) != SQLITE_OK) {
        std::string reason = database->db != nullptr ? sqlite3_errmsg(database->db) : "out of memory";
        const int err = database->db != nullptr ? sqlite3_system_errno(database->db) : 0;
        if (err != 0) reason += std::string(" (") + std::strerror(err) + ")";
        return fail(reason);
    }
    sqlite3* db = database->db;
    // SQLite falls back to read-only when the file cannot be opened for writing.
    if (sqlite3_db_readonly(db, "main") == 1) {
        database.reset();
        return openReadOnly(std::move(prefs), "the file is read-only");
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    bool fresh = false;
    if (std::string reason = checkStore(db, fresh); !reason.empty()) return fail(reason);

    // Load every value while still only reading.
    if (!fresh) {
        if (std::string error = loadValues(db, prefs->values_); !error.empty()) return fail(error);
    }

    // The file is ours: from here on it may be written.
    if (fresh) {
        const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; PRAGMA application_id = " +
                                   std::to_string(kApplicationId) + "; PRAGMA user_version = " +
                                   std::to_string(kSchemaVersion) + "; COMMIT;";
        if (std::string error = exec(db, create.c_str()); !error.empty()) {
            exec(db, "ROLLBACK");
            return fail("cannot create the table (" + error + ")");
        }
    }
    // WAL, so that a commit is one append to the log. Where WAL is not to be had (some network file systems)
    // SQLite keeps its rollback journal, which is slower but just as safe, so that is not an error.
    exec(db, "PRAGMA journal_mode = WAL");
    if (std::string error = exec(db, "PRAGMA synchronous = NORMAL"); !error.empty()) return fail(error);

    if (!database->upsert.prepare(db, kUpsert) || !database->remove.prepare(db, kDelete) ||
        !database->removeAll.prepare(db, kDeleteAll)) {
        return fail(std::string("cannot prepare statements (") + sqlite3_errmsg(db) + ")");
    }
    prefs->db_ = std::move(database);
    return prefs;
}

std::unique_ptr<Prefs> Prefs::openReadOnly(std::unique_ptr<Prefs> prefs, const std::string& why) {
    const std::string& name = prefs->path_;
    const auto fail = [&](const std::string& reason) {
        prefs->values_.clear();
        prefs->openError_ = oneLine("prefs: cannot use '" + name + "': " + reason + " (" + why +
                                    "); progress and settings are kept in memory for this session only");
        return std::move(prefs);
    };
    // With no write-ahead log beside it the file holds everything, and is opened as one nobody changes. A log left
    // by a game that was stopped holds the latest saves: it is read through SQLite's own read-only path.
    std::error_code ec;
    const bool hasLog = fs::exists(name + "-wal", ec);
    std::string reason;
    for (const bool immutable : {!hasLog, true}) {
        Database::Connection connection;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_EXRESCODE | (immutable ? SQLITE_OPEN_URI : 0);
        const std::string target = immutable ? immutableUri(name) : name;
        if (sqlite3_open_v2(target.c_str(), &connection.handle, flags, nullptr) != SQLITE_OK) {
            reason = connection.handle != nullptr ? sqlite3_errmsg(connection.handle) : "out of memory";
            continue;
        }
        bool fresh = false;
        reason = checkStore(connection.handle, fresh);
        if (reason.empty() && !fresh) reason = loadValues(connection.handle, prefs->values_);
        if (reason.empty()) {
            prefs->readOnly_ = true;
            prefs->lastError_ = why;
            prefs->openError_ = oneLine("prefs: '" + name + "' is read-only (" + why +
                                        "): the saved progress is shown and played, but changes are kept in memory "
                                        "for this session only");
            return prefs;
        }
        prefs->values_.clear();
        if (immutable) break;
    }
    return fail(reason);
}

fs::path Prefs::defaultDirectory() {
    // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg) / "ridgeshot";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) home = pw->pw_dir;
    }
    const fs::path base = home != nullptr && home[0] != '\0' ? fs::path(home) : fs::current_path();
    return base / ".local" / "share" / "ridgeshot";
}

bool Prefs::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

Prefs::Kind Prefs::kindOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return Kind::Missing;
    switch (it->second.index()) {
        case 0: return Kind::Int;
        case 1: return Kind::Float;
        default: return Kind::String;
    }
}

void Prefs::setInt(std::string_view key, int32_t value) {
    store(key, Value(std::in_place_type<int32_t>, value));
}

void Prefs::setFloat(std::string_view key, float value) {
    store(key, Value(std::in_place_type<float>, value));
}

void Prefs::setString(std::string_view key, std::string_view value) {
    store(key, Value(std::in_place_type<std::string>, value));
}

int32_t Prefs::getInt(std::string_view key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v != nullptr ? *v : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : fallback;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(fallback);
}

void Prefs::store(std::string_view key, const Value& value) {
    // The cache first: it is what the game reads, whether or not the file takes the write.
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace_hint(it, std::string(key), value);
    }
    if (!db_) {
        if (readOnly_ && !clearPending_) unsaved_.emplace(key);
        return;
    }
    if (std::string error = db_->save(key, value); !error.empty()) {
        writeFailed(key, "could not save '" + std::string(key) + "' to '" + db_->path + "': " + error, error);
    } else {
        writeSucceeded(key);
    }
}

void Prefs::deleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (!db_) {
        if (readOnly_ && !clearPending_) unsaved_.emplace(key);
        return;
    }
    if (std::string error = db_->erase(key); !error.empty()) {
        writeFailed(key, "could not delete '" + std::string(key) + "' from '" + db_->path + "': " + error, error);
    } else {
        writeSucceeded(key);
    }
}

void Prefs::deleteAll() {
    values_.clear();
    unsaved_.clear();  // a pending clear and the cache say it all
    if (!db_) {
        clearPending_ = readOnly_;
        return;
    }
    if (std::string error = db_->run(db_->removeAll.get()); !error.empty()) {
        clearPending_ = true;
        writeFailed({}, "could not clear '" + db_->path + "': " + error, error);
    } else {
        clearPending_ = false;
        failureReported_ = false;
    }
}

void Prefs::writeFailed(std::string_view key, const std::string& what, const std::string& error) {
    lastError_ = error;
    if (!clearPending_) unsaved_.emplace(key);
    if (failureReported_) return;
    failureReported_ = true;
    onError_("prefs: " + what + "; the change is kept in memory and saved with the next write that succeeds");
}

void Prefs::writeSucceeded(std::string_view key) {
    if (unsaved_.empty() && !clearPending_) return;  // the usual case: nothing left behind
    if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    catchUp();
}

// Brings the file up to the cache. On a new failure the rest waits for the next write or retry.
bool Prefs::catchUp() {
    if (clearPending_) {
        if (std::string error = db_->run(db_->removeAll.get()); !error.empty()) {
            lastError_ = error;
            return false;
        }
        clearPending_ = false;
        for (const auto& entry : values_) unsaved_.insert(entry.first);
    }
    while (!unsaved_.empty()) {
        const std::string& pending = *unsaved_.begin();
        const auto value = values_.find(pending);
        const std::string error = value != values_.end() ? db_->save(pending, value->second) : db_->erase(pending);
        if (!error.empty()) {
            lastError_ = error;
            return false;
        }
        unsaved_.erase(unsaved_.begin());
    }
    failureReported_ = false;
    return true;
}

bool Prefs::retryPending() {
    if (unsaved_.empty() && !clearPending_) return true;
    return db_ != nullptr && catchUp();
}

std::vector<std::string> Prefs::unsavedKeys() const {
    // After a clear that did not reach the file, every key in memory is still to be written.
    if (clearPending_) return keys();
    return {unsaved_.begin(), unsaved_.end()};
}

std::string Prefs::unsavedMessage() const {
    if (unsaved_.empty() && !clearPending_) return {};
    std::string list;
    for (const std::string& key : unsavedKeys()) list += (list.empty() ? "\"" : ", \"") + key + "\"";
    if (clearPending_) list += list.empty() ? "the deletion of every key" : " and the deletion of every other key";
    return oneLine("prefs: not saved to '" + path_ + "' (" + lastError_ + "), and lost on quitting: " + list);
}

bool Prefs::persistent() const {
    return db_ != nullptr;
}

bool Prefs::readOnly() const {
    return readOnly_;
}

const std::string& Prefs::openError() const {
    return openError_;
}

std::vector<std::string> Prefs::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

void Prefs::setErrorHandler(std::function<void(const std::string&)> handler) {
    onError_ = handler ? std::move(handler) : std::function<void(const std::string&)>(printToStderr);
}

Prefs* Prefs::current() {
    return gCurrent.load(std::memory_order_acquire);
}

void Prefs::setCurrent(Prefs* prefs) {
    gCurrent.store(prefs, std::memory_order_release);
}

}  // namespace engine
